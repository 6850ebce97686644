// The soldier templates: they load, and each is a soldier the damage code can work with:
// hit colliders on the soldiers' layer wired to the soldier, an aim-assist volume that goes
// at death, a jointed ragdoll held kinematic, or a dead body whose parts match the living
// one's by name.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/content/template_store.h"
#include "engine/physics/collider.h"
#include "engine/physics/constraint_joint.h"
#include "npc/remove_body.h"
#include "state/layers.h"
#include "tests/npc/soldier_fixture.h"

namespace npc_test {
namespace {

// The body parts: colliders on the soldiers' layer.
std::set<std::string> partNames(engine::Object& o) {
    std::set<std::string> names;
    std::function<void(engine::Object&)> walk = [&](engine::Object& x) {
        if (x.getComponent<engine::Collider>() && x.layer() == layer::Characters) names.insert(x.name());
        for (engine::Transform* c : x.transform().children()) walk(c->object());
    };
    walk(o);
    return names;
}

class Templates : public SoldierFixture {};

TEST_F(Templates, EveryHitColliderIsOnTheSoldiersLayerAndLeadsToTheSoldier) {
    for (const char* path : {"Soldiers/SoldierWoodland", "Soldiers/SoldierDesert"}) {
        engine::Object& soldier = spawnSoldier(path);
        std::vector<engine::Collider*> colliders = soldier.getComponentsInChildren<engine::Collider>(true);
        ASSERT_EQ(colliders.size(), 12u) << path;
        for (engine::Collider* c : colliders) {
            if (c->object().layer() == layer::AimAssist) {
                EXPECT_TRUE(c->isTrigger()) << path << ": the aim-assist volume stops nothing";
                EXPECT_EQ(damage(soldier).AutoAsistColider.get(), &c->object()) << path << ": and goes at death";
                continue;
            }
            EXPECT_EQ(c->object().layer(), 13) << path << " " << c->object().name();
            auto* location = c->object().getComponent<LocationDamage>();
            ASSERT_NE(location, nullptr) << path << " " << c->object().name();
            EXPECT_EQ(location->AIComponent.get(), &ai(soldier));
            EXPECT_EQ(bool(location->headShot), c->object().name() == "Head") << path << " " << c->object().name();
        }
        EXPECT_EQ(ai(soldier).CharacterDamageComponent.get(), &damage(soldier));
        EXPECT_TRUE(damage(soldier).dieSound) << path;
        ASSERT_TRUE(damage(soldier).gunObj) << path;
        EXPECT_EQ(damage(soldier).gunObj->name(), "Rifle");
        EXPECT_FALSE(soldier.getComponent<RemoveBody>()->enabled()) << "armed only at death";
    }
}

// The friendly soldier never draws the player's aim.
TEST_F(Templates, OnlyEnemySoldiersCarryALiveAimAssistVolume) {
    for (const auto& [path, live] : {std::pair{"Soldiers/SoldierWoodland", true}, {"Soldiers/SoldierDesert", true},
                                     {"Soldiers/SoldierFriendly", false}}) {
        engine::Object& soldier = spawnSoldier(path);
        const engine::Object* volume = damage(soldier).AutoAsistColider.get();
        ASSERT_NE(volume, nullptr) << path;
        EXPECT_EQ(volume->activeInHierarchy(), live) << path;
        kill(soldier);
        EXPECT_FALSE(volume->activeInHierarchy()) << path << " dead";
    }
}

TEST_F(Templates, TheWoodlandSoldierIsAKinematicJointedRagdoll) {
    engine::Object& soldier = spawnSoldier("Soldiers/SoldierWoodland");
    EXPECT_EQ(damage(soldier).bodies.size(), 11u);
    for (const auto& rb : damage(soldier).bodies) EXPECT_TRUE(rb->isKinematic()) << rb->object().name();
    for (const auto& rb : damage(soldier).bodies) {
        auto* joint = rb->object().getComponent<engine::ConstraintJoint>();
        // The hips are the root of the joint chain and hang from nothing, so they must have no
        // joint and skip the parent check.
        if (rb->object().name() == "Hips") {
            EXPECT_EQ(joint, nullptr);
            continue;
        }
        ASSERT_NE(joint, nullptr) << rb->object().name();
        // Looks at the direct parent only, not the nearest ancestor with a body, so a plain object
        // slipped between two jointed parts breaks this check.
        EXPECT_EQ(joint->connectedBody(), rb->transform().parent()->object().getComponent<engine::Rigidbody>())
            << rb->object().name() << " joins the part it hangs from";
    }
}

TEST_F(Templates, TheDesertSoldierLeavesADeadBodyWithTheSameParts) {
    engine::Object& soldier = spawnSoldier("Soldiers/SoldierDesert");
    // One kinematic body for the whole soldier, so hazards see its parts: no ragdoll, a dead body instead.
    ASSERT_EQ(damage(soldier).bodies.size(), 1u);
    // The single body has to sit on the soldier's root object, not on one of its parts.
    EXPECT_EQ(&damage(soldier).bodies.front()->object(), &soldier);
    EXPECT_TRUE(damage(soldier).bodies.front()->isKinematic());
    ASSERT_TRUE(damage(soldier).deadReplacement);
    engine::Object* corpse = engine::spawn(damage(soldier).deadReplacement, {}, {});
    ASSERT_NE(corpse, nullptr);
    // Names are the only link between the two hierarchies, so renaming a part in one template
    // means renaming it in the other.
    EXPECT_EQ(partNames(*corpse), partNames(soldier));
    EXPECT_NE(corpse->getComponent<RemoveBody>(), nullptr);
    std::vector<engine::Rigidbody*> bodies = corpse->getComponentsInChildren<engine::Rigidbody>(true);
    EXPECT_EQ(bodies.size(), 11u);
    // Unlike the living soldier's body, these are left to the physics from the moment the corpse
    // is spawned.
    for (engine::Rigidbody* rb : bodies) EXPECT_FALSE(rb->isKinematic()) << rb->object().name();
    EXPECT_EQ(corpse->getComponentInChildren<LocationDamage>(true), nullptr) << "a corpse takes no hits";
}

}  // namespace
}  // namespace npc_test
