/*
 * Drives waves in a loop of delayed calls. The start schedules StartWave, which sets the live
 * count and spawns the soldiers; each reported death lowers that count through CheckEnemiesStatus.
 * The last one pays the bonus, starts the loading break and schedules the next StartWave. enemies
 * is what is left of the running wave, while totalEnemies is the size of a whole one.
 */
#include "game/my_wave_manager.h"

#include <algorithm>
#include <string>

#include "engine/content/template_store.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "game/ads_break.h"
#include "game/game_controller.h"
#include "npc/level_soldier.h"
#include "platform/analytics/analytics.h"
#include "state/level_events.h"
#include "state/pref_store.h"

namespace {

// Waves draw from the first two enemy templates only.
constexpr std::size_t kWaveTemplates = 2;
// Shared by the registration in describe and the invoke calls, so the two names cannot drift
// apart.
const engine::Name kStartWave("StartWave");

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

void setLoadingScreen(bool active) {
    if (GameController* level = GameController::Instance_.get().get())
        if (level->LoadingScreen) level->LoadingScreen->setActive(active);
}

// The level controller hosts its own message routine, so the routine never outlives the panel it drives.
void showMessage(const std::string& message) {
    if (GameController* level = GameController::Instance_.get().get())
        level->startRoutine(level->ShowDialogue(message));
}

}  // namespace

void MyWaveManager::describe(engine::TypeBuilder<MyWaveManager>& t) {
    t.field("SpawnerNodes", &MyWaveManager::SpawnerNodes)
        .field("EnemyPrefab", &MyWaveManager::EnemyPrefab)
        .field("TotalEnemyText", &MyWaveManager::TotalEnemyText)
        .field("KillCountEnemyText", &MyWaveManager::KillCountEnemyText)
        .field("enemies", &MyWaveManager::enemies)
        .field("totalEnemies", &MyWaveManager::totalEnemies)
        .field("waveNumber", &MyWaveManager::waveNumber)
        .operation(kStartWave, &MyWaveManager::StartWave)
        .operation("CheckEnemiesStatus", &MyWaveManager::CheckEnemiesStatus)
        .routine("WaveLoading", &MyWaveManager::WaveLoading);
}

void MyWaveManager::onStart() {
    Instance = this;
    // Spawners filled in by content are dropped in favour of the tagged objects found in the
    // world.
    SpawnerNodes.clear();
    for (engine::Object* o : engine::World::current().findAllWithTag("enemyspawner")) SpawnerNodes.emplace_back(o);
    invoke(kStartWave, kFirstWaveDelay);
    // The configured enemies value becomes the size of the first wave; StartWave copies it back.
    totalEnemies = enemies;
    setText(KillCountEnemyText, "0");
    setText(TotalEnemyText, "/ 0");
}

void MyWaveManager::StartWave() {
    ++waveNumber;
    showMessage("Wave Number " + std::to_string(waveNumber));
    platform::analytics().customEvent("Wave" + std::to_string(waveNumber));
    enemies = totalEnemies;
    level_events::record("wave ", waveNumber, ": ", enemies, " soldiers");
    setText(TotalEnemyText, "/ " + std::to_string(totalEnemies));
    if (TotalEnemyText)
        if (engine::Transform* counter = TotalEnemyText->transform().parent()) counter->object().setActive(true);

    // Five templates give 2, one gives 1, and none gives 0, which ends the loop below before
    // anything is drawn.
    const int templates = static_cast<int>(std::min(EnemyPrefab.size(), kWaveTemplates));
    for (int i = 0; i < enemies; ++i) {
        if (SpawnerNodes.empty() || templates == 0) break;
        const engine::Ref<engine::Object>& spawner =
            SpawnerNodes[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(SpawnerNodes.size())))];
        const engine::TemplateRef& enemy = EnemyPrefab[static_cast<std::size_t>(engine::Random::range(0, templates))];
        if (spawner && enemy) level_soldier::spawn(enemy, spawner->transform().position(), transform().rotation());
    }
}

void MyWaveManager::CheckEnemiesStatus() {
    // A death reported while no wave is running (between waves) must not end the same wave twice.
    if (enemies <= 0) return;
    --enemies;
    // Must come before totalEnemies grows: the last death of a wave of 3 shows 3 - 0 = 3, where
    // the grown total would show 4.
    setText(KillCountEnemyText, std::to_string(totalEnemies - enemies));
    if (enemies > 0) return;

    ++totalEnemies;
    showMessage("Wave " + std::to_string(waveNumber) + " Ended");
    // Wave 1 pays 10 * 1 + 100 = 110 coins, wave 5 pays 150.
    const int bonus = kWaveBonusPerWave * waveNumber + kWaveBonusBase;
    pref::write(pref::TotalCoins, pref::read(pref::TotalCoins) + bonus);
    level_events::record("wave ", waveNumber, " cleared, ", bonus, " coins paid, ", pref::read(pref::TotalCoins),
                      " in all");
    startRoutine(WaveLoading());
    invoke(kStartWave, kNextWaveDelay);
}

// Takes 5.5 seconds in all, inside the 12-second delay before the next wave, so the screen is down
// again before soldiers appear. The kill count is put back to 0 here and not in StartWave.
engine::Routine MyWaveManager::WaveLoading() {
    co_await engine::waitSeconds(3.0f);
    setLoadingScreen(true);
    setText(KillCountEnemyText, "0");
    setText(TotalEnemyText, "/ 0");
    co_await engine::waitSeconds(0.5f);
    completeAds();
    co_await engine::waitSeconds(2.0f);
    setLoadingScreen(false);
}

ENGINE_REGISTER_COMPONENT(MyWaveManager);
