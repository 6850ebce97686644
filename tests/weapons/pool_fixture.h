#pragma once
// A headless level with physics and loopback audio over a throw-away content folder
// holding the pooled templates: a one-shot audio object, a two-part bullet mark (bare,
// and with its lifetime on the decal) and a shell with a collider.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_world.h"
#include "tests/support/headless_world.h"
#include "weapons/velo_object_pool.h"

namespace weapons_test {

class PoolFixture : public ::testing::Test {
protected:
    PoolFixture();
    ~PoolFixture() override;

    // A scene of one pool object at (5, 0, 0) turned 90 degrees about y, with these
    // VeloObjectPool fields (JSON members without the braces), and any other objects.
    VeloObjectPool& loadPool(std::string_view poolFields, std::string_view extraObjects = "");
    // Objects of every scene.
    std::size_t objectCount() const;
    engine::Object& copy(int entry, std::size_t index) const;

    static engine::AssetRef<engine::AudioClip> clip(float seconds, std::string path = "test/level.wav");

    testing_support::HeadlessWorld headless;
    engine::World& world = headless.world();
    engine::PhysicsWorld physics{world};
    engine::AudioSystem audio{world, {.loopback = true}};
    VeloObjectPool* pool = nullptr;

private:
    std::filesystem::path previousContentRoot_;
};

}  // namespace weapons_test
