#pragma once
// What a hit by the player (a shot, a swing, an arrow) does to a soldier: the whole
// soldier takes it while its behaviour runs, and a body part passes it on with its
// multiplier; to a world prop: an explosive or a mine takes it. Each lights the player's hit marker.
#include "engine/math/vector3.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

class FPSPlayer;

void hitSoldierByPlayer(engine::Object& struck, float damage, engine::Vector3 direction, engine::Vector3 attackerPos,
                        engine::Transform& attacker, FPSPlayer* player);

// A hit on a layer-0 object: the first of its explosive and its mine takes it.
void hitPropByPlayer(engine::Object& struck, float damage, FPSPlayer* player);
