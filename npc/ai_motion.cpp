// How the soldier moves: agent destinations, the animation state, turning, the model's yaw and footsteps.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "npc/ai.h"
#include "npc/waypoint_group.h"

using engine::Time;

namespace {
constexpr float kModelYawDegreesPerSecond = 180;
}  // namespace

// Does nothing while a volley runs, so callers need not check. They set speedAmt beforehand,
// because it drives both the agent and the animation.
void AI::TravelToPoint(engine::Vector3 position) {
    if (!attackFinished || !agent) return;
    agent->setDestination(position);
    agent->setStopped(false);
    agent->setSpeed(speedAmt);
    SetSpeed(speedAmt);
}

void AI::SearchTarget(engine::Vector3) {
    if (!attackFinished) return;
    if (target && (targetIsPlayer() || targetSoldierAlive())) {
        // AttackTarget already sends a hunter to the player on every pass.
        if (huntPlayer) return;
        speedAmt = runSpeed;
        TravelToPoint(target->transform().position());
    } else {
        // With the alert time cleared, AttackTarget gives up on its next pass without sight
        // instead of waiting out the alert.
        timeout = 0;
        damaged = false;
    }
}

// Also sets stepInterval, which the footstep and model yaw routines read as moving (above 0) or
// standing (-1). With walkSpeed 1, a speed of 6 runs, 1 walks and 0 stands; without a path any
// speed counts as standing.
void AI::SetSpeed(float speed) {
    const bool moving = agent && agent->hasPath();
    if (speed > walkSpeed && moving) {
        setAnimState(2);
        stepInterval = runStepTime;
    } else if (speed > 0 && moving) {
        setAnimState(1);
        stepInterval = walkStepTime;
    } else {
        // The firing pose is left alone during a volley and until attackTime has passed.
        if (attackFinished && attackTime < Time::time()) setAnimState(0);
        stepInterval = -1;
    }
}

// Turns round at either end without repeating the end point: three waypoints are walked 0, 1, 2,
// 1, 0, 1.
engine::Object* AI::PickNextWaypoint(engine::Object* currentWaypoint, int curWaypointNumber) {
    if (!waypointGroup || waypointGroup->wayPoints.empty()) return currentWaypoint;
    const int count = static_cast<int>(waypointGroup->wayPoints.size());
    int next;
    if (!countBackwards) {
        if (curWaypointNumber < count - 1) {
            next = curWaypointNumber + 1;
        } else {
            next = curWaypointNumber - 1;
            countBackwards = true;
        }
    } else if (curWaypointNumber > 0) {
        next = curWaypointNumber - 1;
    } else {
        next = 1;
        countBackwards = false;
    }
    // On a route of one point the turn at the end gives -1, which is brought back to 0.
    next = std::clamp(next, 0, count - 1);
    return waypointGroup->wayPoints[static_cast<std::size_t>(next)].get();
}

void AI::startTurn(engine::Vector3 position, float rotationSpeed, float turnTimer, bool attacking) {
    stopRoutine("RotateTowards");
    startRoutine("RotateTowards", RotateTowards(position, rotationSpeed, turnTimer, attacking));
}

// Turns for at most `turnTimer` seconds. The aim is chosen anew each frame: the last known point
// while pursuing, the live target while attacking, otherwise the fixed `position`.
engine::Routine AI::RotateTowards(engine::Vector3 position, float rotationSpeed, float turnTimer, bool attacking) {
    const float turnTime = Time::time();
    SetSpeed(0);
    if (agent) agent->setStopped(true);
    while (turnTime + turnTimer > Time::time() && !cancelRotate) {
        turning = true;
        engine::Vector3 aim;
        if (pursueTarget) {
            aim = lastVisibleTargetPosition;
        } else if (attacking && target && (target == playerObj || targetSoldierAlive())) {
            const engine::Transform& at = target->transform();
            aim = at.position() + at.up() * targetEyeHeight;
            lastVisibleTargetPosition = aim;
        } else {
            aim = position;
            lastVisibleTargetPosition = aim;
        }
        const engine::Vector3 delta = aim - transform().position();
        // Straight above or below there is no heading to turn to; one axis at zero is a heading.
        if (delta.x == 0 && delta.z == 0) break;
        // Height is dropped from the direction so the soldier turns without tilting toward a
        // target above or below.
        const engine::Quaternion goal = engine::Quaternion::lookRotation({delta.x, 0, delta.z});
        const engine::Quaternion turned =
            engine::Quaternion::slerp(transform().rotation(), goal, rotationSpeed * Time::deltaTime());
        transform().setRotation(engine::Quaternion::euler(0, turned.eulerAngles().y, 0));
        co_await engine::nextFrame();
    }
    turning = false;
    // A cancel counts once; left set, it would end the next turn before it began.
    cancelRotate = false;
}

engine::Routine AI::UpdateModelYaw() {
    while (true) {
        const float goal = stepInterval > 0 ? movingYaw : idleYaw;
        const float step = kModelYawDegreesPerSecond * Time::deltaTime();
        // Snaps to the goal once it is within one step, so the yaw does not swing past it. A 0.02
        // s frame allows 3.6 degrees.
        yawAmt = std::fabs(goal - yawAmt) <= step ? goal : yawAmt + std::copysign(step, goal - yawAmt);
        if (objectWithAnims) objectWithAnims->transform().setLocalRotation(engine::Quaternion::euler(0, yawAmt, 0));
        co_await engine::nextFrame();
    }
}

engine::Routine AI::PlayFootSteps() {
    while (true) {
        if (!footSteps.empty() && stepInterval > 0 && footstepsFx) {
            // The integer range leaves out its upper bound, which keeps the index inside the list.
            const auto& step = footSteps[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(footSteps.size())))];
            footstepsFx->setPitch(1);
            if (step) footstepsFx->playOneShot(step);
            // The interval is read when the step sounds, so a change of pace is heard from the
            // following step.
            co_await engine::waitSeconds(stepInterval);
        } else {
            // Standing still must also yield, or this loop would never give the frame back.
            co_await engine::nextFrame();
        }
    }
}
