// The weapon's roll (strafing, the sway, blocking and backstab poses) and its
// smoothed angles, late in the frame after the sights have placed it.
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "player/cam_and_weap_anims.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "weapons/angle_smoothing.h"
#include "weapons/ironsights.h"
#include "weapons/weapon_behavior.h"
#include "weapons/weapon_pivot.h"

using engine::Time;
using engine::Vector3;

namespace {
constexpr float kRollSmooth = 0.1f;
// At a frame of 0.02 seconds, 0.14 of the gap to the strafe input is closed.
constexpr float kStrafeFollow = 7;
constexpr float kMeshReturn = 0.05f;
constexpr float kAngleSmooth = 0.14f;
}  // namespace

// Rolls the mesh first, then smooths the angles of the weapon object itself; the animation
// offset's z goes into the roll and its y into the angles.
void WeaponBehavior::updatePose() {
    const Ironsights* sights = IronsightsComponent.get();
    const WeaponPivot* pivot = sights ? sights->WeaponPivotComponent.get() : nullptr;
    const CamAndWeapAnims* anims = sights ? sights->CamAndWeapAnimsComponent.get() : nullptr;
    const Vector3 pivotOffset = pivot ? pivot->animOffsetTarg : Vector3::zero();
    const float dt = Time::deltaTime();
    const float sdt = Time::smoothDeltaTime();

    if (weaponMesh) {
        // The rest pose is read once, before this method first rolls the mesh; read later, it
        // would include the roll and the error would build up.
        if (!meshRestTaken_) {
            weaponMeshInitalPos = weaponMesh->transform().localPosition();
            initialRollAngle = weapon_pose::signedAngle(weaponMesh->transform().localEulerAngles().z);
            meshRestTaken_ = true;
        }
        const bool aiming = sights && sights->aiming();
        const bool backstab = FPSPlayerComponent && FPSPlayerComponent->canBackstab;
        // The target stays 0 until fireRate has passed since the shot began, so the weapon levels
        // out for a shot or swing. A possible backstab takes precedence over blocking.
        weapRollAmt = 0;
        if (Time::time() - shootStartTime > fireRate)
            weapRollAmt = backstab ? backstabRoll : aiming && zoomIsBlock ? blockRoll : 0.0f;
        weapRollAmtSmoothed =
            weapon_pose::smoothDampAngle(weapRollAmtSmoothed, weapRollAmt, rollAngleVel, kRollSmooth, dt);
        const float strafe = FPSWalkerComponent ? FPSWalkerComponent->inputX : 0.0f;
        strafeSmoothed = engine::mathf::lerp(strafeSmoothed, strafe, kStrafeFollow * sdt);

        const float side = sights ? sights->side : 0.0f;
        const float animRoll = anims && sights ? anims->weapAngleAnim.z * sights->weapAngleBobAmt.z : 0.0f;
        rollRot = initialRollAngle + weapRollAmtSmoothed + side * rollSwayAmt + pivotOffset.z -
                  strafeSmoothed * strafeRoll - animRoll;
        engine::Transform& mesh = weaponMesh->transform();
        // Rolling about the shot origin keeps that point in place while the mesh moves around it.
        const Vector3 point = shotOrigin ? shotOrigin->transform().position() : mesh.position();
        const float roll = weapon_pose::signedAngle(mesh.localEulerAngles().z);
        // rotateAround adds to the present pose, so only the shortest difference is applied: a
        // mesh at 350 degrees with rollRot at 5 turns by 15.
        mesh.rotateAround(point, mesh.forward(), engine::mathf::deltaAngle(roll, rollRot));
        // Takes back the shift left by those turns, so the sights line up while aiming.
        if (aiming && !zoomIsBlock)
            mesh.setLocalPosition(Vector3::moveTowards(mesh.localPosition(), weaponMeshInitalPos, kMeshReturn * sdt));
    }

    // Unarmed keeps the roll above but leaves the object's own angles alone.
    if (unarmed) return;
    const Vector3 target = gunAnglesTarget + Vector3{0, pivotOffset.y, 0};
    gunAngles = weapon_pose::smoothDampAngles(gunAngles, target, gunAngleVel, kAngleSmooth, dt);
    transform().setLocalEulerAngles(gunAngles);
}
