/*
 * Entry points that synthesise the game's sounds in code, drawing random variation from the
 * caller's generator; only the menu music returns separate left and right channels.
 */
#pragma once
// One recipe per sound, or per family with a table of what differs. Levels are set by the catalogue.
#include "tools/sounds/dsp/rng.h"
#include "tools/sounds/dsp/wav.h"

namespace snd {

// The value picks a row of levels, decays and echoes in recipeFor, so a new gun needs a case there
// or it falls through to an all-zero row.
enum class Gun { Pistol, Rifle, Shotgun, Sniper, Smg, Carbine, BattleRifle, MachineGun, Revolver, MachinePistol, Marksman, DistantRifle };
enum class Surface { Metal, Wood, Stone, Dirt, Grass, Water, Flesh, Glass };
enum class Reload { Pistol, Rifle, ShotgunShell };
enum class Pickup { Ammo, Health, Coin, Weapon };

// Interface
Samples uiClick(Rng& rng);
Samples uiBuy(Rng& rng);
Samples uiError(Rng& rng);
Samples missionComplete(Rng& rng);
Samples missionFailed(Rng& rng);
Samples pickup(Pickup kind, Rng& rng);

// Weapons
Samples gunshot(Gun gun, Rng& rng);
Samples bowRelease(Rng& rng);
Samples bowDraw(Rng& rng);
Samples meleeSwing(Rng& rng);
Samples meleeHit(Rng& rng);
Samples dryFire(Rng& rng);
Samples reload(Reload kind, Rng& rng);
Samples weaponSwitch(Rng& rng);
Samples sightsMove(bool up, Rng& rng);
Samples explosion(Rng& rng);
Samples grenadeBounce(Rng& rng);
Samples mineBeep(Rng& rng);
// With a first gap of 0.1 s the four bounces start at 0, 0.1, 0.16 and 0.196 s.
Samples shellCasing(Rng& rng);

// Surfaces: bullets hitting them, feet on them.
Samples impact(Surface surface, Rng& rng);
Samples footstep(Surface surface, Rng& rng);
Samples landing(Surface surface, Rng& rng);
Samples ladderStep(Rng& rng);
Samples swimStroke(Rng& rng);

// Bodies
Samples pain(int take, Rng& rng);
Samples death(int take, Rng& rng);
Samples enemyAlert(Rng& rng);
Samples heartbeat(Rng& rng);

// Soldiers' call-outs
Samples voiceAlert(int take, Rng& rng);
// The take wraps round three phrases, so take 4 plays the second.
Samples voiceTaunt(int take, Rng& rng);
Samples voiceFollow(int take, Rng& rng);
Samples voiceStay(int take, Rng& rng);
Samples voiceMove(int take, Rng& rng);
Samples voiceJoke(int take, Rng& rng);

// World props
Samples foliageRustle(int take, Rng& rng);
Samples fenceRattle(int take, Rng& rng);
Samples woodBreak(Rng& rng);
Samples eat(Rng& rng);
Samples drink(Rng& rng);

// Loops
Sound menuMusic(Rng& rng);
Samples gameplayAmbience(Rng& rng);
// Twelve seconds, cut from 14 s of noise; modulations must keep whole cycles per loop or level and
// band would jump at the seam.
Samples underwaterAmbience(Rng& rng);

}  // namespace snd
