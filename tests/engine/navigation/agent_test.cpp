/*
 * Drives navigation agents through a small level frame by frame and checks where their transforms
 * end up. A test normally builds the level, spawns an agent, gives it a destination and then steps
 * the world, since movement happens only inside w.step(). Parameterized fixtures repeat one walk
 * with a single setting changed. Several walks run along z = 8, clear of the wall that ends at z =
 * 6, so their route is a straight line. The remaining tests cover agents that start off the mesh,
 * start before it exists or are moved by code.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/navigation/navmesh_agent.h"
#include "tests/engine/navigation/navigation_fixture.h"

namespace nav_test {
namespace {

using engine::NavMeshAgent;
using engine::Vector3;

class AgentTest : public NavigationTest {
protected:
    // The position is set before the component is added, so the agent already finds its object in
    // the right place when it is created.
    NavMeshAgent& spawnAgent(const std::string& name, const Vector3& at) {
        engine::Object& o = w.create(name);
        o.transform().setPosition(at);
        return *o.addComponent<NavMeshAgent>();
    }
};

TEST_F(AgentTest, walksAroundTheWallAndStopsWithinStoppingDistance) {
    buildLevel();
    NavMeshAgent& agent = spawnAgent("Walker", {-5, 0, 0});
    agent.setStoppingDistance(0.5f);
    const Vector3 goal{5, 0, 0};
    ASSERT_TRUE(agent.setDestination(goal));

    Vector3 previous = agent.transform().position();
    int frames = 0;
    // At most 1200 steps, so a stuck agent fails the checks below instead of hanging the run. The
    // pending test keeps the loop going until a path exists, whatever remainingDistance() reports
    // before then.
    for (; frames < 60 * 20 && (agent.pathPending() || agent.remainingDistance() > 0.5f); ++frames) {
        w.step();
        const Vector3 p = agent.transform().position();
        ASSERT_FALSE(insideWall(p)) << "frame " << frames << " at " << p.x << ", " << p.z;
        // A change of sign in x means the agent crossed the wall's centre line during this step.
        // The check catches a step that jumps from one side to the other without landing inside
        // the wall, and requires |z| above 6 at that moment.
        if ((previous.x < 0) != (p.x < 0)) {
            EXPECT_GT(std::fabs(p.z), kWallSize.z / 2) << "crossed x = 0 through the wall";
        }
        previous = p;
    }
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LE(agent.remainingDistance(), 0.5f);
    w.step(120);  // it brakes and then stays
    const Vector3 rest = agent.transform().position();
    // The height is dropped so that only the distance along the ground counts against the stopping
    // distance.
    EXPECT_LE(Vector3::distance({rest.x, 0, rest.z}, goal), 0.5f);
    EXPECT_LT(agent.velocity().magnitude(), 0.05f);
    // Low velocity alone could hide a slow creep, so another 60 steps must leave the agent within
    // 1 cm.
    w.step(60);
    EXPECT_LT(Vector3::distance(agent.transform().position(), rest), 0.01f);
}

// The point {60, 0, 60} is far from both the floor and the island, so there is nothing to snap to.
// The capture has to exist before the agent is spawned, or a warning raised at creation would be
// missed.
TEST_F(AgentTest, agentPlacedOffTheMeshIsReportedOnce) {
    buildLevel();
    engine::log::Capture log;
    NavMeshAgent& agent = spawnAgent("LostSoldier", {60, 0, 60});
    w.step(10);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.setDestination({5, 0, 0}));
    int reports = 0;
    // Only lines naming this agent count. The ten steps and the refused destination come before
    // the count, so neither may add a second report.
    for (const std::string& line : log.lines(engine::log::Level::Warning))
        reports += line.find("LostSoldier") != std::string::npos;
    EXPECT_EQ(reports, 1);

    // A warp onto the floor is enough to recover: the agent is on the mesh and accepts a
    // destination at once, with no step in between.
    EXPECT_TRUE(agent.warp({-5, 0, 3}));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.setDestination({5, 0, 0}));
}

TEST_F(AgentTest, agentsBeforeTheMeshJoinWhenItIsBuilt) {
    NavMeshAgent& agent = spawnAgent("Early", {-5, 0, 0});
    EXPECT_FALSE(agent.isOnNavMesh());
    buildLevel();
    // No step runs between the build and this check, so the agent must join during the build
    // itself.
    EXPECT_TRUE(agent.isOnNavMesh());
}

// One way of holding an agent still, or none; `moves` is the expected outcome.
struct HoldCase {
    const char* name;
    float timeScale;
    bool stopped;
    bool moves;
};

class AgentHoldTest : public AgentTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(AgentHoldTest, movesOnlyWhenTimeRunsAndNotStopped) {
    const HoldCase& c = GetParam();
    buildLevel();
    NavMeshAgent& agent = spawnAgent("Holder", {-5, 0, 8});
    ASSERT_TRUE(agent.setDestination({5, 0, 8}));
    // The destination is accepted first and the hold applied afterwards, so the last check can
    // show that holding an agent does not discard its path.
    agent.setStopped(c.stopped);
    engine::Time::setTimeScale(c.timeScale);
    const Vector3 start = agent.transform().position();
    w.step(60);
    const float moved = Vector3::distance(agent.transform().position(), start);
    if (c.moves) {
        EXPECT_GT(moved, 1.0f);
    } else {
        EXPECT_LT(moved, 0.01f);
    }
    EXPECT_TRUE(agent.hasPath() || agent.pathPending());
}

INSTANTIATE_TEST_SUITE_P(Cases, AgentHoldTest,
                         ::testing::Values(HoldCase{"running", 1.0f, false, true},
                                           HoldCase{"timeScaleZero", 0.0f, false, false},
                                           HoldCase{"stopped", 1.0f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether the agent may turn its transform, and whether it is expected to.
struct TurnCase {
    const char* name;
    bool updateRotation;
    bool turns;
};

class AgentTurnTest : public AgentTest, public ::testing::WithParamInterface<TurnCase> {};

// The agent starts facing +z and walks along +x.
TEST_P(AgentTurnTest, facesItsMotionOnlyWhenRotationIsUpdated) {
    const TurnCase& c = GetParam();
    buildLevel();
    NavMeshAgent& agent = spawnAgent("Turner", {-5, 0, 8});
    agent.setUpdateRotation(c.updateRotation);
    ASSERT_TRUE(agent.setDestination({5, 0, 8}));
    w.step(90);
    // Facing +z while walking along +x is 90 degrees off, so an agent that never turns stays at 90
    // and one that follows its motion gets close to 0.
    const float offMotion = Vector3::angle(agent.transform().forward(), Vector3::right());
    if (c.turns) {
        EXPECT_LT(offMotion, 10.0f);
    } else {
        EXPECT_NEAR(offMotion, 90.0f, 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AgentTurnTest,
                         ::testing::Values(TurnCase{"updated", true, true}, TurnCase{"fixed", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BrakeCase {
    const char* name;
    bool autoBraking;
};

class AgentBrakeTest : public AgentTest, public ::testing::WithParamInterface<BrakeCase> {};

// A straight 10 m walk; the speed is read from the transform over the last few tenths of a metre.
TEST_P(AgentBrakeTest, slowsDownApproachingTheDestinationOnlyWithAutoBraking) {
    const BrakeCase& c = GetParam();
    buildLevel();
    NavMeshAgent& agent = spawnAgent("Runner", {-5, 0, 8});
    agent.setAutoBraking(c.autoBraking);
    const Vector3 goal{5, 0, 8};
    ASSERT_TRUE(agent.setDestination(goal));
    // Reads the transform afresh on each call, so calls before and after a step give different
    // distances. Height is left out.
    auto groundDistance = [&] {
        const Vector3 p = agent.transform().position();
        return std::hypot(p.x - goal.x, p.z - goal.z);
    };
    // The starting values are chosen so that samples can only lower `slowest` and raise `fastest`.
    // If no sample falls in the window, `fastest` stays 0 and the assertion after the loop stops
    // the test.
    float slowest = agent.speed(), fastest = 0.0f;
    for (int frame = 0; frame < 60 * 10 && groundDistance() > 0.05f; ++frame) {
        const float before = groundDistance();
        const Vector3 from = agent.transform().position();
        w.step();
        // Speed is measured from the distance actually covered in the frame, not from what the
        // agent reports as its velocity.
        const float speed = Vector3::distance(from, agent.transform().position()) / float(w.kFrameSeconds);
        if (before > 0.1f && before < 0.35f) {
            slowest = std::min(slowest, speed);
            fastest = std::max(fastest, speed);
        }
    }
    ASSERT_GT(fastest, 0.0f) << "never came near the destination";
    // Each branch tests the extreme that is hardest to satisfy: with braking even the fastest
    // sample must be below 75% of full speed, without it even the slowest must be above 90%.
    if (c.autoBraking) {
        EXPECT_LT(fastest, 0.75f * agent.speed());
    } else {
        EXPECT_GT(slowest, 0.9f * agent.speed());
    }
    w.step(30);  // and either way it stops there and stays
    EXPECT_LT(groundDistance(), 0.1f);
    EXPECT_LT(agent.velocity().magnitude(), 0.01f);
    // Arriving does not clear the path; it stays with almost no distance remaining.
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(agent.remainingDistance(), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AgentBrakeTest,
                         ::testing::Values(BrakeCase{"autoBraking", true}, BrakeCase{"noBraking", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The jump goes through the transform rather than warp(), so the agent has to notice it during the
// next step. It starts on the left side and lands at x = 5, level with the goal, so a return to
// the old route would show up as a small x.
TEST_F(AgentTest, movingItsTransformByCodeReseatsTheAgentThereAndKeepsTheDestination) {
    buildLevel();
    NavMeshAgent& agent = spawnAgent("Teleported", {-5, 0, 8});
    const Vector3 goal{5, 0, 8};
    ASSERT_TRUE(agent.setDestination(goal));
    w.step(30);
    const Vector3 teleport{5, 0, -8};
    agent.transform().setPosition(teleport);
    w.step();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(Vector3::distance(agent.transform().position(), teleport), 0.4f);
    // The agent's own position and the transform must agree again, or the next step could pull the
    // object back.
    EXPECT_LT(Vector3::distance(agent.nextPosition(), agent.transform().position()), 1e-3f);
    // From there the way to the goal runs straight along x = 5, never back past the wall.
    for (int frame = 0; frame < 60 * 10 && agent.remainingDistance() > 0.05f; ++frame) {
        w.step();
        ASSERT_GT(agent.transform().position().x, 3.0f) << "frame " << frame;
    }
    EXPECT_LT(Vector3::distance(agent.transform().position(), goal), 0.3f);
}

TEST_F(AgentTest, anAgentOffTheMeshJoinsWhenCodeMovesItOntoTheMesh) {
    buildLevel();
    NavMeshAgent& agent = spawnAgent("Dropped", {60, 0, 60});
    w.step();
    ASSERT_FALSE(agent.isOnNavMesh());
    // Unlike a warp, a plain transform change needs one step before the agent is on the mesh.
    agent.transform().setPosition({-5, 0, 3});
    w.step();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.setDestination({5, 0, 8}));
}

}  // namespace
}  // namespace nav_test
