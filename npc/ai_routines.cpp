// The soldier's main routines: the spawn, the guard post, the patrol, the fight and the volley.
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "npc/ai.h"
#include "npc/npc_attack.h"
#include "npc/npc_registry.h"
#include "npc/waypoint_group.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"

using engine::Time;

namespace {
constexpr float kPassSeconds = 0.3f;
constexpr float kSpawnWait = 0.1f;
constexpr float kAgentAcceleration = 60;
constexpr float kHuntRange = 2048;
constexpr float kHitRangeFactor = 6;
constexpr float kBusyAfterVolley = 2;
constexpr float kVolleyPauseSpread = 0.75f;
constexpr float kAttackTurnSpeed = 20;
constexpr float kAttackTurnTime = 2;
constexpr float kFollowerRunHold = 2;
constexpr float kLevelSettleSeconds = 1;
constexpr const char* kNoNavMesh =
    "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC closer to navmesh";

float distance(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude(); }
}  // namespace

// The latch decides: a frame (a zero wait) right after the first movement order, else a pass.
float AI::passSeconds() const { return animInit ? 0.0f : kPassSeconds; }

// Readies the agent, then picks the soldier's job in a fixed order: hunting the player, guarding,
// patrolling, and guarding again when there is no route. It ends after starting that job's
// routine, which carries on alone.
engine::Routine AI::SpawnNPC() {
    co_await engine::waitSeconds(kSpawnWait);
    if (agent) {
        agent->setEnabled(false);
        agent->setEnabled(true);
        agent->setSpeed(runSpeed);
        agent->setAcceleration(kAgentAcceleration);
    }
    // An agent off the navmesh gets one more frame. If that does not help, no behaviour routine is
    // started and the soldier has no job.
    if (!agent || !agent->isOnNavMesh()) {
        co_await engine::nextFrame();
        if (!agent || !agent->isOnNavMesh()) {
            engine::log::warning(kNoNavMesh, " (", object().name(), ")");
            co_return;
        }
    }
    spawnTime = Time::time();
    // A hunt ordered later spawns again: the old per-frame routines give way to the new ones.
    stopRoutine("PlayFootSteps");
    stopRoutine("UpdateModelYaw");
    startRoutine("PlayFootSteps", PlayFootSteps());
    // When the soldier is its own model, this routine would overwrite each frame the heading that
    // RotateTowards sets.
    if (objectWithAnims.get() != &object()) startRoutine("UpdateModelYaw", UpdateModelYaw());

    // Must come before the choice below, which sends a soldier on patrol only if it has a route by
    // then.
    if (patrolNearestRoute && !waypointGroup) {
        const WaypointGroup::Point route = WaypointGroup::nearest(object().world(), startPosition, kRouteReach);
        waypointGroup = route.group;
        firstWaypoint = route.oneBased;
    }
    // A hunter runs AttackTarget as its main routine, with no watch or patrol waiting beneath it,
    // so target and aim point are filled in before it starts.
    if (huntPlayer && playerObj) {
        factionNum = 2;
        target = playerObj;
        targetEyeHeight = playerEyeHeight();
        const engine::Transform& player = playerObj->transform();
        lastVisibleTargetPosition = player.position() + player.up() * targetEyeHeight;
        attackRange = kHuntRange;
        startRoutine("AttackTarget", AttackTarget());
        speedAmt = runSpeed;
        TravelToPoint(player.position());
    } else if (standWatch) {
        TravelToPoint(startPosition);
        startRoutine("StandWatch", StandWatch());
    } else if (engine::Object* first = waypointGroup ? waypointGroup->waypoint(firstWaypoint) : nullptr) {
        curWayPoint = first;
        speedAmt = runSpeed;
        startPosition = first->transform().position();
        TravelToPoint(startPosition);
        startRoutine("Patrol", Patrol());
    } else {
        TravelToPoint(startPosition);
        startRoutine("StandWatch", StandWatch());
    }
}

// With attackRange 30, a hit at 50 s stretches the reach to 180 until 56 s, so a soldier can
// answer fire from beyond its usual range.
void AI::engagementRange() {
    attackRangeAmt = attackedTime + kHitAlertSeconds > Time::time() ? attackRange * kHitRangeFactor : attackRange;
}

