#pragma once
// The messages the game sends by name: each goes to every component of the receiving object
// that has an operation of that name, and none is required to have one.
#include "engine/core/name.h"

namespace message {

extern const engine::Name Die;             // to the player object at its death
extern const engine::Name PickUpItem;      // the use action, to the used object and its ancestors, with the player object
extern const engine::Name ActivateObject;  // the use action, to the used object and its ancestors

}  // namespace message
