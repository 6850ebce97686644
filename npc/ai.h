#pragma once
// A soldier's behaviour: where it walks (guard post, patrol route, the player it follows,
// the target it chases), whom it fights, what it sees and hears, and when it turns and fires.
// It runs as resumable routines on itself (one main routine re-deciding every 0.3 s, plus the
// per-frame turn, model yaw and footsteps), so stopping all of its routines stops the soldier.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

class CharacterDamage;
class FPSRigidBodyWalker;
class NPCAttack;
class NPCRegistry;
class NPCSpawner;
class PlayerWeapons;
class WaypointGroup;
class WeaponBehavior;

class AI : public engine::Component {
public:
    // Seen or heard, a soldier stays alert this long; hit, it looks about and reaches far as long.
    static constexpr float kAlertSeconds = 6;
    static constexpr float kHitAlertSeconds = 6;
    // Voices vary their pitch between this and 1.
    static constexpr float kVoicePitchLow = 0.94f;

    static void describe(engine::TypeBuilder<AI>& t);
    void onEnable() override;
    void onStart() override;
    void onDestroy() override;

    // The behaviour routines; each waits on the soldier's game time.
    engine::Routine SpawnNPC();
    engine::Routine StandWatch();
    engine::Routine Patrol();
    engine::Routine AttackTarget();
    engine::Routine Shoot();
    engine::Routine RotateTowards(engine::Vector3 position, float rotationSpeed, float turnTimer, bool attacking);
    engine::Routine UpdateModelYaw();
    engine::Routine PlayFootSteps();

    // Updates the sight and hearing state against the current target (or the player).
    void CanSeeTarget();
    void SearchTarget(engine::Vector3 position);
    void TravelToPoint(engine::Vector3 position);
    // The animation state and footstep interval for a speed.
    void SetSpeed(float speed);
    // The next waypoint of a route walked back and forth; `curWaypointNumber` is 0-based.
    engine::Object* PickNextWaypoint(engine::Object* currentWaypoint, int curWaypointNumber);
    // The player used this soldier: a friendly follower toggles between following and staying.
    void CommandNPC();
    void GoToPosition(engine::Vector3 position, bool runToPos);
    void ChangeFaction(int factionChange);
    // The fast-first-pass latch: only the pass after the first movement order runs a frame later.
    void InitializeAnim();
    // Stops any turn under way and starts turning toward `position`.
    void startTurn(engine::Vector3 position, float rotationSpeed, float turnTimer, bool attacking);
    // Says `clip` on the voice source at `volume`, fully positional, at a varied pitch.
    void playVoice(const engine::AssetRef<engine::AudioClip>& clip, float volume);

    // The standing capsule of the player's movement component; null while the player has none.
    engine::CapsuleCollider* playerCapsule() const;
    // The weapon in the player's hands now, read through the inventory; null without one.
    WeaponBehavior* playerWeapon() const;
    // The player's body point height above its origin (0 without a capsule).
    float playerEyeHeight() const;
    engine::Vector3 eyePoint() const;
    // The target is the player's body or the player's lean pivot.
    bool targetIsPlayer() const;
    // The target soldier exists and still behaves (a dead one's AI is disabled).
    bool targetSoldierAlive() const;

    // Settings.
    int factionNum = 1;
    bool huntPlayer = false;
    bool standWatch = false;
    engine::Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;
    bool patrolOnce = false;
    bool walkOnPatrol = true;
    bool followOnUse = false;
    float randomSpawnChance = 1;
    float runSpeed = 6;
    float walkSpeed = 1;
    float pickNextDestDist = 2.5f;
    float eyeHeight = 0.4f;
    float attackRange = 30;
    float shootRange = 15;
    float listenRange = 30;
    float shootAngle = 3;
    float sneakRangeMod = 0.4f;
    float delayShootTime = 0.35f;
    float shotDuration = 0;
    engine::Ref<engine::Object> objectWithAnims;
    float idleYaw = 0;
    float movingYaw = 0;
    float walkStepTime = 1;
    float runStepTime = 1;
    std::vector<engine::AssetRef<engine::AudioClip>> footSteps;
    float footStepVol = 0.5f;
    std::vector<engine::AssetRef<engine::AudioClip>> tauntSnds;
    std::vector<engine::AssetRef<engine::AudioClip>> alertSnds;
    float tauntDelay = 2;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    float alertVol = 0.7f;
    float vocalVol = 0.7f;
    bool cancelAttackTaunt = false;
    engine::AssetRef<engine::AudioClip> stayFx1, stayFx2, followFx1, followFx2, jokeFx, jokeFx2;
    engine::AssetRef<engine::AudioClip> moveToFx1, moveToFx2;
    int jokeActivate = 33;
    bool ignoreFriendlyFire = false;
    // An escort leading the player along a route; the squad's move orders pass it by.
    bool leadPlayer = false;
    // Followed by an escort's player (read by the world's escort triggers).
    bool followed = false;

