// The third-person body's share of the weapon in hand: the kind of weapon its arms hold
// and their pose, every frame, and the moves the weapon's actions start on it.
#include "engine/animation/animator.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/player_character.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

namespace {

BodyArmsState armsState(const WeaponBehavior& w) {
    if (w.reloading()) return BodyArmsState::Reloading;
    const bool switching = w.PlayerWeaponsComponent && w.PlayerWeaponsComponent->switching;
    if (w.sprintAnimState || w.hideAnimState || switching) return BodyArmsState::Lowered;
    if (w.fireOnReleaseState) return BodyArmsState::Drawing;
    if (w.isGun() && w.FPSPlayerComponent && w.FPSPlayerComponent->zoomed) return BodyArmsState::Aiming;
    return BodyArmsState::Ready;
}

}  // namespace

void WeaponBehavior::updateBodyPose() {
    PlayerCharacter* body = PlayerCharacterComponent.get();
    if (!body) return;
    body->weaponType = static_cast<BodyWeaponType>(tpWeaponAnimType);
    body->armsState = unarmed ? BodyArmsState::Ready : armsState(*this);
}

void WeaponBehavior::setBodyTrigger(engine::Animator* body, engine::Name trigger) {
    if (body && body->controller() && body->isActiveAndEnabled()) body->setTrigger(trigger);
}

void WeaponBehavior::setBodyTrigger(engine::Name trigger) const { setBodyTrigger(PlayerModelAnim.get(), trigger); }

bool WeaponBehavior::proneBody() const { return FPSWalkerComponent && FPSWalkerComponent->prone; }
