#pragma once
// A headless story level for soldiers: physics, loopback audio, a level controller with a
// kill counter and a head-shot badge, the one-shot sound pool, a ground plane and the
// player's own components on a capsule. Content is a throw-away
// copy of the game's soldier templates, materials and animation.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "npc/ai.h"
#include "npc/character_damage.h"
#include "npc/location_damage.h"
#include "player/fps_player.h"
#include "tests/support/headless_world.h"

namespace npc_test {

class SoldierFixture : public ::testing::Test {
protected:
    // Without a navigation mesh the soldiers find no ground to walk and stand where they spawn.
    enum class Navigation { Off, On };
    explicit SoldierFixture(Navigation navigation = Navigation::Off);
    // Another level in place of the story level; `beforeLoad` runs in the fresh world first.
    SoldierFixture(std::string_view level, const std::function<void()>& beforeLoad,
                   Navigation navigation = Navigation::Off);
    ~SoldierFixture() override;

    // The small story level the soldiers stand in, with these objects as the player's children.
    static std::string storyLevel(std::string_view playerChildren = {});

    // A copy of a soldier template, standing at `position` facing +z, started.
    engine::Object& spawnSoldier(std::string_view templatePath, engine::Vector3 position = {});
    static CharacterDamage& damage(engine::Object& soldier) { return *soldier.getComponent<CharacterDamage>(); }
    static AI& ai(engine::Object& soldier) { return *soldier.getComponent<AI>(); }
    // The body part of that name anywhere under the soldier.
    static engine::Object& part(engine::Object& soldier, std::string_view name);
    static LocationDamage& location(engine::Object& soldier, std::string_view name) {
        return *part(soldier, name).getComponent<LocationDamage>();
    }
    // A shot in the chest from the player that no soldier survives.
    void kill(engine::Object& soldier, engine::Vector3 from = {0, 1.5f, -5}, engine::Vector3 dir = {0, 0, 1}) {
        location(soldier, "Chest").ApplyDamage(500, dir, from, &player->transform(), true, false);
    }
    // Objects of every scene named so, not waiting for destruction.
    std::vector<engine::Object*> named(std::string_view name) const;

    testing_support::HeadlessWorld headless;
    engine::World& world = headless.world();
    engine::PhysicsWorld physics{world};
    engine::AudioSystem audio{world, {.loopback = true}};
    engine::Renderer renderer{world, engine::RenderBackend::Null};
    engine::UiSystem ui{world};
    std::optional<engine::NavigationWorld> navigation;
    engine::log::Capture log;
    engine::Object* player = nullptr;
    FPSPlayer* fpsPlayer = nullptr;
    // Steps until the player's bullet time ends: the game seconds it lasted, 0 when none runs.
    float bulletTimeHeld();

private:
    std::filesystem::path previousContentRoot_;
};

}  // namespace npc_test
