// What a pellet does to what it hits: a soldier's body part takes each pellet's damage
// with its multiplier, and a shot into water goes on to what lies below the surface.
#include <gtest/gtest.h>

#include "engine/content/template_store.h"
#include "npc/character_damage.h"
#include "tests/weapons/weapon_fixture.h"

namespace weapons_test {
namespace {

class WeaponHits : public WeaponFixture {
protected:
    // A soldier standing `ahead` metres in front of the player, facing it, with plenty of hit points.
    CharacterDamage& soldierAhead(float ahead, std::string_view extraObjects = "") {
        load(extraObjects);
        std::vector<std::string> errors;
        engine::Object* soldier = engine::spawn(engine::loadTemplate("Soldiers/SoldierWoodland", errors),
                                                {0, 0, ahead}, engine::Quaternion::euler(0, 180, 0));
        EXPECT_TRUE(errors.empty());
        frames(2);
        CharacterDamage& hp = *soldier->getComponent<CharacterDamage>();
        hp.hitPoints = 1000;
        return hp;
    }
    // Aims the camera, and with it the weapon holder, at a point.
    void aimAt(engine::Vector3 point) { camera().lookAt(point); }
    // A rifle round fired down through a thin surface with the given tag at a soldier's hips below it.
    float hitPointsLeftBelow(const char* tag);
};

engine::Transform* findPart(engine::Transform& root, std::string_view name) {
    if (root.object().name() == name) return &root;
    for (engine::Transform* c : root.children())
        if (engine::Transform* found = findPart(*c, name)) return found;
    return nullptr;
}

float WeaponHits::hitPointsLeftBelow(const char* tag) {
    const std::string surface = std::string(R"({"name": "Surface", "tag": ")") + tag +
                                R"(", "layer": 18, "position": [0, 1.45, 2],
        "components": [{"type": "BoxCollider", "size": [6, 0.05, 6]}]})";
    CharacterDamage& soldier = soldierAhead(2.5f, surface);
    aimAt(findPart(soldier.object().transform(), "Hips")->position());
    WeaponBehavior& rifle = select(slotOf("Carbon"));
    rifle.shotSpread = 0;
    tap("Fire");
    frames(2);
    return soldier.hitPoints;
}

TEST_F(WeaponHits, EveryPelletOfAShotgunBlastDamagesThePartItHits) {
    CharacterDamage& soldier = soldierAhead(4);
    aimAt(findPart(soldier.object().transform(), "Chest")->position());
    WeaponBehavior& shotgun = select(slotOf("PumpShotgun"));
    shotgun.shotSpread = 0;
    tap("Fire");
    frames(2);
    EXPECT_EQ(shotgun.hitCount, 8) << "each pellet met the soldier";
    // Each pellet's damage times the multiplier of the part it met (limbs 0.6 to the chest's 1.2).
    EXPECT_LE(1000 - soldier.hitPoints, 8 * shotgun.damage * 1.2f + 0.01f);
    EXPECT_GE(1000 - soldier.hitPoints, 8 * shotgun.damage * 0.6f - 0.01f);
}

TEST_F(WeaponHits, AShotIntoWaterGoesOnToWhatIsBelowTheSurface) {
    EXPECT_LT(hitPointsLeftBelow("Water"), 1000);
}

TEST_F(WeaponHits, AnyOtherSurfaceStopsTheShot) { EXPECT_EQ(hitPointsLeftBelow("Stone"), 1000); }

}  // namespace
}  // namespace weapons_test
