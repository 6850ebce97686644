/*
 * Registers the component and exposes its slot list to the engine by name.
 */
#include "weapons/third_person_weapons.h"

ENGINE_REGISTER_COMPONENT(ThirdPersonWeapons);

void ThirdPersonWeapons::describe(engine::TypeBuilder<ThirdPersonWeapons>& t) {
    t.field("thirdPersonWeaponModels", &ThirdPersonWeapons::thirdPersonWeaponModels);
}
