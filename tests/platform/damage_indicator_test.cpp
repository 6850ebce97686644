// The damage indicator: the bearing toward an attacker relative to where the view
// faces, and the HUD markers that sit on a circle at that bearing and fade out.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "platform/damage_indicator/attacker_bearing.h"
#include "platform/damage_indicator/damage_indicator_hud.h"
#include "tests/support/headless_world.h"

namespace {

using engine::Vector3;

// Runs a table of views and attackers. The view stays at the origin, so the attacker's position is
// also the direction to it; bearings are in degrees, positive to the right.
TEST(AttackerBearing, AheadLeftRightAndBehindAtAnyHeadingAndPitch) {
    testing_support::HeadlessWorld headless;
    engine::Object& view = headless.create("View");
    struct Case {
        Vector3 viewEuler;
        Vector3 attacker;
        float bearing;
    };
    // For example, a view with yaw 90 faces +x, so an attacker at +z is on its left and gives -90.
    // Height does not count: {0, 50, 10} is still straight ahead at 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 10}, 0},     {{0, 0, 0}, {-10, 0, 0}, -90}, {{0, 0, 0}, {10, 0, 0}, 90},
        {{0, 0, 0}, {0, 0, -10}, 180},  {{0, 0, 0}, {10, 0, 10}, 45},  {{0, 0, 0}, {0, 50, 10}, 0},
        {{0, 90, 0}, {10, 0, 0}, 0},    {{0, 90, 0}, {0, 0, 10}, -90}, {{0, 90, 0}, {0, 0, -10}, 90},
        {{0, 180, 0}, {0, 0, 10}, 180}, {{40, 0, 0}, {10, 0, 0}, 90},  {{-30, 0, 0}, {0, 0, -10}, 180},
        {{90, 0, 0}, {0, 0, 10}, 0},  // looking straight down: the top of the view counts as ahead
    };
    // One view object serves all the cases, so both position and rotation are set again on each
    // pass.
    for (const Case& c : cases) {
        view.transform().setPosition({0, 0, 0});
        view.transform().setEulerAngles(c.viewEuler);
        const float bearing = platform::attackerBearing(view.transform(), c.attacker);
        // A plain difference with no wrap-around: directly behind has to come out as +180, since
        // -180 would be 360 away.
        EXPECT_NEAR(bearing, c.bearing, 0.01f) << "view " << c.viewEuler.x << "," << c.viewEuler.y << " attacker "
                                               << c.attacker.x << "," << c.attacker.y << "," << c.attacker.z;
    }
}

// A HUD with a 200 unit circle and a one second fade. The camera has no position of its own in the
// scene, the rifleman stands 10 ahead along +z and the gunner 10 to the right along +x.
class IndicatorHud : public ::testing::Test {
protected:
    IndicatorHud() {
        const auto errors = headless.loadSceneJson(R"({"objects": [
            {"id": "camera", "name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
                {"name": "Indicator", "components": [{"type": "RectTransform"},
                    {"type": "DamageIndicatorHud", "radius": 200, "showSeconds": 1, "markerColor": [1, 0, 0, 0.8]}]}]},
            {"name": "Rifleman", "position": [0, 0, 10]},
            {"name": "Gunner", "position": [10, 0, 0]}]})");
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        headless.step();
        hud = headless.find("Indicator")->getComponent<platform::DamageIndicatorHud>();
    }

    // Markers are indexed in the order their attackers were first shown, so the tests can address
    // them by number.
    engine::Vector2 markerPosition(std::size_t i) const { return hud->markers()[i].rect->anchoredPosition; }

    // Declared before the renderer and the UI, which are built from its world and must be
    // destroyed before it. The constructor body loads the scene after all three exist.
    testing_support::HeadlessWorld headless;
    engine::Renderer renderer{headless.world(), engine::RenderBackend::Null};
    engine::UiSystem ui{headless.world()};
    platform::DamageIndicatorHud* hud = nullptr;
};

TEST_F(IndicatorHud, InstallsItselfWhileEnabled) {
    EXPECT_EQ(platform::damageIndicator(), hud);
    hud->setEnabled(false);
    EXPECT_EQ(platform::damageIndicator(), nullptr);
    hud->setEnabled(true);
    EXPECT_EQ(platform::damageIndicator(), hud);
}

TEST_F(IndicatorHud, OneMarkerPerAttackerFollowsItAndFadesOut) {
    engine::Object& rifleman = *headless.find("Rifleman");
    engine::Object& gunner = *headless.find("Gunner");
    hud->showToward(rifleman);
    hud->showToward(gunner);
    hud->showToward(rifleman);  // a repeat hit restarts the same marker
    // Fatal because the lines below index both markers. No frame has run since showToward, so the
    // call itself must place them.
    ASSERT_EQ(hud->markers().size(), 2u);
    EXPECT_NEAR(markerPosition(0).x, 0, 0.01f);
    EXPECT_NEAR(markerPosition(0).y, 200, 0.01f);  // ahead: top of the circle
    EXPECT_NEAR(markerPosition(1).x, 200, 0.01f);  // right
    EXPECT_NEAR(markerPosition(1).y, 0, 0.01f);

    // The bearing is worked out again as frames run: the rifleman is now at 180 degrees, which is
    // (0, -200) on the circle.
    rifleman.transform().setPosition({0, 0, -10});
    headless.step();
    EXPECT_NEAR(markerPosition(0).y, -200, 0.01f);  // it walked behind the player
    const float earlyAlpha = hud->markers()[0].image->color.a;
    EXPECT_LT(earlyAlpha, 0.8f);
    EXPECT_GT(earlyAlpha, 0.7f);

    // Half of the one second fade leaves half of the 0.8 alpha, 0.4; the tolerance takes in the
    // single frame stepped earlier.
    headless.world().destroy(gunner);
    headless.advance(0.5);
    EXPECT_NEAR(markerPosition(1).x, 200, 0.01f);  // a gone attacker keeps its last place
    EXPECT_NEAR(hud->markers()[0].image->color.a, 0.4f, 0.03f);
    // Together with the 0.5 before, this passes the full second, so both markers are spent. They
    // stay in the list with their objects switched off.
    headless.advance(0.6);
    for (const auto& marker : hud->markers()) {
        EXPECT_FALSE(marker.live);
        EXPECT_FALSE(marker.image->object().activeSelf());
    }

    hud->showToward(rifleman);  // a spent marker is reused
    EXPECT_EQ(hud->markers().size(), 2u);
    EXPECT_TRUE(hud->markers()[0].image->object().activeSelf());
}

}  // namespace
