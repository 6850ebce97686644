#pragma once
// A walking player in the headless game world: a rigid body with a capsule on
// layer 11, the input, the player's condition and the walker, and a camera with
// the footsteps whose height follows the walker's stance target at once. The
// ground is a wide slab whose top is y = 0; `extraObjects` add level geometry.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/volumes/footsteps.h"
#include "tests/support/game_world.h"

namespace movement_test {

class MovementFixture : public ::testing::Test {
protected:
    // The player's feet start at `feet`; `walkerFields` are spliced into the walker's entry.
    void load(engine::Vector3 feet = {0, 0, 0}, std::string_view walkerFields = "", std::string_view extraObjects = "");
    // The same scene, not stepped yet: components added now see the first contacts.
    void build(engine::Vector3 feet = {0, 0, 0}, std::string_view walkerFields = "",
               std::string_view extraObjects = "");

    void frames(int count) { world.step(count); }
    void seconds(double s) { world.advance(s); }
    // Held from the next frame on, as the touch controls would report it.
    void hold(const char* button, bool held);
    void stick(float x, float y);
    void releaseAll();
    // Steps frame by frame until `done` or `limit` seconds passed; false on the limit.
    template <class Done>
    bool until(Done done, double limit) {
        for (double t = 0; t < limit; t += testing_support::HeadlessWorld::kFrameSeconds) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    float feetHeight() const;
    float horizontalSpeed() const;
    engine::Vector3 position() const;
    engine::Object& object(std::string_view name);

    // The camera's components after its Camera, spliced into the scene by build(); set before it.
    std::string cameraComponents = R"(, {"type": "Footsteps"})";

    testing_support::GameWorld world;
    FPSRigidBodyWalker* walker = nullptr;
    Footsteps* footsteps = nullptr;  // null when cameraComponents has none
    FPSPlayer* player = nullptr;
    engine::Rigidbody* body = nullptr;
};

// Stick values as the input layer reports them after its dead zone.
float stickFor(float moveValue);

}  // namespace movement_test
