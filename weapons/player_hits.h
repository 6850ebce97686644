#pragma once
// What a hit by the player (a shot, a swing, an arrow) does to a soldier: the whole
// soldier takes it while its behaviour runs, and a body part passes it on with its
// multiplier; each lights the player's hit marker. Props of the world take shots too.
#include "engine/math/vector3.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

class FPSPlayer;

void hitSoldierByPlayer(engine::Object& struck, float damage, engine::Vector3 direction, engine::Vector3 attackerPos,
                        engine::Transform& attacker, FPSPlayer* player);

// Fruit on the world layer drops, and the first of a breakable prop, an explosive and a mine there takes
// the damage; on the breakable layer a breakable prop takes it.
void hitPropByPlayer(engine::Object& struck, float damage, FPSPlayer* player);
