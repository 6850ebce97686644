#pragma once
// Hits on the props of the world layer: each returns whether the object had such a prop,
// so a damage path can go on to the next kind in its own order.
namespace engine {
class Object;
}

// Fruit hanging in a tree drops.
bool knockFruit(engine::Object& struck, float damage);
// A breakable prop takes the damage.
bool breakProp(engine::Object& struck, float damage);
