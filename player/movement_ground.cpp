// Ground, air, ladders and water: step-up, landing and fall damage, the ground
// and slope checks, climbing, swimming and drowning, the velocity change and
// the extra gravity.
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/smooth_mouse_look.h"
#include "player/volumes/footsteps.h"

using engine::Time;
using engine::Vector3;
namespace mathf = engine::mathf;

// Climbs small ledges with three rays: a low one must hit something, a high one at maxStepHeight
// must pass, and one cast down beyond the edge measures the top. With radius 0.5 the low ray
// starts 0.35 above the feet and reaches 0.8 ahead.
void FPSRigidBodyWalker::stepUp() {
    if (!capsule) return;
    const float r = capsule->radius();
    stepDist = 1.6f * r;
    Vector3 direction = moveDirection;
    direction.y = 0;
    if (direction.sqrMagnitude() < 1e-6f) return;
    direction = direction.normalized();
    const Vector3 pos = transform().position();
    const Vector3 base{pos.x, capsuleBottom(), pos.z};
    const Vector3 low = base + worldUp_ * (0.7f * r);
    const Vector3 high = base + worldUp_ * maxStepHeight;
    const float now = Time::time();
    engine::RaycastHit stepHit;
    if (!engine::Physics::raycast(low, direction, stepHit, stepDist, clipMask, engine::QueryTriggers::Ignore)) return;
    // Obstacles with a rigidbody are never stepped onto, and stepDelay spaces out the lifts.
    if (stepHit.rigidbody || now - lastStepTime <= stepDelay) return;
    if (engine::Physics::raycast(high, direction, stepDist, clipMask, engine::QueryTriggers::Ignore)) return;
    // Only nearly vertical faces count as steps; ramps are left to ordinary walking.
    if (Vector3::angle(stepHit.normal, transform().up()) <= 85) return;
    engine::RaycastHit stepHit2;
    if (!engine::Physics::raycast(high + direction * stepDist, Vector3::down(), stepHit2, maxStepHeight, clipMask,
                                  engine::QueryTriggers::Ignore))
        return;
    // The down ray starts maxStepHeight above the feet, so the ledge's height is what remains.
    // With a maximum of 1 and a hit after 0.4, the ledge is 0.6; at radius 0.5 that exceeds 0.45,
    // and the body is raised by half, 0.3.
    const float ledge = maxStepHeight - stepHit2.distance;
    if (ledge <= 0.9f * r) return;
    transform().setPosition(pos + worldUp_ * (ledge * 0.5f));
    // Besides timing the next step, this keeps checkGround from reporting the player airborne
    // during the lift.
    lastStepTime = now;
}

void FPSRigidBodyWalker::land() {
    const float now = Time::time();
    // Measured from the height where the airborne spell began, not from its peak: a jump that
    // lands on its own level counts as 0.
    const float fallen = fallStartLevel - transform().position().y;
    fallingDistance = 0;
    landStartTime = now;
    if (fallen > 2) {
        if (!inWater) playLanding();
        triggerCamera(kCamLand);
    }
    if (fallen > fallDamageThreshold && !inWater) CalculateFallingDamage(fallen);
    falling = false;
}

void FPSRigidBodyWalker::updateAirborne() {
    const float y = transform().position().y;
    // Start time and height are taken once per airborne spell; land() clears falling to allow the
    // next. airTime also times the air steering and the landing effects.
    if (!falling) {
        airTime = Time::time();
        falling = true;
        fallStartLevel = y;
    }
    fallingDistance = fallStartLevel - y;
}

bool FPSRigidBodyWalker::swimBottomBelow() const {
    engine::RaycastHit hit;
    return engine::Physics::capsuleCast(p1_, p2_, capsuleCheckRadius, Vector3::down(), hit, capsuleCastHeight, clipMask,
                                        engine::QueryTriggers::Ignore);
}

// Sets vertical velocity outright from the look pitch, where positive is up, and zeroes it without
// forward input, so a climber stays put. InputComponent must be set by the time this is called.
void FPSRigidBodyWalker::climbAndSwim(float pitch) {
    if (!RigidbodyComponent) return;
    const float moveY = InputComponent->moveY;
    Vector3 velocity = RigidbodyComponent->velocity();
    if (climbing) {
        if (moveY > 0.1f)
            verticalSpeedAmt = mathf::clamp(climbSpeed * 0.25f * pitch / 48 + 0.2f, -climbSpeed, climbSpeed);
        velocity.y = moveY > 0.1f ? verticalSpeedAmt : 0;
    } else {
        if (moveY > 0.1f) {
            if (belowWater)
                verticalSpeedAmt = pitch <= -15 && swimBottomBelow() ? 0 : swimSpeed * pitch / 48 + 1;
            else
                verticalSpeedAmt = pitch < -55 ? 1 - std::fabs(pitch / 48) * swimSpeed : 0;
            verticalSpeedAmt = mathf::clamp(verticalSpeedAmt, -swimSpeed, swimSpeed);
        }
        velocity.y = moveY > 0.1f ? verticalSpeedAmt : 0;
    }
    RigidbodyComponent->setVelocity(velocity);
}