    // Target, sight and alarm state.
    engine::Ref<engine::Object> target;
    engine::Ref<AI> TargetAIComponent;
    float targetEyeHeight = 0;
    engine::Vector3 targetPos;
    float targetDistance = 0;
    engine::Vector3 targetDirection;
    engine::Vector3 lastVisibleTargetPosition;
    bool targetVisible = false;
    bool sightBlocked = false;
    bool playerIsBehind = false;
    bool pursueTarget = false;
    bool heardPlayer = false;
    bool heardTarget = false;
    float timeout = 0;
    float attackedTime = -16;
    bool playerAttacked = false;
    bool damaged = false;
    float attackRangeAmt = 30;
    float attackTime = -16;
    bool attackFinished = true;
    float speedAmt = 0;
    float lastRunTime = 0;
    engine::Vector3 startPosition;
    engine::Ref<engine::Object> curWayPoint;
    bool countBackwards = false;
    bool followPlayer = false;
    bool orderedMove = false;
    bool cancelRotate = false;
    bool turning = false;
    bool collisionState = false;
    bool animInit = false;
    bool animInitialized = false;
    float stepInterval = -1;
    float yawAmt = 0;
    float spawnTime = 0;
    float lastTauntTime = 0;
    bool alertTaunt = false;
    float commandedTime = 0;
    float talkedTime = 0;
    int jokeCount = 0;
    float jokePlaying = 0;
    // Made by a spawner, which starts the spawn routine itself.
    bool spawned = false;
    // Made by the level or survival controller: only these count toward a story level's quota.
    bool countsTowardQuota = false;
    // Without a route of its own, take the route nearest the spawn point when spawning (the level's
    // environment may come in after its soldiers).
    bool patrolNearestRoute = false;
    // Routes farther than this from a spawn point belong to another part of the map.
    static constexpr float kRouteReach = 40;
    // The layers that carry or block sight and shots.
    int searchMask = 0;
    engine::Vector3 upDirection = engine::Vector3::up();

    // Links, resolved when enabled or started; a missing one is skipped.
    engine::Ref<engine::Object> playerObj;
    engine::Ref<FPSRigidBodyWalker> FPSWalker;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<NPCRegistry> NPCRegistryComponent;
    engine::Ref<NPCSpawner> NPCSpawnerComponent;
    engine::Ref<NPCAttack> NPCAttackComponent;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> AnimatorComponent;
    engine::Ref<engine::AudioSource> vocalFx;
    engine::Ref<engine::AudioSource> footstepsFx;
    engine::Ref<CharacterDamage> CharacterDamageComponent;
    std::vector<engine::Ref<engine::Collider>> colliders;

private:
    void engagementRange();
    void ignorePlayerCollisions();
    bool targetNoticed() const;
    void askRegistry();
    void moveTowardPost(bool latch);
    void followThePlayer(bool latch);
    void stop();
    void latchAndTravel(engine::Vector3 position);
    void resetFight();
    void setAnimState(int state);
    void sight();
    bool jokePlayingNow() const;
    void sayOneOf(const engine::AssetRef<engine::AudioClip>& first, const engine::AssetRef<engine::AudioClip>& second);
    bool hearPlayer(float distanceToPlayer);
    float passSeconds() const;

    std::vector<engine::RaycastHit> sightHits_;  // reused by every sight pass
};
