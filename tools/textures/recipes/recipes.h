#pragma once
// One recipe per texture. Surfaces take their square size; sprites are drawn at the size given.
#include "tools/textures/gen/image.h"

namespace tex {

// Tileable surfaces
Image groundGrass(int size);
Image groundDirt(int size);
Image sand(int size);
Image concrete(int size);
Image brick(int size);
Image metalPlate(int size);
Image metalRust(int size);
Image woodPlanks(int size);
Image woodCrate(int size);
enum class Camouflage { Woodland, Desert };
Image camouflage(Camouflage pattern, int size);

// The sky panorama: wraps left to right, zenith at the top, horizon across the middle.
Image skyGradient(int width, int height);

// Effects sprites with alpha
Image bulletHole(int size);
Image muzzleFlash(int size);
Image smokePuff(int size);
Image spark(int size);
Image bloodSplat(int size);

// Touch controls and the crosshair: light on transparent, to be tinted in the game
Image roundButton(int size);
Image stickBase(int size);
Image stickKnob(int size);
Image crosshair(int size);

}  // namespace tex
