// Which body the player's camera draws: the legs in first person, the whole
// character in third person, with the legs held back for a moment after the view
// returns; the hidden character still casts its shadow.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "tests/player/body_fixture.h"
#include "tests/player/camera_fixture.h"

namespace camera_test {
namespace {

using body_test::Body;

// One press and one release, a frame each, so the camera sees a single toggle. Callers look at the
// state two frames after the press began.
void pressToggle(CameraRig& rig) {
    engine::Input::setVirtualButton("Toggle Camera", true);
    rig.frame();
    engine::Input::setVirtualButton("Toggle Camera", false);
    rig.frame();
}

// Everything of a part drawn, or nothing of it.
void expectShown(const Body& body, const engine::Object& part, bool shown, const char* when) {
    const int all = static_cast<int>(body.renderers(part).size());
    // Without this a part with no renderers would pass as both shown and hidden. Being fatal, it
    // leaves only this helper, not the calling test.
    ASSERT_GT(all, 0) << part.name();
    EXPECT_EQ(body.drawn(part), shown ? all : 0) << part.name() << " " << when;
}

TEST(BodyView, TheCameraDrawsTheLegsInFirstPersonAndTheCharacterInThirdPerson) {
    CameraRig rig(RigOptions().objects(body_test::kBodyObject));
    Body body(rig.world);
    rig.frame(30);
    expectShown(body, *body.legs, true, "in first person");
    expectShown(body, *body.model, false, "in first person");
    // The model has to be hidden by its layer, not by switching its renderers off, because a
    // disabled renderer would cast no shadow either.
    for (const engine::MeshRenderer* r : body.renderers(*body.model))
        EXPECT_TRUE(r->enabled() && r->castShadows()) << r->object().name() << ": the hidden body keeps its shadow";
    for (const engine::MeshRenderer* r : body.renderers(*body.legs))
        EXPECT_FALSE(r->castShadows()) << r->object().name() << ": the character's legs throw the shadow already";

    pressToggle(rig);
    ASSERT_TRUE(rig.camera->thirdPersonActive);
    expectShown(body, *body.legs, false, "in third person");
    expectShown(body, *body.model, true, "in third person");
    EXPECT_TRUE(body.character->thirdPersonShown);

    rig.frame(60);
    pressToggle(rig);
    // The second press only starts the glide: third person stays active until the camera arrives,
    // and the model must be drawn until then.
    ASSERT_TRUE(rig.camera->tpSwitching);
    ASSERT_TRUE(rig.camera->thirdPersonActive);
    expectShown(body, *body.model, true, "while the camera glides back");
    float switched = -1;
    // Stops on the frame in which the view flips, so `switched` holds that frame's time. The cap
    // of 120 frames keeps a camera that never returns from hanging the test.
    for (int i = 0; i < 120 && rig.camera->thirdPersonActive; ++i) {
        rig.frame();
        switched = engine::Time::time();
    }
    ASSERT_FALSE(rig.camera->thirdPersonActive);
    EXPECT_NEAR(body.character->tpswitchTime, switched, 1e-4f) << "the camera stamps the return";
    expectShown(body, *body.model, false, "back in first person");
    expectShown(body, *body.legs, false, "right after the return");

    // The two waits bracket the delay by 0.05 seconds on each side. A wait can overrun its mark by
    // up to a frame, so the margin has to stay longer than one frame.
    const float delay = body.character->legsShowDelay;
    while (engine::Time::time() - switched < delay - 0.05f) rig.frame();
    expectShown(body, *body.legs, false, "just before the delay ends");
    while (engine::Time::time() - switched < delay + 0.05f) rig.frame();
    expectShown(body, *body.legs, true, "once the delay has passed");
}

TEST(BodyView, TheCameraLinkIsTheBodyInTheScene) {
    CameraRig rig(RigOptions().objects(body_test::kBodyObject));
    Body body(rig.world);
    // The links must lead to the objects living in this scene, in both directions between camera
    // and body, and from the body to the player.
    EXPECT_EQ(rig.camera->PlayerCharacterComponent.get(), body.character);
    EXPECT_EQ(body.character->CameraControlComponent.get(), rig.camera);
    EXPECT_EQ(body.character->playerObj.get(), &rig.player->object());
}

}  // namespace
}  // namespace camera_test
