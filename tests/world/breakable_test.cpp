// Props that shots break or knock down: hit points to the break, the clean-up, fruit that
// drops, and the player's shots reaching them by layer.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "player/fps_player.h"
#include "state/layers.h"
#include "tests/world/world_fixture.h"
#include "weapons/arrow_object.h"
#include "weapons/player_hits.h"
#include "world/breakable_object.h"

namespace world_test {
namespace {

using Props = WorldFixture;

// One enabled renderer is enough for true. A prop without any renderer also gives false, so the
// test checks for true before the break as well as false after it.
bool anyMeshShown(const engine::Object& o) {
    for (auto* mesh : o.getComponentsInChildren<engine::MeshRenderer>(true))
        if (mesh->enabled()) return true;
    return false;
}

TEST_F(Props, APropTakesHitsUntilItsHitPointsRunOutThenBreaksOnceAndGoes) {
    struct Case {
        const char* templatePath;
        int hitsToBreak;  // of 10 points each
    };
    // At 10 points a hit the crate's 150 hit points last exactly 15 hits. The fence still stands
    // after 5 hits, 50 points, and breaks on the sixth.
    for (const Case& c : {Case{"World/BreakableCrate", 15}, Case{"World/BreakableFence", 6}}) {
        SCOPED_TRACE(c.templatePath);
        engine::Object& prop = place(c.templatePath, {3, 0, 0});
        BreakableObject& breakable = *prop.getComponent<BreakableObject>();
        // An arrow stuck in it, as a shot leaves one.
        engine::Object& arrow = headless.create("Stuck Arrow");
        arrow.transform().setParent(&prop.transform());
        // Kinematic, so gravity does not pull the arrow off while the prop still stands.
        arrow.addComponent<engine::Rigidbody>()->setIsKinematic(true);
        arrow.addComponent<engine::BoxCollider>()->setIsTrigger(true);
        arrow.addComponent<ArrowObject>();
        headless.step();

        // Counts from 1 and stops one hit short, so 14 hits on the crate or 5 on the fence must
        // leave it whole. The single hit further down is then the one that breaks it.
        for (int hit = 1; hit < c.hitsToBreak; ++hit) breakable.ApplyDamage(10);
        EXPECT_FALSE(breakable.broken);
        EXPECT_TRUE(anyMeshShown(prop));
        EXPECT_TRUE(prop.getComponent<engine::BoxCollider>()->enabled());

        breakable.ApplyDamage(10);
        // The checks below describe a wreck, so they are not worth running on a prop that did not
        // break.
        ASSERT_TRUE(breakable.broken);
        EXPECT_FALSE(anyMeshShown(prop));
        EXPECT_FALSE(prop.getComponent<engine::BoxCollider>()->enabled());
        const engine::ParticleSystem& splinters = *prop.getComponentInChildren<engine::ParticleSystem>(true);
        // The burst holds as many particles as the emission rate gives in one second, cut to a
        // whole number.
        EXPECT_EQ(splinters.particleCount(), static_cast<int>(splinters.emissionRate()));
        EXPECT_TRUE(prop.getComponent<engine::AudioSource>()->isPlaying());

        // Hit points go on falling after the break: the crate is at 0 here and at -10 after one
        // more hit. A count below zero is therefore normal, and it is the broken flag that tells a
        // wreck from a standing prop.
        const float afterBreak = breakable.hitPoints;
        breakable.ApplyDamage(10);  // a hit on the wreck bursts nothing more
        EXPECT_EQ(splinters.particleCount(), static_cast<int>(splinters.emissionRate()));
        EXPECT_EQ(breakable.hitPoints, afterBreak - 10);

        // Long enough for the wreck to let go of the arrow, yet short enough that the prop is
        // still there waiting for its splinters.
        headless.advance(0.15);
        EXPECT_EQ(arrow.transform().parent(), nullptr) << "the arrow falls free of the wreck";
        EXPECT_TRUE(arrow.compareTag("Usable"));
        EXPECT_TRUE(arrow.getComponent<ArrowObject>()->falling);
        EXPECT_FALSE(prop.destroyPending()) << "it waits for its splinters";
        const std::string name = prop.name();  // the wreck itself is gone by the check
        headless.advance(2);
        EXPECT_TRUE(named(name).empty()) << "gone once the splinters have died";
    }
}

TEST_F(Props, FruitHangsUntilShotOrBumpedThenDropsOnce) {
    engine::Object& shot = place("World/Fruit", {0, 3, 0});
    // Two units to the side of the first fruit, so the stone dropped on this one does not touch
    // the one that is shot.
    engine::Object& bumped = place("World/Fruit", {2, 3, 0});
    headless.advance(1);
    EXPECT_FLOAT_EQ(shot.transform().position().y, 3) << "it hangs in the air";

    // Gravity is read straight after the hit, with no step between, so the hit itself has to
    // switch it on.
    hitPropByPlayer(shot, 10, fpsPlayer);
    EXPECT_TRUE(shot.getComponent<engine::Rigidbody>()->useGravity());
    EXPECT_TRUE(shot.getComponent<engine::AudioSource>()->isPlaying());

    engine::Object& stone = headless.create("Stone");
    // Straight above the second fruit, 0.6 higher, so the stone gathers speed before it lands on
    // it.
    stone.transform().setPosition({2, 3.6f, 0});
    stone.addComponent<engine::SphereCollider>()->setRadius(0.1f);
    stone.addComponent<engine::Rigidbody>();
    headless.advance(1.5);
    EXPECT_LT(shot.transform().position().y, 0.5f);
    EXPECT_LT(bumped.transform().position().y, 0.5f) << "a body falling on it knocks it down";
}

TEST_F(Props, ThePlayersShotsReachPropsByLayer) {
    struct Case {
        int layer;
        bool damaged;
    };
    // The crate starts with 150 hit points, so a hit of 25 leaves 125 on the two layers that shots
    // reach and 150 on the Shells layer.
    for (const Case& c : {Case{layer::World, true}, Case{layer::Breakable, true}, Case{layer::Shells, false}}) {
        SCOPED_TRACE(c.layer);
        engine::Object& crate = place("World/BreakableCrate", {0, 0, 4});
        crate.setLayer(c.layer);
        // The flag works in reverse: a hit that counts turns it false. It is set again for each
        // case, or the result of the one before would carry over.
        fpsPlayer->hitMarkerState = true;
        hitPropByPlayer(crate, 25, fpsPlayer);
        EXPECT_EQ(crate.getComponent<BreakableObject>()->hitPoints, c.damaged ? 125 : 150);
        EXPECT_EQ(!fpsPlayer->hitMarkerState, c.damaged) << "the hit marker lights for a hit prop";
        // The next case places its crate at the same spot, so this one has to be gone first.
        headless.world().destroy(crate);
        headless.step();
    }
}

}  // namespace
}  // namespace world_test
