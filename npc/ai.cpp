/*
 * Sets a soldier up, enters it in the registry and answers the small questions its routines ask.
 * Enabling resolves the links to the player, weapons, agent and colliders, then starts the spawn
 * routine unless a spawner made the soldier. Start registers it and rolls its spawn chance;
 * destruction takes it off the registry. The routines share plain members such as `target` and
 * `startPosition`, so an order given here only changes those values, and a running routine picks
 * them up on a later pass.
 */
#include "npc/ai.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "npc/character_damage.h"
#include "npc/npc_attack.h"
#include "npc/npc_registry.h"
#include "npc/npc_spawner.h"
#include "npc/waypoint_group.h"
#include "player/fps_rigid_body_walker.h"
#include "state/layers.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

ENGINE_REGISTER_COMPONENT(AI);

namespace {
// Far enough back that a new soldier does not count as hit: -16 plus the 6 alert seconds is -10,
// already past when the clock reads 0.
constexpr float kUnhitTime = -16;
constexpr float kSoundMaxDistance = 10;
// A capsule 2 units high puts the player's body point 0.5 above its origin.
constexpr float kPlayerBodyShare = 0.25f;
}  // namespace

void AI::describe(engine::TypeBuilder<AI>& t) {
    t.field("factionNum", &AI::factionNum)
        .field("huntPlayer", &AI::huntPlayer)
        .field("standWatch", &AI::standWatch)
        .field("waypointGroup", &AI::waypointGroup)
        .field("firstWaypoint", &AI::firstWaypoint)
        .field("patrolOnce", &AI::patrolOnce)
        .field("walkOnPatrol", &AI::walkOnPatrol)
        .field("followOnUse", &AI::followOnUse)
        .field("randomSpawnChance", &AI::randomSpawnChance)
        .field("runSpeed", &AI::runSpeed)
        .field("walkSpeed", &AI::walkSpeed)
        .field("pickNextDestDist", &AI::pickNextDestDist)
        .field("eyeHeight", &AI::eyeHeight)
        .field("attackRange", &AI::attackRange)
        .field("shootRange", &AI::shootRange)
        .field("listenRange", &AI::listenRange)
        .field("shootAngle", &AI::shootAngle)
        .field("sneakRangeMod", &AI::sneakRangeMod)
        .field("delayShootTime", &AI::delayShootTime)
        .field("shotDuration", &AI::shotDuration)
        .field("objectWithAnims", &AI::objectWithAnims)
        .field("idleYaw", &AI::idleYaw)
        .field("movingYaw", &AI::movingYaw)
        .field("walkStepTime", &AI::walkStepTime)
        .field("runStepTime", &AI::runStepTime)
        .field("footSteps", &AI::footSteps)
        .field("footStepVol", &AI::footStepVol)
        .field("tauntSnds", &AI::tauntSnds)
        .field("alertSnds", &AI::alertSnds)
        .field("tauntDelay", &AI::tauntDelay)
        .field("tauntChance", &AI::tauntChance)
        .field("tauntVol", &AI::tauntVol)
        .field("alertVol", &AI::alertVol)
        .field("vocalVol", &AI::vocalVol)
        .field("cancelAttackTaunt", &AI::cancelAttackTaunt)
        .field("stayFx1", &AI::stayFx1)
        .field("stayFx2", &AI::stayFx2)
        .field("followFx1", &AI::followFx1)
        .field("followFx2", &AI::followFx2)
        .field("jokeFx", &AI::jokeFx)
        .field("jokeFx2", &AI::jokeFx2)
        .field("moveToFx1", &AI::moveToFx1)
        .field("moveToFx2", &AI::moveToFx2)
        .field("jokeActivate", &AI::jokeActivate)
        .field("ignoreFriendlyFire", &AI::ignoreFriendlyFire)
        .field("leadPlayer", &AI::leadPlayer)
        .field("followed", &AI::followed)
        .routine("SpawnNPC", &AI::SpawnNPC)
        .routine("StandWatch", &AI::StandWatch)
        .routine("Patrol", &AI::Patrol)
        .routine("AttackTarget", &AI::AttackTarget)
        .routine("Shoot", &AI::Shoot)
        .routine("UpdateModelYaw", &AI::UpdateModelYaw)
        .routine("PlayFootSteps", &AI::PlayFootSteps)
        .operation("CommandNPC", &AI::CommandNPC)
        .operation("ChangeFaction", &AI::ChangeFaction)
        .operation("InitializeAnim", &AI::InitializeAnim);
}

namespace {
// Stays silent until a routine gives it a clip, and fades linearly over kSoundMaxDistance.
engine::AudioSource* makeVoiceSource(engine::Object& self, float volume) {
    auto* source = self.addComponent<engine::AudioSource>();
    source->setSpatialBlend(1);
    source->setVolume(volume);
    source->setPitch(1);
    source->setDopplerLevel(0);
    source->setMaxDistance(kSoundMaxDistance);
    source->setRolloffMode(engine::AudioRolloffMode::Linear);
    source->setPlayOnAwake(false);
    return source;
}
}  // namespace

