// The use action's tap rule and messages, the pickup icon on the crosshair, and
// the zoom state's press and release edges.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "tests/player/player_fixture.h"

namespace {

// Records the use messages its object receives.
class UseWitness : public engine::Component {
public:
    static void describe(engine::TypeBuilder<UseWitness>& t) {
        // Registers the two methods under the names the player's messages use, so a message sent
        // by name finds them.
        t.operation("PickUpItem", &UseWitness::PickUpItem).operation("ActivateObject", &UseWitness::ActivateObject);
    }
    void PickUpItem(engine::Object* user) { pickedUpBy.push_back(user); }
    void ActivateObject() { ++activations; }
    std::vector<engine::Object*> pickedUpBy;
    int activations = 0;
};
// The rack and crate JSON name this type as a string, which needs the registration.
ENGINE_REGISTER_COMPONENT(UseWitness);

// A crate one and a half metres ahead of the camera, inside a rack that also listens.
constexpr const char* kCrate = R"({"name": "Rack", "components": [{"type": "UseWitness"}], "children": [
    {"name": "Crate", "tag": "Usable", "position": [0, 1.6, 1.5],
     "components": [{"type": "BoxCollider"}, {"type": "UseWitness"}]}]})";

// Loads the crate scene before each test, with nothing added to the player's settings. The crate
// stays in place after a pickup, since its witness only records the call, so one scene serves
// several presses.
class UseAction : public player_test::PlayerFixture {
protected:
    void SetUp() override { load("", kCrate); }
    UseWitness& crate() { return component<UseWitness>("Crate"); }
    UseWitness& rack() { return component<UseWitness>("Rack"); }
};

TEST_F(UseAction, AShortTapPicksUpOnTheFrameAfterTheReleaseAndALongOneDoesNot) {
    struct Case {
        double hold;
        bool pickedUp;
    };
    // The longest hold that still counts as a tap lies somewhere between 0.2 and 0.5 s.
    for (const Case c : {Case{0.5, false}, Case{0.2, true}}) {
        SCOPED_TRACE(c.hold);
        // Both cases share one scene and the witness keeps its list, so each case compares with
        // the count it started from.
        const std::size_t before = crate().pickedUpBy.size();
        press("Use", c.hold);
        EXPECT_EQ(crate().pickedUpBy.size(), before);  // the release frame itself does nothing yet
        frame();
        EXPECT_EQ(crate().pickedUpBy.size(), before + (c.pickedUp ? 1 : 0));
        // Half a second more shows that one tap gives one pickup, neither repeated nor merely
        // delayed.
        frame(30);
        EXPECT_EQ(crate().pickedUpBy.size(), before + (c.pickedUp ? 1 : 0));
    }
}

TEST_F(UseAction, PickingUpSendsBothMessagesUpThroughTheParentsWithThePlayerAsUser) {
    press("Use", 0.1);
    frame();
    ASSERT_EQ(crate().pickedUpBy.size(), 1u);
    EXPECT_EQ(crate().pickedUpBy.front(), &object("Player"));
    EXPECT_EQ(crate().activations, 1);
    // The rack is only the crate's parent and is not aimed at; its single call shows that the
    // message climbs the hierarchy and reaches each level once.
    ASSERT_EQ(rack().pickedUpBy.size(), 1u);
    EXPECT_EQ(rack().pickedUpBy.front(), &object("Player"));
    EXPECT_EQ(rack().activations, 1);
    // The press is used up: its time is reset and the target dropped, so later frames have nothing
    // left to act on.
    EXPECT_FLOAT_EQ(player->usePressTime, -8);
    EXPECT_FALSE(player->objToPickup);
}

TEST_F(UseAction, TheCrosshairShowsThePickupIconWhileAUsableObjectIsInReach) {
    // The icon follows what the player finds ahead during a frame, so one has to run before the
    // check.
    frame();
    auto& crosshair = component<engine::Image>("Crosshair");
    EXPECT_TRUE(player->crosshairTextureState);
    EXPECT_EQ(crosshair.sprite, "ui/hand.png");
    EXPECT_FLOAT_EQ(crosshair.color.a, 0.95f);

    // The crate lies along +z; a yaw of 90 degrees turns the view to +x and leaves it out of
    // sight.
    object("Main Camera").transform().setLocalEulerAngles({0, 90, 0});  // look away
    frame();
    EXPECT_FALSE(player->crosshairTextureState);
    EXPECT_EQ(crosshair.sprite, "ui/aim.png");
    EXPECT_FLOAT_EQ(crosshair.color.a, 0.6f);
}

TEST_F(UseAction, OutOfReachNothingIsPickedUp) {
    // In the scene as loaded the near face is 1 m away, so the reach has to end between 1 and 2.2
    // m.
    object("Crate").transform().setPosition({0, 1.6f, 2.7f});  // its near face 2.2 m away
    press("Use", 0.1);
    frame(2);
    EXPECT_TRUE(crate().pickedUpBy.empty());
    EXPECT_FALSE(player->crosshairTextureState);
}

class Zoom : public player_test::PlayerFixture {};

// The default delay of 0.4 s: a tap toggles, a longer hold ends with its release.
TEST_F(Zoom, ATapTogglesAndALongHoldEndsWithTheRelease) {
    load();
    struct Case {
        double hold;
        bool zoomedWhileHeld, zoomedAfter;
    };
    // The cases run in one scene and each starts from the zoom the last one left. The first tap
    // turns it on, the second turns it off at the press, the 0.5 s hold outlasts the delay and
    // ends on release, and the last tap turns it on again.
    const Case cases[] = {{0.3, true, true}, {0.3, false, false}, {0.5, true, false}, {0.2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        engine::Input::setVirtualButton("Zoom", true);
        headless.advance(c.hold);
        EXPECT_EQ(player->zoomed, c.zoomedWhileHeld);
        engine::Input::setVirtualButton("Zoom", false);
        frame(2);
        EXPECT_EQ(player->zoomed, c.zoomedAfter);
    }
}

TEST_F(Zoom, EndingTheZoomNotesItsTime) {
    load();
    // 0.6 s is longer than the 0.4 s delay, so the release ends the zoom. press() has already run
    // the release frame, so the noted time must equal the current one.
    press("Zoom", 0.6);
    EXPECT_FALSE(player->zoomed);
    EXPECT_TRUE(player->zoomBtnState);
    EXPECT_NEAR(player->zoomStopTime, engine::Time::time(), 1e-4f);
}

TEST_F(Zoom, ALongerDelayKeepsTheZoomThroughLongHolds) {
    load();
    player->zoomDelay = 999;  // the toggle mode
    // Two seconds is far below the delay, so each hold counts as a tap: the first leaves the zoom
    // on and the second turns it off.
    press("Zoom", 2);
    frame();
    EXPECT_TRUE(player->zoomed);
    press("Zoom", 2);
    frame();
    EXPECT_FALSE(player->zoomed);
}

}  // namespace
