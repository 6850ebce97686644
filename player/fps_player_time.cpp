// The time scale during play: the in-game menu, pause and bullet time, with the
// physics step kept in proportion so physics slows with the game.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/game_controller.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/level_load_fade.h"
#include "player/main_menu.h"

using engine::Time;

namespace {
// Time-scale change per second of scaled time while easing into or out of bullet time.
constexpr float kBulletTimeEaseRate = 3;
// Close enough to normal speed to snap back exactly.
constexpr float kNormalSpeedSnap = 0.05f;
constexpr float kBulletTimeCheckInterval = 0.1f;
constexpr float kRestartFade = 1.2f;
}  // namespace

// The menu component's own enabled flag is the menu being shown.
void FPSPlayer::updateMenu(const InputControl& input) {
    if (!input.menuPress || !MainMenuComponent || !MainMenuComponent->useMainMenu) return;
    const bool open = !MainMenuComponent->enabled();
    MainMenuComponent->setEnabled(open);
    if (!open) paused = false;
    menuDisplayed = !menuDisplayed;
    if (Time::timeScale() > 0) {
        if (!paused) menuTime = Time::timeScale();
        Time::setTimeScale(0);
    } else if (!paused) {
        Time::setTimeScale(menuTime);
    }
}

void FPSPlayer::updatePause(const InputControl& input) {
    if (!input.pausePress || !pauseHidesCursor) return;
    // In a level the pause input works the level's pause panel as its on-screen button does, so a
    // game that stands still always shows why and how to go on.
    if (GameController* level = GameController::Instance_.get().get(); level && level->PausePannel) {
        if (level->PausePannel->activeInHierarchy()) {
            level->OnResume();
        } else if (Time::timeScale() > 0 && !level->panelShown()) {
            paused = true;
            pauseTime = Time::timeScale();
            level->OnPause();
        }
        return;
    }
    if (Time::timeScale() > 0) {
        paused = true;
        pauseTime = Time::timeScale();
        Time::setTimeScale(0);
    } else {
        paused = false;
        Time::setTimeScale(pauseTime);
    }
}

void FPSPlayer::updateBulletTime(const InputControl& input) {
    if (input.bulletTimePress) {
        bulletTimeActive = !bulletTimeActive;
        if (FPSWalkerComponent) FPSWalkerComponent->moveSpeedMult = bulletTimeActive ? std::max(sloMoMoveSpeed, 1.0f) : 1;
    }

    const float scale = Time::timeScale();
    for (const auto& source : {otherfx, hitmarkfx})
        if (source) source->setPitch(scale);

    if (scale <= 0 || restarting) return;
    Time::setFixedDeltaTime(initialFixedTime * scale);
    const float maxStep = kBulletTimeEaseRate * Time::deltaTime();
    if (bulletTimeActive) {
        if (!bullettimefxstate) {
            playOnce(otherfx, enterBulletTimeFx);
            bullettimefxstate = true;
        }
        Time::setTimeScale(engine::mathf::moveTowards(scale, bulletTimeSpeed, maxStep));
        return;
    }
    if (bullettimefxstate) {
        playOnce(otherfx, exitBulletTimeFx);
        if (FPSWalkerComponent) FPSWalkerComponent->moveSpeedMult = 1;
        bullettimefxstate = false;
    }
    if (1 - std::fabs(scale) > kNormalSpeedSnap)
        Time::setTimeScale(engine::mathf::moveTowards(scale, 1, maxStep));
    else
        Time::setTimeScale(1);
}

engine::Routine FPSPlayer::ActivateBulletTime(float duration) {
    if (bulletTimeActive) co_return;
    bulletTimeActive = true;
    const float start = Time::time();
    do {
        co_await engine::waitSeconds(kBulletTimeCheckInterval);
    } while (Time::time() <= start + duration);
    bulletTimeActive = false;
}

void FPSPlayer::RestartMap() {
    Time::setTimeScale(1);
    if (levelLoadFadeRef) {
        levelLoadFadeRef->stopAllRoutines();
        levelLoadFadeRef->FadeAndLoadLevel(engine::Color::black(), kRestartFade, false);
    }
    restarting = true;
    stopMovement();
}