void FPSRigidBodyWalker::updateDrowning() {
    if (FPSPlayerComponent && FPSPlayerComponent->invulnerable) return;
    const float now = Time::time();
    if (holdingBreath) {
        const float under = now - diveStartTime;
        // With a breath of 15 s, drowning is set after 10 s and makes surfacing play the gasp;
        // damage starts after 15 s and repeats every 1.75 s.
        if (under > holdBreathDuration / 1.5f) drowning = true;
        if (under > holdBreathDuration && now - drownStartTime > 1.75f) {
            drownStartTime = now;
            if (FPSPlayerComponent) FPSPlayerComponent->ApplyDamage(drownDamage, nullptr, false);
        }
        return;
    }
    // The first tick of the next dive comes when its own breath runs out, not 1.75 s after this one.
    drownStartTime = -mathf::infinity;
    if (drowning) {
        playClip(gasp, 0.75f);
        drowning = false;
    }
}

void FPSRigidBodyWalker::checkGround() {
    const float r = capsule ? capsule->radius() : 0.5f;
    engine::RaycastHit hit;
    const bool hitGround =
        engine::Physics::capsuleCast(p1_, p1_ + transform().up() * (0.8f * r), capsuleCheckRadius, Vector3::down(), hit,
                                     1.2f * capsuleCastHeight, clipMask, engine::QueryTriggers::Ignore);
    // Climbing and swimming count as grounded, so code that needs real footing must test them
    // separately, as updateJump does. After a step-up, a missed cast is ignored for 0.3 s.
    if (hitGround || climbing || swimming)
        grounded = true;
    else if (Time::time() - lastStepTime > 0.3f)
        grounded = false;

    const Footsteps* steps = FootstepsComponent.get();
    if (!steps) return;
    const engine::AssetRef<engine::AudioClip>* clip = nullptr;
    if (climbing) {
        clip = &steps->dirtLand;
    } else if (hitGround && !inWater && !swimming) {
        const engine::Object* ground = hit.object();
        clip = !ground                       ? &steps->dirtLand
               : ground->compareTag("Water") ? &steps->waterLand
               : ground->compareTag("Metal") ? &steps->metalLand
               : ground->compareTag("Wood")  ? &steps->woodLand
               : ground->compareTag("Stone") ? &steps->stoneLand
                                             : &steps->dirtLand;
    }
    // Without a matching clip, as in water, landfx keeps its previous sound.
    if (clip && *clip) landfx = *clip;
}

void FPSRigidBodyWalker::checkSlope() {
    engine::RaycastHit rayHit;
    const Vector3 pos = transform().position();
    if (!engine::Physics::raycast(pos, Vector3::down(), rayHit, rayCastHeight, clipMask,
                                  engine::QueryTriggers::Ignore)) {
        rayTooSteep = false;
        return;
    }
    // Levels have no terrain object, so the footsteps always go by the ground's tag.
    if (FootstepsComponent) {
        const engine::Object* ground = rayHit.object();
        FootstepsComponent->materialType = ground ? ground->tag() : std::string();
        FootstepsComponent->onTerrain = false;
    }
    if (Vector3::angle(rayHit.normal, worldUp_) <= static_cast<float>(slopeLimit) || inWater) {
        rayTooSteep = false;
        return;
    }
    Vector3 direction = moveDirection;
    direction.y = 0;
    const float r = capsule ? capsule->radius() : 0.5f;
    const Vector3 ahead = direction.sqrMagnitude() > 1e-6f ? pos + direction.normalized() * r : pos;
    engine::RaycastHit hit2;
    // A steep slope blocks only if the ground one radius ahead is no lower, so walking down it
    // stays possible. Standing still probes the same spot, which counts as blocked.
    rayTooSteep = engine::Physics::raycast(ahead, Vector3::down(), hit2, rayCastHeight, clipMask,
                                           engine::QueryTriggers::Ignore) &&
                  hit2.point.y >= rayHit.point.y;
}

