#pragma once
// A soldier's gun. The soldier's behaviour starts a volley with Fire(); from then on this fires
// the burst at a fixed rate, each shot a ray from the soldier's eyes toward its target with
// random spread and damage, with a tracer, impact effects, a muzzle flash and a shot sound.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

class AI;
class FPSRigidBodyWalker;
class WeaponEffects;

class NPCAttack : public engine::Component {
public:
    static void describe(engine::TypeBuilder<NPCAttack>& t);
    void onEnable() override;
    void onUpdate() override;
    void onLateUpdate() override;
    // A soldier that stops (death, removal) leaves no flash or muzzle light showing.
    void onDisable() override;

    void Fire();
    void FireOneShot();

    // The shot's hit among a ray's hits: the nearest one not on `shooter` or its children,
    // whatever order the hits come in (the first of equally near ones); null when there is none.
    static const engine::RaycastHit* ShotHit(const std::vector<engine::RaycastHit>& hits,
                                             const engine::Transform& shooter);

    // Settings.
    float inaccuracy = 0.5f;
    float fireRate = 0.097f;
    int burstShots = 0;
    int randomShots = 0;
    float force = 20;
    float damage = 10;
    bool isMeleeAttack = false;
    bool reloading = false;
    engine::Ref<engine::MeshRenderer> muzzleFlash;
    // The muzzle's point light, shown and hidden with the flash; found under the flash when unset.
    engine::Ref<engine::Light> muzzleLight;
    engine::Ref<engine::Object> muzzleParticle;
    engine::AssetRef<engine::AudioClip> firesnd;
    float fireFxRandPitch = 0.86f;

    // Burst state.
    float shootStartTime = 0;
    bool shooting = false;
    bool doneShooting = true;
    int shotsFired = 0;
    bool randBurstState = false;
    int randShotsAmt = 0;
    float damageAmt = 0;
    engine::Vector3 targetPos;
    engine::Vector3 rayOrigin;
    engine::Vector3 targetDir;
    engine::RaycastHit hits;
    bool hitObject = false;
    bool mFlashState = false;

    // Links, resolved when enabled.
    engine::Transform* myTransform = nullptr;
    engine::Transform* muzzleFlashTransform = nullptr;
    engine::Ref<AI> AIComponent;
    engine::Ref<WeaponEffects> WeaponEffectsComponent;
    engine::Ref<engine::Object> playerObj;
    engine::Ref<FPSRigidBodyWalker> FPSWalker;
    // The gun's own sound source (on the rifle, not one of the soldier's voice or footstep
    // sources); set in the template, else the source on the flash's nearest ancestor.
    engine::Ref<engine::AudioSource> aSource;

private:
    // The target is the player's body, the player's lean pivot or a soldier whose AI is enabled.
    bool targetStillValid() const;
    // The shared effects component on the player's weapon object, looked up again while missing.
    WeaponEffects* effects();
    void showFlash(bool shown);
    void applyShotDamage(engine::Object& hit, int hitLayer);

    std::vector<engine::RaycastHit> shotHits_;  // reused by every shot
};
