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
    for (; frames < 60 * 20 && (agent.pathPending() || agent.remainingDistance() > 0.5f); ++frames) {
        w.step();
        const Vector3 p = agent.transform().position();
        ASSERT_FALSE(insideWall(p)) << "frame " << frames << " at " << p.x << ", " << p.z;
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
    EXPECT_LE(Vector3::distance({rest.x, 0, rest.z}, goal), 0.5f);
    EXPECT_LT(agent.velocity().magnitude(), 0.05f);
    w.step(60);
    EXPECT_LT(Vector3::distance(agent.transform().position(), rest), 0.01f);
}

TEST_F(AgentTest, agentPlacedOffTheMeshIsReportedOnce) {
    buildLevel();
    engine::log::Capture log;
    NavMeshAgent& agent = spawnAgent("LostSoldier", {60, 0, 60});
    w.step(10);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.setDestination({5, 0, 0}));
    int reports = 0;
    for (const std::string& line : log.lines(engine::log::Level::Warning))
        reports += line.find("LostSoldier") != std::string::npos;
    EXPECT_EQ(reports, 1);

    EXPECT_TRUE(agent.warp({-5, 0, 3}));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.setDestination({5, 0, 0}));
}

TEST_F(AgentTest, agentsBeforeTheMeshJoinWhenItIsBuilt) {
    NavMeshAgent& agent = spawnAgent("Early", {-5, 0, 0});
    EXPECT_FALSE(agent.isOnNavMesh());
    buildLevel();
    EXPECT_TRUE(agent.isOnNavMesh());
}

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

}  // namespace
}  // namespace nav_test
