#pragma once
// How the world's volumes find the player: by the tag "Player" on the touching collider's object or on the
// object of the body it moves with (the lean capsule rides the player's body), or through the main camera.
namespace engine {
class Collider;
class Object;
}  // namespace engine

class FPSPlayer;

namespace player_contact {

inline constexpr const char* kPlayerTag = "Player";

// The player object behind `collider`, or null when the collider is not part of the player.
engine::Object* playerObjectOf(const engine::Collider& collider);
// The object the main camera's control follows, or null without one.
engine::Object* playerObjectOfMainCamera();
FPSPlayer* playerOfMainCamera();

}  // namespace player_contact
