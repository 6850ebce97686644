#pragma once
// The soldiers' headless level with the world's prop templates beside the soldier templates,
// and a main camera on the player carrying footsteps with foliage rustles.
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "tests/npc/soldier_fixture.h"

namespace world_test {

class WorldFixture : public npc_test::SoldierFixture {
protected:
    explicit WorldFixture(Navigation navigation = Navigation::Off);

    // A started copy of a template (World/..., Soldiers/...) at `position`, not sent in by the level.
    engine::Object& place(std::string_view templatePath, engine::Vector3 position = {});
    // Objects built from scene text into the running level; a failure to build fails the test.
    void build(std::string_view sceneJson);
    // The player's body stands with its feet at `feet`, and the physics notices.
    void stepPlayerTo(engine::Vector3 feet);
    int voices() { return audio.voicesInUse(); }
    engine::Object& mustFind(std::string_view name);
};

}  // namespace world_test
