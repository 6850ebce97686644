#include "tests/weapons/aiming_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace weapons_test {

namespace {
constexpr std::string_view kButtons[] = {
    "Fire", "Zoom", "Sprint", "Forward", "Select Weapon 1", "Toggle Deadzone Aiming"};
}

AimingLevel::AimingLevel() {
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

engine::Vector3 AimingLevel::gunInView() const { return camera->transform().inverseTransformPoint(gun().position()); }

}  // namespace weapons_test