// Tried on each pass until the player is active and has a capsule; collisionState then keeps the
// work from being repeated until the soldier is enabled again.
void AI::ignorePlayerCollisions() {
    if (collisionState || !playerObj || !playerObj->activeInHierarchy()) return;
    engine::CapsuleCollider* capsule = playerCapsule();
    if (!capsule) return;
    for (const auto& c : colliders)
        if (c) engine::Physics::ignoreCollision(*c, *capsule);
    collisionState = true;
}

bool AI::targetNoticed() const { return (target && targetVisible) || heardPlayer || heardTarget; }

// Gives nothing back here. The next pass judges whatever state the search leaves through
// CanSeeTarget and targetNoticed.
void AI::askRegistry() {
    if (NPCRegistryComponent)
        NPCRegistryComponent->FindClosestTarget(object(), *this, transform().position(), attackRangeAmt, factionNum);
}

void AI::stop() {
    speedAmt = 0;
    if (agent) agent->setStopped(true);
    SetSpeed(0);
    if (attackFinished && attackTime < Time::time()) setAnimState(0);
}

// Being within pickNextDestDist counts as being there. An ordered move is run, an ordinary return
// to the post is walked.
void AI::moveTowardPost(bool latch) {
    if (distance(startPosition, transform().position()) > pickNextDestDist) {
        speedAmt = orderedMove ? runSpeed : walkSpeed;
        if (latch) InitializeAnim();
        TravelToPoint(startPosition);
    } else {
        stop();
    }
}

// With pickNextDestDist 2.5, the soldier stands up to 2.5 units away and runs beyond 5. In between
// it keeps its speed until 2 s after it last had to run, then walks, so it does not flicker
// between the two paces at the border.
void AI::followThePlayer(bool latch) {
    if (!playerObj) return stop();
    const engine::Vector3 player = playerObj->transform().position();
    const float d = distance(player, transform().position());
    if (d <= pickNextDestDist) return stop();
    const float now = Time::time();
    if (d > 2 * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = now;
    } else if (lastRunTime + kFollowerRunHold < now) {
        speedAmt = walkSpeed;
    }
    if (latch) InitializeAnim();
    TravelToPoint(player);
}

// The main loop of a guard or follower: look, fight if something is noticed, otherwise ask for a
// target, then move.
engine::Routine AI::StandWatch() {
    while (true) {
        if (huntPlayer) {
            // SpawnNPC sets up the hunt and starts its routine, so this one ends to leave a single
            // main routine in charge.
            startRoutine("SpawnNPC", SpawnNPC());
            co_return;
        }
        engagementRange();
        ignorePlayerCollisions();
        CanSeeTarget();
        // Awaiting the fight suspends the watch until it is over, so the two do not give the agent
        // rival destinations.
        if (targetNoticed()) co_await startRoutine("AttackTarget", AttackTarget());
        else askRegistry();
        // attackTime lies ahead for a while after each volley, and the soldier holds its ground
        // until then.
        if (attackTime < Time::time()) {
            if (!followPlayer || orderedMove) moveTowardPost(true);
            else followThePlayer(true);
        }
        co_await engine::waitSeconds(passSeconds());
    }
}

