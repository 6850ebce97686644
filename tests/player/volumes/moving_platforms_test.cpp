// Moving platforms and elevators: their travel between the end points, and the player riding them.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "player/volumes/moving_elevator.h"
#include "player/volumes/moving_platform.h"
#include "tests/player/movement_fixture.h"
#include "tests/player/volumes/volume_scene.h"

namespace volume_test {
namespace {

using engine::Vector3;

constexpr const char* kKinematic = R"(, {"type": "Rigidbody", "isKinematic": true})";

class Platforms : public movement_test::MovementFixture {
protected:
    Platforms() {
    }

    // A plate at `centre` shuttling between end points at z = -2 and z = 2 at `speed` per frame.
    static std::string platform(Vector3 centre, float speed) {
        const std::string mover = std::string(kKinematic) +
                                  R"(, {"type": "MovingPlatform", "pointA": "a", "pointB": "b", "speed": )" +
                                  std::to_string(speed) + "}";
        return box("Plate", centre, {3, 0.4f, 3}, false, mover) +
               R"(, {"id": "a", "name": "End A", "position": [0, 0, -2]})" +
               R"(, {"id": "b", "name": "End B", "position": [0, 0, 2]})";
    }
    // A lift starting at `centre` (the top of its travel) going down to y = `bottom`.
    static std::string elevator(Vector3 centre, float bottom, float speed) {
        const std::string mover = std::string(kKinematic) + R"(, {"type": "MovingElevator", "pointB": "bottom", "speed": )" +
                                  std::to_string(speed) + "}";
        return box("Lift", centre, {3, 0.4f, 3}, false, mover) + R"(, {"id": "bottom", "name": "Lift Bottom", "position": [0, )" +
               std::to_string(bottom) + "," + " 0]}";
    }
};

TEST_F(Platforms, PlatformTurnsAtBothEndsAndTravelsTheDiagonal) {
    load({0, 0, -30}, "", platform({10, 3, 0}, 0.02f));
    engine::Transform& plate = object("Plate").transform();
    const float startSum = plate.position().x + plate.position().z;
    float lowest = plate.position().z, highest = lowest;
    int turns = 0;
    float lastDirection = object("Plate").getComponent<MovingPlatform>()->direction;
    for (int i = 0; i < 60 * 10; ++i) {
        frames(1);
        const Vector3 p = plate.position();
        lowest = std::min(lowest, p.z);
        highest = std::max(highest, p.z);
        EXPECT_NEAR(p.x + p.z, startSum, 1e-3f) << "moves as far along -x as along +z";
        const float direction = object("Plate").getComponent<MovingPlatform>()->direction;
        if (direction != lastDirection) ++turns;
        lastDirection = direction;
    }
    // 1.2 m/s covers the 4 m between the ends several times in 10 s; it overshoots by at most one frame.
    EXPECT_GE(turns, 3);
    EXPECT_NEAR(highest, 2, 0.05f);
    EXPECT_NEAR(lowest, -2, 0.05f);
}

TEST_F(Platforms, PlatformCarriesThePlayerStandingOnIt) {
    load({0, 0.7f, 0}, "", platform({0, 0.5f, 0}, 0.01f));
    engine::Transform& plate = object("Plate").transform();
    const Vector3 plateStart = plate.position();
    const Vector3 offsetStart = position() - plateStart;
    seconds(2);
    ASSERT_GT((plate.position() - plateStart).magnitude(), 1.5f);
    EXPECT_TRUE(walker->playerParented);
    // Carried, the player keeps its place on the 3 m plate: left behind or carried twice, it would slide off.
    const Vector3 drift = position() - plate.position() - offsetStart;
    EXPECT_LT(std::fabs(drift.x), 0.6f);
    EXPECT_LT(std::fabs(drift.z), 0.6f);
    EXPECT_NEAR(feetHeight(), 0.7f, 0.1f);
}

TEST_F(Platforms, ElevatorGoesDownToItsBottomAndBackUpToWhereItStarted) {
    load({0, 0, -30}, "", elevator({10, 4, 0}, 1, 0.02f));
    engine::Transform& lift = object("Lift").transform();
    float lowest = lift.position().y, highest = lowest;
    for (int i = 0; i < 60 * 8; ++i) {
        frames(1);
        lowest = std::min(lowest, lift.position().y);
        highest = std::max(highest, lift.position().y);
        EXPECT_FLOAT_EQ(lift.position().x, 10);
    }
    EXPECT_NEAR(lowest, 1, 0.05f);
    EXPECT_NEAR(highest, 4, 0.05f);
    EXPECT_NEAR(object("Lift").getComponent<MovingElevator>()->pointA.y, 4, 1e-4f);
}

TEST_F(Platforms, ElevatorCarriesThePlayerDownAndUp) {
    load({0, 2.2f, 0}, "", elevator({0, 2, 0}, 0.7f, 0.01f));
    engine::Transform& lift = object("Lift").transform();
    float lowestFeet = feetHeight();
    for (int i = 0; i < 60 * 6; ++i) {
        frames(1);
        const float top = lift.position().y + 0.2f;
        EXPECT_NEAR(feetHeight(), top, 0.15f) << "frame " << i;
        lowestFeet = std::min(lowestFeet, feetHeight());
    }
    EXPECT_LT(lowestFeet, 1.1f);
}

}  // namespace
}  // namespace volume_test
