#pragma once
// The one controller of a gameplay level: sets the level up, keeps the enemy
// counter, spawns enemies in small batches and runs the end-of-level, pause and
// leave sequences. Others reach it through Instance_.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/core/process_static.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
class Text;
class Image;
}  // namespace engine

class PlayerWeapons;

class GameController : public engine::Component {
public:
    // The live controller; set on creation.
    static engine::ProcessStatic<engine::Ref<GameController>> Instance_;
    // Enemies still to kill before a story level is won.
    static engine::ProcessStatic<int> enemiesActive;
    // Deaths still to come before the next batch spawns; deliberately not reset at level start.
    static engine::ProcessStatic<int> enemiesLeft;
    static engine::ProcessStatic<bool> autofireflag;
    // Read by corpse removal; nothing in the running game changes it.
    static engine::ProcessStatic<int> TotalEniemies;

    // Weapon slot of gun 0 in the player's inventory.
    static constexpr int kFirstGunSlot = 3;
    static constexpr int kBatchSize = 2;
    // Degrees the sky turns per second of game time.
    static constexpr float kSkyTurnSpeed = 1.5f;

    static void describe(engine::TypeBuilder<GameController>& t);
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void PlayerSpwan();
    void InstantiateEnemy();
    void OnPause();
    void OnResume();
    // A panel covers the level (pause, complete, failed, loading, a message): the pointer is the player's to click.
    bool panelShown() const;
    void OnMainMenu();
    void OnRestart();
    void OnNext();
    void AutoFireSetting();
    void LevelCompleteSummer();

    // Routines: the caller starts them on a host of its choice. Their bodies use this controller
    // after each wait, so the host must be part of the level (the controller itself is safest).
    engine::Routine ShowDialogue(std::string msg, std::function<void()> func = {});
    engine::Routine CompleteLevel();
    engine::Routine FailedLevel();
    engine::Routine LoadingFun(std::string SceneName);
    engine::Routine ShowAds();
    engine::Routine ShowAds2(std::string scenename);

    std::vector<engine::Ref<engine::Object>> EnvSp;
    engine::Ref<engine::Object> PausePannel;
    engine::Ref<engine::Object> CompletePannel;
    engine::Ref<engine::Object> FailedPannel;
    engine::Ref<engine::Object> MissionCompletenotifcation;
    engine::Ref<engine::Object> LoadingScreen;
    engine::Ref<engine::Object> dialogPanel;
    engine::Ref<engine::Object> HeadShotPng;
    engine::Ref<engine::Object> AutofireSprite;
    int EnemykillCount = 0;
    engine::Ref<engine::Text> TotalEnemyText;
    engine::Ref<engine::Text> KillCountEnemyText;
    engine::Ref<engine::Object> Player_Obj;
    engine::Ref<engine::Object> SurvivL;
    // The object holding the player's weapon inventory ("_PlayerWeapons" in scenes). The chosen
    // gun is selected by the message "SelectWeapon" with the slot number, so the level does not
    // depend on the inventory's class.
    engine::Ref<PlayerWeapons> PlayerWeapons_;
    engine::Ref<engine::Image> LoadingFill;
    std::vector<int> Reward;
    engine::Ref<engine::Text> RewardsText;
    engine::Ref<engine::Text> NotifcationText;
    engine::Ref<engine::Object> FBXPlayer;
    std::vector<engine::TemplateRef> EnemyPrefab;
    std::vector<engine::Ref<engine::Object>> EnemySpawner;
    std::vector<engine::Ref<engine::Object>> PlayerSpawner;
    std::vector<int> NumberofEnemys;

private:
    bool completionStarted_ = false;
    // Set by the ways out of the level: its end sequences then stop touching the time scale,
    // which would otherwise freeze the game-time waits of the scene change.
    bool leaving_ = false;
};