// Walks the route one waypoint at a time and hands over to StandWatch when the route ends, goes
// missing or is left for an ordered post.
engine::Routine AI::Patrol() {
    while (true) {
        if (huntPlayer) {
            startRoutine("SpawnNPC", SpawnNPC());
            co_return;
        }
        const int i = waypointGroup && curWayPoint ? waypointGroup->indexOf(curWayPoint.get()) : -1;
        // Covers a lost group, a lost waypoint and one that is not in the group.
        if (i < 0) {
            startRoutine("StandWatch", StandWatch());
            co_return;
        }
        const engine::Vector3 w = curWayPoint->transform().position();
        const float d = distance(w, transform().position());
        const int last = static_cast<int>(waypointGroup->wayPoints.size()) - 1;
        const bool arrived = d < pickNextDestDist;
        // A route of one point, or the end of a route walked once, turns into a guard post at that
        // waypoint.
        if (arrived && (last == 0 || (patrolOnce && i == last))) {
            speedAmt = 0;
            startPosition = w;
            startRoutine("StandWatch", StandWatch());
            co_return;
        }
        if (arrived && !(patrolOnce && i == last)) {
            curWayPoint = PickNextWaypoint(curWayPoint.get(), i);
            // A spawned soldier may run to its first waypoint but walks from there on.
            if (spawned) walkOnPatrol = true;
        }

        engagementRange();
        ignorePlayerCollisions();
        CanSeeTarget();
        if (targetNoticed()) {
            co_await startRoutine("AttackTarget", AttackTarget());
            // AttackTarget can return without waiting at all, so this pause keeps the loop from
            // spinning within one frame.
            co_await engine::waitSeconds(kPassSeconds);
            continue;
        }
        askRegistry();
        if (attackTime >= Time::time()) {
            co_await engine::waitSeconds(kPassSeconds);
            continue;
        }
        // An ordered move takes the soldier off its route for good: on arrival it guards the new
        // post and this routine ends.
        if (orderedMove && !followPlayer) {
            if (distance(startPosition, transform().position()) > pickNextDestDist) {
                speedAmt = runSpeed;
                TravelToPoint(startPosition);
            } else {
                stop();
                startRoutine("StandWatch", StandWatch());
                co_return;
            }
        } else if (followPlayer && !orderedMove) {
            followThePlayer(false);
        } else {
            speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
            TravelToPoint(w);
        }
        co_await engine::waitSeconds(kPassSeconds);
    }
}

// Clears the hearing flags that targetNoticed reads, so old noise does not reopen the fight.
// `target` itself is left as it is.
void AI::resetFight() {
    damaged = false;
    heardPlayer = false;
    heardTarget = false;
    timeout = 0;
    TargetAIComponent = nullptr;
}

// There is one voice per soldier, so a new clip takes the place of the line being spoken.
void AI::playVoice(const engine::AssetRef<engine::AudioClip>& clip, float volume) {
    if (!vocalFx || !clip) return;
    vocalFx->setClip(clip);
    vocalFx->setVolume(volume);
    vocalFx->setPitch(engine::Random::range(kVoicePitchLow, 1.0f));
    vocalFx->setSpatialBlend(1);
    vocalFx->play();
}

namespace {
// `clips` must not be empty; both callers check that first.
const engine::AssetRef<engine::AudioClip>& anyOf(const std::vector<engine::AssetRef<engine::AudioClip>>& clips) {
    return clips[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(clips.size())))];
}
}  // namespace

