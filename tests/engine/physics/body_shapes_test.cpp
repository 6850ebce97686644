// A body of one uncentred collider wears that collider's shape; any other layout is a compound.
// Either way events and queries must name the collider that was touched, at the right place.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_scene.h"

namespace {

using namespace engine;
using namespace physics_testing;

struct Probe {
    float x;             // a ray straight down at this X, through the body's middle
    const char* object;  // whose collider it must hit
    float y;             // where
};

struct ShapeCase {
    const char* name;
    Vector3 centre;    // of the body's 1 m box
    bool ballOnChild;  // a 1 m sphere on a child object 2 m along X
    float restY;       // of the body's object
    std::vector<Probe> probes;
};

const ShapeCase kCases[] = {
    {"one box at the centre", {0, 0, 0}, false, 0.5f, {{0, "Body", 1}, {0.7f, "Ground", 0}}},
    {"one box off centre", {0.3f, 0, 0}, false, 0.5f, {{0.7f, "Body", 1}, {-0.35f, "Ground", 0}}},
    {"one box above its body", {0, 1, 0}, false, -0.5f, {{0, "Body", 1}, {0.7f, "Ground", 0}}},
    {"a box and a child's sphere", {0, 0, 0}, true, 0.5f, {{0, "Body", 1}, {2, "Ball", 1}, {1, "Ground", 0}}},
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class BodyShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(BodyShapes, EventsAndQueriesNameTheColliderTouched) {
    const ShapeCase& c = GetParam();
    PhysicsScene s;
    Object& ground = s.ground();
    Object& body = s.body("Body", {0, c.restY + 0.5f, 0});
    body.getComponent<BoxCollider>()->setCenter(c.centre);
    std::map<std::string, Object*> objects{{"Ground", &ground}, {"Body", &body}};
    if (c.ballOnChild) {
        Object& ball = s.headless.create("Ball");
        ball.transform().setParent(&body.transform());
        ball.transform().setLocalPosition({2, 0, 0});
        ball.addComponent<SphereCollider>()->setRadius(0.5f);
        objects["Ball"] = &ball;
    }
    log(ground);
    s.seconds(2);
    EXPECT_NEAR(body.transform().position().y, c.restY, 0.03f);

    std::set<std::string> expectedTouching, touching;
    for (const Probe& p : c.probes) {
        SCOPED_TRACE(p.x);
        Object* expected = objects.at(p.object);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({p.x, 5, 0}, {0, -1, 0}, hit));
        EXPECT_EQ(hit.collider, expected->getComponent<Collider>());
        EXPECT_NEAR(hit.point.y, p.y, 0.02f);
        EXPECT_EQ(hit.rigidbody, expected == &ground ? nullptr : &rb(body));
        if (expected != &ground) expectedTouching.insert(p.object);
    }
    for (const Collision& hit : log(ground).collisions) {
        EXPECT_EQ(hit.rigidbody, &rb(body));
        EXPECT_EQ(hit.collider, hit.object->getComponent<Collider>());
        touching.insert(hit.object->name());
    }
    EXPECT_EQ(touching, expectedTouching);
}

INSTANTIATE_TEST_SUITE_P(Physics, BodyShapes, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (ch == ' ' || ch == '\'') ch = '_';
    return name;
});

TEST(BodyShapes, ABodyChangesShapeAsCollidersComeAndGo) {
    PhysicsScene s;
    s.ground();
    Object& body = s.body("Body", {0, 0.5f, 0});
    s.seconds(0.5);
    auto hitAt = [](float x) {
        RaycastHit hit;
        return Physics::raycast({x, 5, 0}, {0, -1, 0}, hit) ? &hit.collider->object() : nullptr;
    };

    Object& ball = s.headless.create("Ball");
    ball.transform().setParent(&body.transform());
    ball.transform().setLocalPosition({2, 0, 0});
    auto* sphere = ball.addComponent<SphereCollider>();
    sphere->setRadius(0.5f);
    s.seconds(0.5);
    EXPECT_EQ(hitAt(2), &ball);
    EXPECT_EQ(hitAt(0), &body);
    EXPECT_EQ(sphere->attachedRigidbody(), &rb(body));

    sphere->setEnabled(false);
    s.seconds(0.5);
    EXPECT_EQ(hitAt(2)->name(), "Ground");
    EXPECT_EQ(hitAt(0), &body);

    // Its one collider's shape rebuilt while the body wears it.
    body.getComponent<BoxCollider>()->setSize({1, 2, 1});
    s.seconds(1);
    EXPECT_NEAR(body.transform().position().y, 1.0f, 0.03f);
    EXPECT_EQ(hitAt(0), &body);
}

}  // namespace
