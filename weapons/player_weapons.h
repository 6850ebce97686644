#pragma once
// The player's weapon inventory, on the weapon holder that follows the camera: the
// ordered slots of every weapon the player can ever hold (ownership lives on each
// weapon), the animated switch, cycling, holstering, dropping, the offhand grenade
// throw and the choice of grenade type.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class AudioSource;
class Object;
class Transform;
}  // namespace engine

class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class WeaponBehavior;

class PlayerWeapons : public engine::Component {
public:
    // The switch blocks input, reloads and firing this long after it starts.
    static constexpr float kSwitchDuration = 0.87f;

    static void describe(engine::TypeBuilder<PlayerWeapons>& t);
    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;

    // The animated switch; callers start it: startRoutine(SelectWeapon(...)).
    engine::Routine SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow);
    void DropWeapon(int weapon);
    void UpdateTotalWeapons();
    void GiveAllWeaponsAndAmmo();
    engine::Routine DisplayGrenadeSwitch();

    // The player's inventory: the level's, or the one under the main camera where no level runs.
    static PlayerWeapons* ofPlayer();

    WeaponBehavior* weapon(int slot) const;
    int slotCount() const { return static_cast<int>(weaponOrder.size()); }

    std::vector<engine::Ref<engine::Object>> weaponOrder;
    std::vector<engine::Ref<WeaponBehavior>> weaponBehaviors;
    std::vector<engine::Ref<engine::Object>> grenadeOrder;
    int firstWeapon = 0;
    int maxWeapons = 10;
    int backupWeapon = 1;
    int grenadeWeapon = 0;
    int currentGrenade = 0;
    int totalWeapons = 0;
    int currentWeapon = 0;
    engine::Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;
    engine::Ref<WeaponBehavior> GrenadeWeaponBehaviorComponent;
    float switchTime = 0;
    bool switching = false;  // a switch is under way: written only here, each frame, from switchTime
    float sprintSwitchTime = 0;
    bool sprintSwitching = false;
    bool displayingGrenade = false;
    float grenDisplayTime = 0;
    int prevWepToGrenIndex = 0;
    bool pullGrenadeState = false;
    bool grenadeThrownState = false;
    bool offhandThrowActive = false;
    bool dropWeapon = false;
    bool deadDropped = false;
    bool cameraToggleState = false;
    engine::AssetRef<engine::AudioClip> changesnd;
    engine::Ref<engine::AudioSource> aSource;
    bool audioPaused = false;
    engine::Color waterMuzzleFlashColor{1, 1, 1, 1};
    float shellParentTime = 0.5f, shellDzParentTime = 0.1f, shellBtParentTime = 0.2f;

    engine::Ref<engine::Object> playerObj;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<Ironsights> IronsightsComponent;
    engine::Ref<CameraControl> CameraControlComponent;

private:
    void handleInput();
    void cycle(bool next);
    bool qualifies(int slot) const;
    void chooseGrenade();
    void startOffhandThrow();
    void select(int slot, bool isOffhandThrow = false, bool endOffhandThrow = false);
    void pauseLoopingSound();
    bool airborneSprint() const;

    engine::Ref<engine::AudioSource> loopingSource_;  // the holder's second source, paused with the game
};
