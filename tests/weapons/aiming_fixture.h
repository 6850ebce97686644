#pragma once
// The gameplay level as the game plays it, over every service, with the player
// kept out of harm: the sights, the sway, the pivot and the guns of the real
// player rig, and the named inputs a person presses.
#include <string_view>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/smooth_mouse_look.h"
#include "tests/support/game_world.h"
#include "weapons/ironsights.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

namespace weapons_test {

class AimingLevel {
public:
    AimingLevel();
    ~AimingLevel();

    void frame(int count = 1) { w.step(count); }
    void seconds(double s) { w.advance(s); }
    float now() const;
    // A named button of the bindings, held or released from the next frame.
    static void hold(std::string_view button, bool held);

    WeaponBehavior& weapon() const { return *sights->WeaponBehaviorComponent; }
    engine::Transform& gun() const { return weapon().transform(); }
    // Puts the player on the level's spawn point with the most open ground ahead, so a run is not
    // stopped by a wall or a truck.
    void standInTheOpen();
    // Where the gun sits in the camera's view: x right, y up, z ahead.
    engine::Vector3 gunInView() const;

    testing_support::GameWorld w;
    FPSPlayer* player = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    SmoothMouseLook* look = nullptr;
    Ironsights* sights = nullptr;
    PlayerWeapons* inventory = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace weapons_test
