// The real gameplay level: the player's gun fired at a wall of the environment leaves a
// mark stuck to the wall and the wall's burst and sound at the hit.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/aim_assist.h"
#include "player/fps_player.h"
#include "player/smooth_mouse_look.h"
#include "tests/support/game_world.h"
#include "weapons/player_weapons.h"
#include "weapons/velo_object_pool.h"
#include "weapons/weapon_behavior.h"
#include "weapons/weapon_effects.h"

namespace weapons_test {
namespace {

using engine::Vector3;

bool isWall(const engine::Object& o) { return o.compareTag("Stone") || o.compareTag("Wood") || o.compareTag("Metal"); }

class GamePlayEffects : public ::testing::Test {
protected:
    // Turns the head until the view meets a wall of the environment a few metres away; its collider.
    engine::Collider* faceAWall(SmoothMouseLook& look) {
        const engine::Transform& camera = engine::Camera::main()->transform();
        for (float yaw = 0; yaw < 360; yaw += 5) {
            const Vector3 forward = look.originalRotation * engine::Quaternion::angleAxis(yaw, Vector3::up()) * Vector3::forward();
            engine::RaycastHit hit;
            if (!engine::Physics::raycast(camera.position(), forward, hit, 25) || hit.distance < 3) continue;
            if (hit.collider->isTrigger() || !isWall(hit.collider->object())) continue;
            look.rotationX = yaw;
            look.rotationY = 0;
            w.step(60);  // the head's smoothing settles
            return hit.collider;
        }
        return nullptr;
    }
    // The mark holders out of the pool (the level's entries 1 to 8; shells come after them).
    std::vector<engine::Object*> marksOut(const VeloObjectPool& pool) {
        std::vector<engine::Object*> out;
        for (std::size_t entry = 1; entry <= 8 && entry < pool.objRegistry.size(); ++entry)
            for (const auto& holder : pool.objRegistry[entry].pooledObjs)
                if (holder && holder->activeSelf()) out.push_back(holder.get());
        return out;
    }

    testing_support::GameWorld w;
};

TEST_F(GamePlayEffects, ThePlayersGunLeavesAMarkAndABurstOnAWall) {
    ASSERT_TRUE(w.loadScene("GamePlay"));
    // A soldier drawing the view onto him would set off the automatic fire before the aimed shot.
    w.step();
    engine::Camera::main()->object().getComponent<AimAssist>()->setEnabled(false);
    w.advance(3);
    VeloObjectPool& pool = *VeloObjectPool::instance.get();
    FPSPlayer& player = *FPSPlayer::Instance_.get();
    EXPECT_EQ(pool.FPSWalkerCapsule.get(), player.object().getComponent<engine::CapsuleCollider>());
    WeaponEffects* effects = player.WeaponEffectsComponent.get();
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(marksOut(pool).size(), 0u);

    engine::Collider* wall = faceAWall(*SmoothMouseLook::Instance.get());
    ASSERT_NE(wall, nullptr) << "no wall in sight of the spawn";
    WeaponBehavior& gun = *PlayerWeapons::ofPlayer()->CurrentWeaponBehaviorComponent;
    gun.shotSpread = 0;
    gun.useWeaponKick = false;
    engine::Input::setVirtualButton("Fire", true);
    w.step();
    engine::Input::setVirtualButton("Fire", false);
    w.step();

    const std::vector<engine::Object*> marks = marksOut(pool);
    ASSERT_EQ(marks.size(), 1u);
    engine::Object& mark = *marks.front();
    EXPECT_EQ(mark.transform().parent(), &wall->transform()) << "stuck to " << wall->object().name();

    engine::Object& burst = *effects->impactObj;
    const std::string tag = wall->object().tag();
    EXPECT_EQ(burst.name(), tag + " Impact");
    EXPECT_NEAR(Vector3::distance(burst.transform().position(), mark.transform().position()), 0.025f, 1e-3f)
        << "the burst at the hit, the mark just off it";
    for (const auto* system : burst.getComponentsInChildren<engine::ParticleSystem>())
        EXPECT_GT(system->particleCount(), 0) << system->object().name();
    EXPECT_EQ(effects->hitSound.path, "sounds/impact_" + std::string(tag == "Stone" ? "stone" : tag == "Wood" ? "wood" : "metal") + ".wav");
}

}  // namespace
}  // namespace weapons_test
