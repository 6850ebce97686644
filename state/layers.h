#pragma once
// The object layers every part of the game agrees on. Content sets them by number
// (scenes and templates), code through these names; a layer not listed is free.
//
//   0  world geometry; shots, arrows and blasts damage its props
//   1  breakable world objects
//   2  ignored by rays unless a query names it: zone triggers
//   8  stuck arrows: inside the use ray's mask, outside the sight and bullet masks
//   9  the weapon in hand (model, arms, muzzle flash): drawn only by the weapon camera
//  10  content that blocks the soldiers' sight; stuck arrows pass through it
//  11  the player (capsule, camera rig, shown body parts)
//  12  ejected shells
//  13  the soldiers' hit colliders and ragdolls
//  14  the full-screen fade, which a world recentre leaves in place
//  18  water surfaces (a thin trigger collider); shots go on below them
//  20  the player's lean collider
//  21  hidden body parts: no camera draws them, they still cast shadows
//  24  aim-assist colliders around the soldiers
//  28-31  sight blockers placed by content
#include "engine/physics/physics_types.h"

namespace layer {

inline constexpr int World = 0;
inline constexpr int Breakable = 1;
inline constexpr int IgnoreRaycast = engine::kIgnoreRaycastLayer;
inline constexpr int StuckArrows = 8;
inline constexpr int ViewModel = 9;
inline constexpr int SightBlocker = 10;
inline constexpr int Player = 11;
inline constexpr int Shells = 12;
inline constexpr int Characters = 13;
inline constexpr int Fade = 14;
inline constexpr int Water = 18;
inline constexpr int Lean = 20;
inline constexpr int HiddenBody = 21;
inline constexpr int AimAssist = 24;

// The mask of one layer.
constexpr int bit(int l) { return 1 << l; }

// What a soldier's sight and shots meet: the world, the player and its lean collider, the soldiers
// and every sight blocker content places.
inline constexpr int SoldierSight = static_cast<int>(0xF0000000u) | bit(World) | bit(SightBlocker) | bit(Player) |
                                    bit(Characters) | bit(Lean);

}  // namespace layer
