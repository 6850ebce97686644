/*
 * Loads the GamePlay scene into a full game world and gathers the player's components, so that
 * tests can press named buttons and read the result. Buttons are set through static input calls
 * and not on the level object, so the destructor lets go of them.
 */
#include "tests/weapons/aiming_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/game_controller.h"

namespace weapons_test {

namespace {
// The buttons released by the destructor. A test that holds any other has to release it itself or
// add it here.
constexpr std::string_view kButtons[] = {
    "Fire", "Zoom", "Sprint", "Forward", "Select Weapon 1", "Toggle Deadzone Aiming"};
}

AimingLevel::AimingLevel() {
    // Throws because gtest's ASSERT macros cannot be used in a constructor; without a scene or
    // player the pointers below would be useless.
    if (!w.loadScene("GamePlay")) throw std::runtime_error("no GamePlay scene");
    w.step(1);
    player = FPSPlayer::Instance_.get().get();
    if (!player) throw std::runtime_error("GamePlay has no player");
    player->invulnerable = true;
    walker = player->FPSWalkerComponent.get();
    look = player->MouseLookComponent.get();
    sights = player->object().getComponent<Ironsights>();
    inventory = player->PlayerWeaponsComponent.get();
    camera = player->MainCamera_.get();
}

AimingLevel::~AimingLevel() {
    for (std::string_view button : kButtons) hold(button, false);
}

float AimingLevel::now() const { return engine::Time::time(); }

void AimingLevel::hold(std::string_view button, bool held) { engine::Input::setVirtualButton(button, held); }

void AimingLevel::standInTheOpen() {
    const engine::Vector3 ahead = player->transform().forward();
    engine::Vector3 best = player->transform().position();
    // Starts below any real distance, so the first spawn point is taken even with a wall right in
    // front. Later ones must be strictly better, so among several with the full 40 clear the first
    // stays.
    float bestReach = -1;
    for (const auto& spawn : GameController::Instance_.get()->PlayerSpawner) {
        if (!spawn) continue;
        const engine::Vector3 knee = spawn->transform().position() + engine::Vector3{0, 0.5f, 0};
        engine::RaycastHit hit;
        const float reach =
            engine::Physics::raycast(knee, ahead, hit, 40, ~0, engine::QueryTriggers::Ignore) ? hit.distance : 40;
        if (reach > bestReach) {
            bestReach = reach;
            best = spawn->transform().position() + engine::Vector3{0, 1, 0};
        }
    }
    player->transform().setPosition(best);
    seconds(0.5);  // the body settles on the ground
}

engine::Vector3 AimingLevel::gunInView() const { return camera->transform().inverseTransformPoint(gun().position()); }

}  // namespace weapons_test