void FPSRigidBodyWalker::applyMoveForce(const InputControl& input) {
    const bool restarting = FPSPlayerComponent && FPSPlayerComponent->restarting;
    if (hitPoints() < 1 || restarting) {
        if (MouseLookComponent) MouseLookComponent->setEnabled(false);
        return;
    }
    // Steering lasts for 0.45 s after leaving the ground; beyond that the body keeps its momentum.
    const bool canSteer = grounded || climbing || swimming || Time::time() - airTime <= 0.45f;
    if (!canSteer || hitPoints() <= 1 || !RigidbodyComponent) return;
    const float factor = speed * speedAmtX * speedAmtY * crouchSpeedAmt * proneSpeedAmt * zoomSpeedAmt;
    moveDirection = transform().transformDirection(
                        Vector3{inputXSmoothed * limitStrafeSpeed, 0, inputYSmoothed * limitStrafeSpeed}) *
                    factor;
    // moveDirection is set before this exit because checkSlope and stepUp read it: a player
    // blocked uphill must still be able to turn and be found heading down.
    if (capsuleTooSteep && rayTooSteep && !climbing && !swimming) return;
    const float maxChange = static_cast<float>(maxVelocityChange);
    // The push is the gap between wanted and current velocity, so it fades as the target is
    // reached. Wanting 6 while moving at 2 gives 4, or 3 if maxVelocityChange is 3.
    velocityChange = moveDirection - velocity_;
    velocityChange.x = mathf::clamp(velocityChange.x, -maxChange, maxChange);
    velocityChange.z = mathf::clamp(velocityChange.z, -maxChange, maxChange);
    velocityChange.y = 0;  // bounded by jumpSpeed, then replaced: only ladders move the body vertically here
    if (climbing) {
        if (input.moveY > 0.1f) {
            velocityChange.y = verticalSpeedAmt;
        } else if (input.jumpHold) {
            // updateFriction judges movement by inputY, so climbing by jump or crouch can count as
            // moving too.
            inputY = 1;
            velocityChange.y = 0.75f * climbSpeed;
        } else if (input.crouchHold) {
            inputY = -1;
            velocityChange.y = -0.75f * climbSpeed;
        }
    }
    RigidbodyComponent->addForce(velocityChange, engine::ForceMode::VelocityChange);
}

void FPSRigidBodyWalker::applyGravity(const InputControl& input) {
    if (!RigidbodyComponent) return;
    engine::Rigidbody& body = *RigidbodyComponent;
    const float now = Time::time();
    const float dt = Time::deltaTime();
    if (climbing) {
        body.setUseGravity(false);
    } else if (swimming) {
        // For the first 0.2 s in water swimmingVerticalSpeed isn't steered; it is only applied as
        // it stands, and only soon after a landing with no bottom close below.
        if (now - swimStartTime < 0.2f) {
            if (now - landStartTime < 0.3f && !swimBottomBelow())
                body.addForce(worldUp_ * swimmingVerticalSpeed, engine::ForceMode::VelocityChange);
        } else {
            if (belowWater) {
                float target = -0.2f;
                if (input.jumpHold) {
                    target = 3;
                    // Rising on a held jump button bars the water jump until the player is at the
                    // surface with the button released, so surfacing doesn't turn into a leap.
                    if (holdingBreath) canWaterJump = false;
                } else if (input.crouchHold) {
                    target = -3;
                }
                // The speed changes by 4 per second: from the idle sink of -0.2 to a rise of 3
                // takes 0.8 s.
                swimmingVerticalSpeed = mathf::moveTowards(swimmingVerticalSpeed, target, 4 * dt);
            } else {
                swimmingVerticalSpeed = 0;
                if (!input.jumpHold) canWaterJump = true;
            }
            body.addForce(worldUp_ * swimmingVerticalSpeed, engine::ForceMode::VelocityChange);
        }
        body.setUseGravity(false);
    } else {
        // This comes on top of the body's own gravity, doubling the pull. Multiplying by mass
        // makes the acceleration the same for any mass. It is left out when crouched or prone on
        // the ground.
        if (!((crouched || prone) && grounded))
            body.addForce(engine::Physics::gravity() * body.mass(), engine::ForceMode::Force);
        body.setUseGravity(true);
    }
    Vector3 velocity = body.velocity();
    // Only upward speed is capped; falling speed isn't limited here.
    if (velocity.y > verticalSpeedLimit) {
        velocity.y = verticalSpeedLimit;
        body.setVelocity(velocity);
    }
}
