// The end-of-level, pause, leave and message sequences of the level controller.
#include <optional>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/content/scenes.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads_break.h"
#include "game/game_controller.h"
#include "game/main_menu_controller.h"
#include "player/fps_player.h"
#include "platform/analytics/analytics.h"
#include "state/level_events.h"
#include "state/pref_store.h"

namespace {

// An asynchronous load reports 0.9 once the scene is read and only waits for activation.
constexpr float kLoadReadProgress = 0.9f;

// An unset reference is skipped, so a level lacking one of the panels still runs its sequences to
// the end.
void setActive(const engine::Ref<engine::Object>& object, bool active) {
    if (object) object->setActive(active);
}

void setVolume(float volume) { engine::AudioListener::setVolume(volume); }

}  // namespace

// The event is named before the counters move, so it carries the level just played. Only the
// newest level unlocks another: with 3 current and 3 unlocked both become 4, while a replay of 2
// changes neither.
void GameController::LevelCompleteSummer() {
    const int level = pref::read(pref::CurrentLevel);
    platform::analytics().customEvent("CompleteLevel" + std::to_string(level));
    if (level < pref::read(pref::UnlockedLevels)) return;
    pref::write(pref::UnlockedLevels, pref::read(pref::UnlockedLevels) + 1);
    pref::write(pref::CurrentLevel, pref::read(pref::CurrentLevel) + 1);
    engine::log::info("Completed Level If new level Unlockingg   ", pref::read(pref::CurrentLevel));
}

// The win notice runs on game time, 2.5 seconds in all. The rest runs with time stopped and so
// waits in real seconds. A way out can be taken during a wait, hence the repeated leaving_ tests.
// Time is still stopped when the panel comes up; the exits set it back to 1.
engine::Routine GameController::CompleteLevel() {
    // Two deaths within one bookkeeping delay both report the win; the level pays once.
    if (completionStarted_ || leaving_) co_return;
    // Set before the first wait, so a second start finds it already true.
    completionStarted_ = true;

    LevelCompleteSummer();
    co_await engine::waitSeconds(0.5f);
    if (leaving_) co_return;
    setActive(MissionCompletenotifcation, true);
    co_await engine::waitSeconds(2.0f);
    if (leaving_) co_return;
    setActive(MissionCompletenotifcation, false);
    setActive(LoadingScreen, true);
    engine::Time::setTimeScale(0);
    co_await engine::waitRealSeconds(0.5f);
    if (leaving_) co_return;
    setVolume(0);
    completeAds();
    co_await engine::waitRealSeconds(1.5f);
    co_await engine::waitRealSeconds(1.0f);
    if (leaving_) co_return;
    if (std::optional<pref::IntKey> levelKey = pref::levelNoKey(MainMenuController::ModeNo)) {
        // The stored level number counts from 1 and the table from 0: level 1 reads entry 0, and a
        // stored 0 gives -1, which the range test refuses.
        const int row = pref::read(*levelKey) - 1;
        // A level past the reward table is a content error: the panel still comes up, unpaid.
        if (row >= 0 && row < static_cast<int>(Reward.size())) {
            const int reward = Reward[static_cast<std::size_t>(row)];
            if (RewardsText) RewardsText->setText(std::to_string(reward));
            pref::write(pref::TotalCoins, pref::read(pref::TotalCoins) + reward);
            level_events::record("level: complete, ", reward, " coins paid, ", pref::read(pref::TotalCoins), " in all");
        }
    }
    setActive(LoadingScreen, false);
    setActive(CompletePannel, true);
}

// Time stops at once here, so all three waits, 3 seconds together, must be real-time ones.
engine::Routine GameController::FailedLevel() {
    if (leaving_) co_return;
    level_events::record("level: failed");
    engine::Time::setTimeScale(0);
    setActive(LoadingScreen, true);
    co_await engine::waitRealSeconds(0.5f);
    if (leaving_) co_return;
    completeAds();
    setVolume(0);
    co_await engine::waitRealSeconds(1.5f);
    co_await engine::waitRealSeconds(1.0f);
    if (leaving_) co_return;
    setActive(LoadingScreen, false);
    setActive(Player_Obj, false);
    setActive(FailedPannel, true);
}

