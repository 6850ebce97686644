#pragma once
// The models the player's body shows of each weapon slot in the third-person view: the
// weapon in hand and the ones carried on the back, with the in-hand model's muzzle flash,
// smoke and shell spots, which the weapon uses while the view is third person.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

struct MultiDimensionalWeapons {
    static void describe(engine::RecordBuilder<MultiDimensionalWeapons>& r) {
        r.field("weaponObject", &MultiDimensionalWeapons::weaponObject)
            .field("weaponObject2", &MultiDimensionalWeapons::weaponObject2)
            .field("weaponObjectBack", &MultiDimensionalWeapons::weaponObjectBack)
            .field("muzzleFlashRenderer", &MultiDimensionalWeapons::muzzleFlashRenderer)
            .field("muzzleSmokePos", &MultiDimensionalWeapons::muzzleSmokePos)
            .field("shellEjectPos", &MultiDimensionalWeapons::shellEjectPos);
    }

    engine::Ref<engine::Object> weaponObject;      // in the right hand
    engine::Ref<engine::Object> weaponObject2;     // in the other hand, for a weapon held in both
    engine::Ref<engine::Object> weaponObjectBack;  // carried while another weapon is in hand
    engine::Ref<engine::MeshRenderer> muzzleFlashRenderer;
    engine::Ref<engine::Object> muzzleSmokePos;
    engine::Ref<engine::Object> shellEjectPos;
};

class ThirdPersonWeapons : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ThirdPersonWeapons>& t);

    // Record i is slot i of the player's weapons; a slot past the list, or an empty record, shows nothing.
    std::vector<MultiDimensionalWeapons> thirdPersonWeaponModels;
};