// One pass speaks, moves, refreshes the aim point and sight, then fires or chases. Returning ends
// the fight and resumes the routine that awaited it, if there is one; that happens when the target
// is gone, its AI is disabled, it is out of range, or it has stayed unseen past the alert time. A
// hunter is spared the last three.
engine::Routine AI::AttackTarget() {
    // Waits a full second rather than the remainder: a fight opened 0.4 s after loading begins at
    // 1.4 s.
    if (Time::timeSinceLevelLoad() < kLevelSettleSeconds) co_await engine::waitSeconds(kLevelSettleSeconds);
    while (true) {
        if (!target || (TargetAIComponent && !TargetAIComponent->enabled() && !huntPlayer)) {
            resetFight();
            co_return;
        }
        float now = Time::time();
        // Once tauntDelay has passed, the chance is rolled anew on each pass. If there are alert
        // clips, one must have been spoken first.
        if (lastTauntTime + tauntDelay < now && engine::Random::value() < tauntChance &&
            (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
            playVoice(anyOf(tauntSnds), tauntVol);
            lastTauntTime = now;
        }
        // Spoken once per alarm; alertTaunt is cleared when the alert runs out. Setting
        // lastTauntTime keeps a taunt from cutting the alert short.
        if (!alertTaunt && !alertSnds.empty()) {
            playVoice(anyOf(alertSnds), alertVol);
            lastTauntTime = now;
            alertTaunt = true;
        }

        const float dist = distance(transform().position(), target->transform().position());
        if (huntPlayer) {
            InitializeAnim();
            // Set again on each pass, so a target picked up elsewhere does not draw the hunter off
            // the player.
            target = playerObj;
            speedAmt = runSpeed;
            if (playerObj) TravelToPoint(playerObj->transform().position());
        } else {
            // A target that was only heard is run toward before it is seen.
            if ((heardPlayer && targetIsPlayer()) || heardTarget) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget(target->transform().position());
            }
            if (dist > attackRangeAmt) {
                speedAmt = walkSpeed;
                target = nullptr;
                co_return;
            }
        }
        // A hunter whose player is gone has just taken over a null target.
        if (!target) {
            resetFight();
            co_return;
        }

        const engine::Object* lean = FPSWalker ? FPSWalker->leanObj.get() : nullptr;
        // The lean pivot is used as it is, while any other target's origin is raised by
        // targetEyeHeight.
        if (pursueTarget && lean) {
            lastVisibleTargetPosition = lean->transform().position();
        } else {
            const engine::Transform& at = target->transform();
            lastVisibleTargetPosition = at.position() + at.up() * targetEyeHeight;
        }
        CanSeeTarget();
        now = Time::time();

        if (targetVisible && target) {
            // Each sighting renews the alert: seen at 20 s, the target is chased until 26 s even
            // if it stays hidden.
            timeout = now + kAlertSeconds;
            // With shootRange 15, a target 20 units away is approached and one at 14 is faced from
            // a standstill.
            if (dist > shootRange) {
                if (!huntPlayer) SearchTarget(target->transform().position());
            } else {
                // startTurn restarts the turn, so one already under way is left to finish.
                if (!turning) startTurn(lastVisibleTargetPosition, kAttackTurnSpeed, kAttackTurnTime, true);
                speedAmt = 0;
                SetSpeed(0);
                if (agent) agent->setSpeed(0);
            }
            InitializeAnim();
            speedAmt = runSpeed;
            engine::Vector3 toAim = lastVisibleTargetPosition - eyePoint();
            // Only the heading counts toward shootAngle, so a target higher or lower can still be
            // fired at.
            toAim.y = 0;
            const float angle = engine::Vector3::angle(transform().forward(), toAim);
            if (dist < shootRange && angle < shootAngle) {
                if (attackFinished) {
                    // The fight waits here until the volley and its pause are over.
                    co_await startRoutine("Shoot", Shoot());
                } else {
                    speedAmt = 0;
                    SetSpeed(0);
                    if (agent) agent->setStopped(true);
                }
            }
        } else if (!huntPlayer && attackFinished) {
            if (timeout > now) {
                InitializeAnim();
                speedAmt = runSpeed;
                SetSpeed(runSpeed);
                if (target) SearchTarget(target->transform().position());
            } else {
                heardPlayer = false;
                heardTarget = false;
                alertTaunt = false;
                speedAmt = 0;
                SetSpeed(0);
                if (agent) agent->setStopped(true);
                target = nullptr;
                co_return;
            }
        }
        co_await engine::waitSeconds(passSeconds());
    }
}

// Fires one volley and keeps the soldier in place for it.
engine::Routine AI::Shoot() {
    // While this is false, TravelToPoint, SearchTarget and the idle pose in SetSpeed do nothing,
    // so no other routine moves the soldier mid-shot.
    attackFinished = false;
    speedAmt = 0;
    SetSpeed(0);
    if (agent) agent->setStopped(true);
    setAnimState(3);
    if (AnimatorComponent) AnimatorComponent->setTrigger("Attack");
    co_await engine::waitSeconds(delayShootTime);
    if (NPCAttackComponent) NPCAttackComponent->Fire();
    if (cancelAttackTaunt && vocalFx) vocalFx->stop();
    // A volley fired at 10 s keeps watch and patrol from moving the soldier until 12 s.
    attackTime = Time::time() + kBusyAfterVolley;
    // With delayShootTime 0.35 and shotDuration 0, the pause is 0.35 to 1.10 s, shorter than the
    // hold above, so an ongoing fight can fire again before it ends.
    co_await engine::waitSeconds(delayShootTime + engine::Random::range(shotDuration, shotDuration + kVolleyPauseSpread));
    attackFinished = true;
    // Set directly because SetSpeed would hold back the idle pose until attackTime has passed.
    setAnimState(0);
}
