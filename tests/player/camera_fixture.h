#pragma once
// A player with the camera rig the levels use: the head carries the look, the
// main camera under it carries the camera control, the animated-offset holder
// and an Animator with the camera's controller of content/animation. The movement
// component is switched off unless asked for, so a test sets its outputs itself.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "player/cam_and_weap_anims.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/smooth_mouse_look.h"
#include "weapons/ironsights.h"
#include "tests/support/game_world.h"

namespace camera_test {

// Text spliced into the scene: fields of the look, the camera control, the player and its movement, and
// more objects.
struct RigOptions {
    std::string lookFields, cameraFields, playerFields, walkerFields, extraObjects;
    bool withAim = false;     // the sights on the player
    bool liveWalker = false;  // a physical player on the ground, moved by its movement component

    RigOptions& look(std::string fields) { return lookFields = std::move(fields), *this; }
    RigOptions& camera(std::string fields) { return cameraFields = std::move(fields), *this; }
    RigOptions& player(std::string fields) { return playerFields = std::move(fields), *this; }
    RigOptions& walker(std::string fields) { return walkerFields = std::move(fields), *this; }
    RigOptions& objects(std::string text) { return extraObjects = std::move(text), *this; }
    RigOptions& aiming() { return withAim = true, *this; }
    RigOptions& walking() { return liveWalker = true, *this; }
};

class CameraRig {
public:
    // `beforeLoad` runs in the new world before the scene is built (to store preferences, say).
    explicit CameraRig(const RigOptions& options = {}, const std::function<void()>& beforeLoad = {});

    void frame(int count = 1) { world.step(count); }
    float now() const;

    testing_support::GameWorld world;
    FPSPlayer* player = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    SmoothMouseLook* look = nullptr;
    CameraControl* camera = nullptr;
    CamAndWeapAnims* anims = nullptr;
    engine::Animator* animator = nullptr;
    Ironsights* aim = nullptr;
    engine::Transform* playerTransform = nullptr;
    engine::Transform* head = nullptr;
    engine::Transform* view = nullptr;
};

}  // namespace camera_test
