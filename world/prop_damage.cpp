/*
 * Looks for one kind of prop component on the struck object itself and hands it the damage.
 */
#include "world/prop_damage.h"

#include "engine/core/object.h"
#include "world/apple_fall.h"
#include "world/breakable_object.h"

bool knockFruit(engine::Object& struck, float damage) {
    AppleFall* fruit = struck.getComponent<AppleFall>();
    if (fruit) fruit->ApplyDamage(damage);
    return fruit != nullptr;
}

bool breakProp(engine::Object& struck, float damage) {
    BreakableObject* prop = struck.getComponent<BreakableObject>();
    if (prop) prop->ApplyDamage(damage);
    // True means the component was found, whatever the damage did.
    return prop != nullptr;
}