// Runs again each time the soldier is enabled. The player must be found before FPSWalker is read
// from it, and objectWithAnims must have its default before the animator is looked up beneath it.
void AI::onEnable() {
    engine::Object& self = object();
    upDirection = engine::Vector3::up();
    startPosition = transform().position();
    timeout = 0;
    attackedTime = kUnhitTime;
    // Puts the last joke safely in the past: a 3 s clip gives -6, which ends at -3, so
    // jokePlayingNow is false even at time 0.
    if (jokeFx) jokePlaying = -2 * jokeFx->length();
    collisionState = false;
    // Made once: a soldier enabled again keeps its voice and footsteps.
    if (!footstepsFx) footstepsFx = makeVoiceSource(self, footStepVol);
    // Kept apart from the footsteps so that a new pitch or a stop on the voice leaves the steps
    // alone.
    if (!vocalFx) vocalFx = makeVoiceSource(self, vocalVol);
    searchMask = layer::SoldierSight;
    if (!objectWithAnims) objectWithAnims = &self;
    AnimatorComponent = objectWithAnims->getComponentInChildren<engine::Animator>(true);

    if (!playerObj) playerObj = self.world().findWithTag("Player");
    if (playerObj) FPSWalker = playerObj->getComponent<FPSRigidBodyWalker>();
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = PlayerWeapons::ofPlayer();
    agent = self.getComponent<engine::NavMeshAgent>();
    NPCAttackComponent = self.getComponent<NPCAttack>();
    CharacterDamageComponent = self.getComponent<CharacterDamage>();
    // Emptied first, or a second enabling would list the same colliders twice.
    colliders.clear();
    for (engine::Collider* c : self.getComponentsInChildren<engine::Collider>(true)) colliders.emplace_back(c);

    attackRangeAmt = attackRange;
    setAnimState(0);
    // Whatever an earlier enabling left running is stopped first, so two main routines do not
    // steer one soldier.
    if (!spawned) {
        stopAllRoutines();
        startRoutine("SpawnNPC", SpawnNPC());
    }
}

void AI::onStart() {
    NPCRegistryComponent = NPCRegistry::find(object().world());
    if (NPCRegistryComponent) NPCRegistryComponent->RegisterNPC(*this);
    // A chance of 1 keeps the soldier, and 0.25 keeps about one in four. It is registered by now,
    // and onDestroy undoes that for the ones removed.
    if (engine::Random::value() > randomSpawnChance) object().world().destroy(object());
}

void AI::onDestroy() {
    // Target searches must never meet a soldier that is gone.
    if (NPCRegistryComponent) NPCRegistryComponent->UnregisterNPC(*this);
}

WeaponBehavior* AI::playerWeapon() const {
    return PlayerWeaponsComponent ? PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get() : nullptr;
}

engine::CapsuleCollider* AI::playerCapsule() const { return FPSWalker ? FPSWalker->capsule.get() : nullptr; }

float AI::playerEyeHeight() const {
    const engine::CapsuleCollider* capsule = playerCapsule();
    return capsule ? capsule->height() * kPlayerBodyShare : 0.0f;
}

engine::Vector3 AI::eyePoint() const { return transform().position() + upDirection * eyeHeight; }

// `t` is not null past the first check, so an unset lean pivot cannot match by accident.
bool AI::targetIsPlayer() const {
    const engine::Object* t = target.get();
    if (!t || !playerObj) return false;
    return t == playerObj.get() || (FPSWalker && t == FPSWalker->leanObj.get());
}

bool AI::targetSoldierAlive() const { return TargetAIComponent && TargetAIComponent->enabled(); }

// Moves the guard post and ends a turn under way. With `runToPos` the order outranks following
// and, for a soldier not following, the patrol route; without it a soldier on watch that follows
// nobody walks to the new post.
void AI::GoToPosition(engine::Vector3 position, bool runToPos) {
    startPosition = position;
    orderedMove = runToPos;
    cancelRotate = true;
}

// Drops the target chosen under the old faction; a running AttackTarget that finds none at the top
// of its pass ends the fight.
void AI::ChangeFaction(int factionChange) {
    target = nullptr;
    factionNum = factionChange;
}

// The first call sets both flags, so passSeconds gives 0; the second clears animInit, and later
// calls keep it clear because animInitialized stays set, so passes last 0.3 s from then on.
void AI::InitializeAnim() {
    if (animInit || animInitialized) {
        animInit = false;
    } else {
        animInit = true;
        animInitialized = true;
    }
}

// The routines use 0 for standing, 1 for walking, 2 for anything faster than walkSpeed and 3 for
// firing.
void AI::setAnimState(int state) {
    if (AnimatorComponent) AnimatorComponent->setInteger("AnimState", state);
}