// Stopping time is left to ShowAds, which also lays the loading screen over the level until its
// break ends.
void GameController::OnPause() {
    setVolume(0);
    startRoutine(ShowAds());
    setActive(PausePannel, true);
}

// Leaves time stopped when it ends; OnResume or a way out of the level starts it again.
engine::Routine GameController::ShowAds() {
    engine::Time::setTimeScale(0);
    setActive(LoadingScreen, true);
    co_await engine::waitRealSeconds(0.5f);
    completeAds();
    co_await engine::waitRealSeconds(1.5f);
    co_await engine::waitRealSeconds(1.0f);
    setActive(LoadingScreen, false);
}

bool GameController::panelShown() const {
    // The list holds pointers to the members, so no reference is copied. A panel under a
    // switched-off parent does not count as shown.
    for (const auto* panel : {&PausePannel, &CompletePannel, &FailedPannel, &LoadingScreen, &dialogPanel})
        if (*panel && (*panel)->activeInHierarchy()) return true;
    return false;
}

// Undoes OnPause, and also clears the player's own paused flag, which OnPause does not set.
void GameController::OnResume() {
    if (FPSPlayer* player = FPSPlayer::Instance_.get().get()) player->paused = false;
    setVolume(1);
    engine::Time::setTimeScale(1);
    setActive(PausePannel, false);
}

void GameController::OnMainMenu() {
    // Set before time runs again, so an end sequence still waiting stops at its next test instead
    // of raising its panel.
    leaving_ = true;
    startRoutine(ShowAds2("MainMenu"));
    setActive(LoadingScreen, true);
    // ShowAds2 waits in game time and would never get past its first wait at a time scale of 0.
    engine::Time::setTimeScale(1);
    MainMenuController::ModeNo = 0;
}

void GameController::OnRestart() {
    leaving_ = true;
    setActive(LoadingScreen, true);
    engine::Time::setTimeScale(1);
    startRoutine(ShowAds2("GamePlay"));
}

void GameController::OnNext() {
    leaving_ = true;
    engine::Time::setTimeScale(1);
    // A first win has already moved CurrentLevel up to UnlockedLevels, so nothing is added here.
    // After a replay of level 2 with 4 unlocked, this moves on to 3.
    if (pref::read(pref::CurrentLevel) < pref::read(pref::UnlockedLevels)) {
        pref::write(pref::CurrentLevel, pref::read(pref::CurrentLevel) + 1);
        engine::log::info("Completed Level Next    ", pref::read(pref::CurrentLevel));
    }
    startRoutine(ShowAds2("GamePlay"));
    setActive(LoadingScreen, true);
    pref::write(pref::Action, pref::ActionNext);
    engine::Time::setTimeScale(1);
}

// The name is taken by value because it must outlive the waits; it is handed on to LoadingFun
// after 2.5 game seconds.
engine::Routine GameController::ShowAds2(std::string scenename) {
    setActive(LoadingScreen, true);
    co_await engine::waitSeconds(0.5f);
    completeAds();
    co_await engine::waitSeconds(2.0f);
    startRoutine(LoadingFun(std::move(scenename)));
}

engine::Routine GameController::LoadingFun(std::string SceneName) {
    engine::AsyncLoad load = engine::loadSceneAsync(std::move(SceneName));
    while (!load.isDone()) {
        // Scaled so the bar is full when reading ends: 0.45 shows as half, and the clamp holds a
        // final 1.0, which would give 1.11, at full.
        if (LoadingFill) LoadingFill->setFillAmount(engine::mathf::clamp01(load.progress() / kLoadReadProgress));
        co_await engine::nextFrame();
    }
}

// The wait is in game time, so a message on screen when time stops stays up until time runs again.
// Without a panel the callback still runs after the same delay.
engine::Routine GameController::ShowDialogue(std::string msg, std::function<void()> func) {
    if (dialogPanel) {
        dialogPanel->setActive(true);
        if (engine::Text* text = dialogPanel->getComponentInChildren<engine::Text>(true)) text->setText(msg);
    }
    co_await engine::waitSeconds(2.0f);
    setActive(dialogPanel, false);
    // An empty function would throw when called, and the default argument is empty.
    if (func) func();
}
