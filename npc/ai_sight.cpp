// What the soldier sees and hears of its target and of the player.
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "npc/ai.h"
#include "player/fps_rigid_body_walker.h"
#include "weapons/weapon_behavior.h"

using engine::Time;

namespace {
constexpr float kSpawnBlindSeconds = 1;
constexpr float kLeanMinDistance = 2;
constexpr float kLeanMinAmount = 0.1f;
// Beyond about 117 degrees either side of its facing a calm soldier sees nothing.
constexpr float kBlindZoneDot = -0.45f;
constexpr float kDropMasksShotsSeconds = 2.5f;
constexpr float kShotHeardSeconds = 2;

bool within(const engine::Object* o, const engine::Object& root) {
    return o && (o == &root || o->transform().isChildOf(root.transform()));
}
}  // namespace

// Works by side effects: on success the target, alert timeout and heardPlayer are already set,
// while a false return leaves the soldier as it was.
bool AI::hearPlayer(float distanceToPlayer) {
    const float now = Time::time();
    if (distanceToPlayer >= listenRange) return false;
    if (FPSWalker && FPSWalker->dropTime + kDropMasksShotsSeconds >= now) return false;
    if (target && !targetIsPlayer()) return false;
    const WeaponBehavior* weapon = playerWeapon();
    // A loud shot fired at second 10 is heard until just before second 12.
    if (!weapon || weapon->shootStartTime + kShotHeardSeconds <= now || weapon->silentShots) return false;
    const engine::Object* lean = FPSWalker ? FPSWalker->leanObj.get() : nullptr;
    // sight() adds targetEyeHeight to the target's position; the lean object's own position is the
    // aim point, hence 0.
    if (lean && target.get() == lean) {
        targetEyeHeight = 0;
        pursueTarget = true;
    } else {
        target = playerObj;
        targetEyeHeight = playerEyeHeight();
    }
    timeout = now + kAlertSeconds;
    heardPlayer = true;
    return true;
}

// Settles who the target is, then leaves visibility to sight(), which dereferences target
// unchecked, so a null one must be turned away here.
void AI::CanSeeTarget() {
    const float now = Time::time();
    if (now < spawnTime + kSpawnBlindSeconds) return;
    // The target and its AI are dropped together, or a stale TargetAIComponent would trip this
    // test again for the next target.
    if ((TargetAIComponent && !TargetAIComponent->enabled()) || (target && !target->activeInHierarchy())) {
        target = nullptr;
        TargetAIComponent = nullptr;
        targetVisible = false;
        heardTarget = false;
        return;
    }

    const engine::CapsuleCollider* capsule = playerCapsule();
    // A faction 1 soldier passes over the player here until playerAttacked is set, as
    // CharacterDamage::alarm does.
    if ((factionNum != 1 || playerAttacked) && capsule && playerObj) {
        const engine::Transform& player = playerObj->transform();
        const float d = (eyePoint() - (player.position() + player.up() * playerEyeHeight())).magnitude();
        if (huntPlayer) {
            target = playerObj;
            targetEyeHeight = playerEyeHeight();
        } else if (!heardPlayer && hearPlayer(d)) {
            // The first notice only picks the target; line of sight waits for a later call, when
            // heardPlayer skips the hearing test.
            return;
        }
        engine::Object* lean = FPSWalker ? FPSWalker->leanObj.get() : nullptr;
        const float leanAmount = FPSWalker ? std::fabs(FPSWalker->leanAmt) : 0.0f;
        if (lean && d < attackRangeAmt) {
            const bool alerted = attackedTime + kHitAlertSeconds > now || heardPlayer;
            // In attack range at 5 units with a lean of 0.3, an alerted soldier aims at the lean
            // object; once the lean falls to 0.05 it returns to playerObj. At exactly 2 units with
            // the lean still out neither branch applies, and the target stays.
            if (d > kLeanMinDistance && leanAmount > kLeanMinAmount && target == playerObj && alerted) {
                target = lean;
                targetEyeHeight = 0;
            } else if ((d < kLeanMinDistance || leanAmount < kLeanMinAmount) && target.get() == lean) {
                target = playerObj;
                targetEyeHeight = playerEyeHeight();
            }
        }
    }

    if (!target || !(targetIsPlayer() || targetSoldierAlive())) {
        targetVisible = false;
        return;
    }
    sight();
}

void AI::sight() {
    const float now = Time::time();
    const engine::Vector3 eye = eyePoint();
    const engine::Transform& at = target->transform();
    targetPos = at.position() + at.up() * targetEyeHeight;
    targetDistance = (targetPos - eye).magnitude();
    // At zero distance there is no direction to normalise, so the soldier's facing stands in and
    // the division is avoided.
    targetDirection = targetDistance > 0 ? (targetPos - eye) / targetDistance : transform().forward();
    if (targetDistance > attackRangeAmt) {
        sightBlocked = true;
        targetVisible = false;
        return;
    }
    engine::Physics::raycastAll(eye, targetDirection, sightHits_, targetDistance, searchMask,
                                engine::QueryTriggers::Ignore);
    sightBlocked = false;

    const bool onGuard = huntPlayer || timeout >= now || attackedTime + kHitAlertSeconds >= now || heardPlayer ||
                         (FPSWalker && FPSWalker->sprintActive);
    // With a dot of -0.6 a calm soldier misses the player and playerIsBehind goes up, which
    // CharacterDamage::backstabbed() reads; on guard, it goes on to the wall test. Lean objects
    // and other soldiers skip this check.
    if (target == playerObj && !onGuard && engine::Vector3::dot(targetDirection, transform().forward()) < kBlindZoneDot) {
        sightBlocked = true;
        playerIsBehind = true;
        targetVisible = false;
        return;
    }
    playerIsBehind = false;

    // The hits come nearest first: a wall behind the target never lets the soldier see through the one in front.
    for (const engine::RaycastHit& hit : sightHits_) {
        const engine::Object* struck = hit.object();
        // The soldier's own colliders are passed over; the first other hit decides, and with no
        // other hit the view is clear.
        if (within(struck, object())) continue;
        if (!within(struck, *target)) sightBlocked = true;
        break;
    }
    if (!sightBlocked) {
        targetVisible = true;
        pursueTarget = FPSWalker && target.get() == FPSWalker->leanObj.get();
        return;
    }
    // A hidden soldier whose attackTime lies ahead of now is noticed inside listenRange: the alert
    // is renewed, though targetVisible still ends up false.
    if (TargetAIComponent && !huntPlayer && TargetAIComponent->attackTime > now && targetDistance < listenRange) {
        timeout = now + kAlertSeconds;
        heardTarget = true;
    }
    targetVisible = false;
}
