/*
 * Prepares a level and starts its play. onCreate chooses the surroundings, restores normal time
 * and places the player; onStart then sets the kill quota, spawns the first enemies, selects the
 * saved gun and applies the saved sound and auto-fire switches. Survival mode takes its own branch
 * in both, with no environment scene, quota or enemies set up here. Spawn points are looked up by
 * tag just before use, replacing whatever the content put in those lists.
 */
#include "game/game_controller.h"

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/content/scenes.h"
#include "engine/content/template_store.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/navigation/navigation.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/main_menu_controller.h"
#include "npc/level_soldier.h"
#include "state/level_events.h"
#include "state/pref_store.h"
#include "weapons/player_weapons.h"

namespace {

constexpr int kLevelFrameRate = 60;
// Levels past the table reuse one of its entries at random.
constexpr int kEnemyTableLevels = 10;

bool survivalMode() { return MainMenuController::ModeNo == MainMenuController::kSurvivalMode; }

// References left empty in the content are skipped, so callers need no check of their own.
void setActive(const engine::Ref<engine::Object>& object, bool active) {
    if (object) object->setActive(active);
}

// A random entry, or null for an empty list. The pointer goes into the list itself, so it must not
// be used after the list changes.
template <class T>
const T* pick(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
}

// Searches the current world and wraps the results as refs, ready to be stored in the spawner
// fields.
std::vector<engine::Ref<engine::Object>> objectsTagged(std::string_view tag) {
    std::vector<engine::Ref<engine::Object>> refs;
    for (engine::Object* o : engine::World::current().findAllWithTag(tag)) refs.emplace_back(o);
    return refs;
}

}  // namespace

// The strings are the names the members are reached by from outside the code, and need not match:
// `PlayerWeapons_` goes by "_PlayerWeapons". Changing a string breaks whatever refers to it.
void GameController::describe(engine::TypeBuilder<GameController>& t) {
    t.field("EnvSp", &GameController::EnvSp)
        .field("PausePannel", &GameController::PausePannel)
        .field("CompletePannel", &GameController::CompletePannel)
        .field("FailedPannel", &GameController::FailedPannel)
        .field("MissionCompletenotifcation", &GameController::MissionCompletenotifcation)
        .field("LoadingScreen", &GameController::LoadingScreen)
        .field("dialogPanel", &GameController::dialogPanel)
        .field("HeadShotPng", &GameController::HeadShotPng)
        .field("AutofireSprite", &GameController::AutofireSprite)
        .field("EnemykillCount", &GameController::EnemykillCount)
        .field("TotalEnemyText", &GameController::TotalEnemyText)
        .field("KillCountEnemyText", &GameController::KillCountEnemyText)
        .field("Player_Obj", &GameController::Player_Obj)
        .field("SurvivL", &GameController::SurvivL)
        .field("_PlayerWeapons", &GameController::PlayerWeapons_)
        .field("LoadingFill", &GameController::LoadingFill)
        .field("Reward", &GameController::Reward)
        .field("RewardsText", &GameController::RewardsText)
        .field("NotifcationText", &GameController::NotifcationText)
        .field("FBXPlayer", &GameController::FBXPlayer)
        .field("EnemyPrefab", &GameController::EnemyPrefab)
        .field("EnemySpawner", &GameController::EnemySpawner)
        .field("PlayerSpawner", &GameController::PlayerSpawner)
        .field("NumberofEnemys", &GameController::NumberofEnemys)
        .operation("PlayerSpwan", &GameController::PlayerSpwan)
        .operation("InstantiateEnemy", &GameController::InstantiateEnemy)
        .operation("OnPause", &GameController::OnPause)
        .operation("OnResume", &GameController::OnResume)
        .operation("OnMainMenu", &GameController::OnMainMenu)
        .operation("OnRestart", &GameController::OnRestart)
        .operation("OnNext", &GameController::OnNext)
        .operation("AutoFireSetting", &GameController::AutoFireSetting)
        .operation("LevelCompleteSummer", &GameController::LevelCompleteSummer)
        .routine("CompleteLevel", &GameController::CompleteLevel)
        .routine("FailedLevel", &GameController::FailedLevel)
        .routine("ShowAds", &GameController::ShowAds);
}

void GameController::onCreate() {
    engine::Time::setTargetFrameRate(kLevelFrameRate);
    if (!survivalMode()) {
        // Odd levels get the first `EnvSp` object and "Env1", even ones the second and "Env2":
        // level 3 leaves remainder 1 and so takes index 0. Comparing with 0 rather than 1 also
        // counts negative odd numbers as odd.
        const bool odd = pref::read(pref::CurrentLevelAtSetup) % 2 != 0;
        const std::size_t env = odd ? 0 : 1;
        // With a shorter list no object is switched on, but the scene is still loaded.
        if (env < EnvSp.size()) setActive(EnvSp[env], true);
        engine::loadScene(odd ? "Env1" : "Env2", engine::LoadMode::Additive);
    }
    // Undoes a paused or slowed time scale that may still be set from before.
    engine::Time::setTimeScale(1);
    Instance_ = this;
    engine::Input::setPointerLocked(false);
    PlayerSpwan();
}

