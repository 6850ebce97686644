#pragma once
// The sights: the aim-down-sights pose and field of view of the weapon in hand, and
// the weapons' shared state that the whole weapon set reads (a reload running, the
// switch and climb offsets, the current weapon).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
}

class WeaponBehavior;

class Ironsights : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Ironsights>& t);

    // A reload runs: written by the weapons and the inventory, read everywhere.
    bool reloading = false;
    int zoomMode = 2;  // hold 0, toggle 1, both 2; read by the player
    float switchMove = 0;
    float climbMove = 0;

    engine::Ref<engine::Object> gunObj;
    engine::Ref<WeaponBehavior> WeaponBehaviorComponent;
};
