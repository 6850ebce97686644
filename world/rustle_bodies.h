#pragma once
// What makes fences and foliage rustle: the player's and the soldiers' colliders.
namespace engine {
class Collider;
class Object;
}  // namespace engine

bool rustlesFoliage(const engine::Collider& other);
// The whole body a collider belongs to: a soldier or the player is many colliders under one root.
engine::Object& bodyOf(const engine::Collider& other);