void GameController::onStart() {
    if (survivalMode()) {
        setActive(SurvivL, true);
        // The arena was off when the scene's mesh was built.
        engine::Navigation::levelGeometryChanged();
    } else {
        EnemykillCount = 0;
        const int level = pref::read(pref::CurrentLevelAtSetup);
        // Levels count from 1 and rows from 0: level 1 reads row 0, level 10 reads row 9, and
        // level 11 and up draw a random row.
        const int row = level <= kEnemyTableLevels ? level - 1 : engine::Random::range(0, kEnemyTableLevels);
        // A row outside the table (level 0 or below, a short table) is a content error: the quota stays as it was.
        if (row >= 0 && row < static_cast<int>(NumberofEnemys.size())) {
            const int total = NumberofEnemys[static_cast<std::size_t>(row)];
            // Must be set before InstantiateEnemy below, which takes its batch size from it and
            // logs it.
            enemiesActive = total;
            if (TotalEnemyText) TotalEnemyText->setText("/" + std::to_string(total));
        }
        // Filled before InstantiateEnemy, which spawns nothing when this list is empty.
        EnemySpawner = objectsTagged("enemyspawner");
        if (TotalEnemyText)
            if (engine::Transform* counter = TotalEnemyText->transform().parent()) counter->object().setActive(true);
        InstantiateEnemy();
    }
    // The saved gun number is an offset from the first gun slot, so 0 selects `kFirstGunSlot`.
    // SelectWeapon is a routine and has to be started on the weapons component.
    if (PlayerWeapons* weapons = PlayerWeapons_.get())
        weapons->startRoutine(weapons->SelectWeapon(pref::read(pref::GunID) + kFirstGunSlot, false, false));
    // The switch acts on the listener's volume, not on a single source.
    engine::AudioListener::setVolume(pref::readSwitch(pref::Music) ? 1.0f : 0.0f);
    // The flag and the sprite are set from the same saved value, as in AutoFireSetting, so that
    // they agree.
    autofireflag = pref::readSwitch(pref::AutoFire);
    setActive(AutofireSprite, autofireflag);
}

void GameController::onUpdate() {
    // The angle is worked out from the total time rather than added up frame by frame, so the
    // turning speed does not depend on the frame rate.
    if (std::shared_ptr<engine::Material> sky = engine::RenderSettings::skybox())
        sky->setFloat("_Rotation", kSkyTurnSpeed * engine::Time::time());
}

// Moves the existing player object to a random spawn point, taking over its position and rotation.
// Without a tagged object or a player, the player stays where it is.
void GameController::PlayerSpwan() {
    PlayerSpawner = objectsTagged("PlayerSpawner");
    const engine::Ref<engine::Object>* spawn = pick(PlayerSpawner);
    if (!spawn || !*spawn || !FBXPlayer) return;
    const engine::Transform& from = (*spawn)->transform();
    FBXPlayer->transform().setPositionAndRotation(from.position(), from.rotation());
}

// Spawns one enemy when the quota is exactly 1 and otherwise tries `kBatchSize` times. The quota
// itself is not changed here.
void GameController::InstantiateEnemy() {
    const int count = enemiesActive == 1 ? 1 : kBatchSize;
    for (int i = 0; i < count; ++i) {
        // Spawner and enemy are drawn anew each time round, so two enemies can share a spawn
        // point.
        const engine::Ref<engine::Object>* spawner = pick(EnemySpawner);
        const engine::TemplateRef* enemy = pick(EnemyPrefab);
        // An empty entry uses up its turn without a second draw, so a batch can come out smaller.
        if (!spawner || !*spawner || !enemy || !*enemy) continue;
        const engine::Transform& at = (*spawner)->transform();
        level_soldier::spawn(*enemy, at.position(), at.rotation());
        level_events::record("level: ", enemy->path, " spawned at ", (*spawner)->name(), ", ", enemiesActive.get(),
                          " to kill");
    }
}

// Flips the saved switch, not `autofireflag`, then brings the flag and the sprite into line with
// it.
void GameController::AutoFireSetting() {
    const bool wasOn = pref::readSwitch(pref::AutoFire);
    pref::writeSwitch(pref::AutoFire, !wasOn);
    autofireflag = !wasOn;
    setActive(AutofireSprite, !wasOn);
}

ENGINE_REGISTER_COMPONENT(GameController);
