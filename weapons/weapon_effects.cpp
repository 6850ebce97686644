/*
 * Turns one hit into a burst of particles and a sound. ImpactEffects looks up the hit object's tag
 * in a fixed table, moves that surface's shared burst object to the hit point, fires the particle
 * systems under it and plays a clip picked at random. The steps pass their results through members
 * such as rotateParticle and activeParticles, so one impact has to finish before the next begins.
 * Loudness depends on who attacked and on the weapon in hand, which is read afresh for each
 * impact.
 */
#include "weapons/weapon_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "player/fps_rigid_body_walker.h"
#include "weapons/play_audio_at_pos.h"
#include "weapons/player_walker.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

ENGINE_REGISTER_COMPONENT(WeaponEffects);

using engine::Vector3;
using W = WeaponEffects;

// Registers the burst objects, tracer systems, mark lists and sound lists. Links found in onStart
// and the scratch state of an impact are left out, since the code fills those in while running.
void WeaponEffects::describe(engine::TypeBuilder<WeaponEffects>& t) {
    t.field("dirtImpact", &W::dirtImpact)
        .field("metalImpact", &W::metalImpact)
        .field("woodImpact", &W::woodImpact)
        .field("waterImpact", &W::waterImpact)
        .field("glassImpact", &W::glassImpact)
        .field("fleshImpact", &W::fleshImpact)
        .field("stoneImpact", &W::stoneImpact)
        .field("explosion", &W::explosion)
        .field("npcTracerParticles", &W::npcTracerParticles)
        .field("playerTracerParticles", &W::playerTracerParticles)
        .field("bubbleParticles", &W::bubbleParticles)
        .field("dirtMarksID", &W::dirtMarksID)
        .field("metalMarksID", &W::metalMarksID)
        .field("woodMarksID", &W::woodMarksID)
        .field("glassMarksID", &W::glassMarksID)
        .field("stoneMarksID", &W::stoneMarksID)
        .field("dirtMarksMeleeID", &W::dirtMarksMeleeID)
        .field("metalMarksMeleeID", &W::metalMarksMeleeID)
        .field("woodMarksMeleeID", &W::woodMarksMeleeID)
        .field("defaultImpactSounds", &W::defaultImpactSounds)
        .field("metalImpactSounds", &W::metalImpactSounds)
        .field("woodImpactSounds", &W::woodImpactSounds)
        .field("waterImpactSounds", &W::waterImpactSounds)
        .field("glassImpactSounds", &W::glassImpactSounds)
        .field("fleshImpactSounds", &W::fleshImpactSounds)
        .field("stoneImpactSounds", &W::stoneImpactSounds)
        .field("defaultImpactSoundsMelee", &W::defaultImpactSoundsMelee)
        .field("metalImpactSoundsMelee", &W::metalImpactSoundsMelee)
        .field("woodImpactSoundsMelee", &W::woodImpactSoundsMelee)
        .field("fleshImpactSoundsMelee", &W::fleshImpactSoundsMelee)
        .field("stoneImpactSoundsMelee", &W::stoneImpactSoundsMelee);
}

// Runs before the first impact can be handled properly: EmitRotatedParticle indexes
// activeParticles up to the live count, so the buffer gets its full size here. The weapon taken
// here is only a first value, as ImpactEffects replaces it.
void WeaponEffects::onStart() {
    weaponObj = &object();
    PlayerWeaponsComponent = object().getComponentInChildren<PlayerWeapons>(true);
    if (PlayerWeaponsComponent) WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    FPSWalkerComponent = mainCameraWalker();
    activeParticles.assign(engine::ParticleSystem::kMaxParticles, {});
}

const WeaponEffects::Surface& WeaponEffects::surfaceOf(const engine::Object& hit) {
    // Bodies and water take no marks: their rows give the last row's lists, which are never used.
    static const Surface kSurfaces[] = {
        {"Stone", &W::stoneImpact, true, &W::stoneImpactSounds, &W::stoneImpactSoundsMelee, &W::stoneMarksID,
         &W::dirtMarksMeleeID},
        {"Flesh", &W::fleshImpact, false, &W::fleshImpactSounds, &W::fleshImpactSoundsMelee, &W::dirtMarksID,
         &W::dirtMarksMeleeID},
        {"Dirt", &W::dirtImpact, true, &W::defaultImpactSounds, &W::defaultImpactSoundsMelee, &W::dirtMarksID,
         &W::dirtMarksMeleeID},
        {"Wood", &W::woodImpact, true, &W::woodImpactSounds, &W::woodImpactSoundsMelee, &W::woodMarksID,
         &W::woodMarksMeleeID},
        {"Glass", &W::glassImpact, false, &W::glassImpactSounds, &W::glassImpactSounds, &W::glassMarksID,
         &W::glassMarksID},
        {"Metal", &W::metalImpact, true, &W::metalImpactSounds, &W::metalImpactSoundsMelee, &W::metalMarksID,
         &W::metalMarksMeleeID},
        {"Water", &W::waterImpact, false, &W::waterImpactSounds, &W::waterImpactSounds, &W::dirtMarksID,
         &W::dirtMarksMeleeID},
    };
    // An object with none of the listed tags throws the metal burst unrotated, with the default
    // sounds and the dirt marks.
    static const Surface kAnyOther{"", &W::metalImpact, false, &W::defaultImpactSounds, &W::defaultImpactSoundsMelee,
                                   &W::dirtMarksID, &W::dirtMarksMeleeID};
    // The first matching row wins. Both tables are static, so the returned reference stays valid
    // after the call.
    for (const Surface& s : kSurfaces)
        if (hit.compareTag(s.tag)) return s;
    return kAnyOther;
}

bool WeaponEffects::ImpactEffects(const engine::Collider& hitcol, Vector3 hitPoint, bool NpcAttack, bool meleeAttack,
                                  Vector3 rayNormal) {
    // The player may have switched weapons since the last hit, and impactVolume below reads this
    // link.
    if (PlayerWeaponsComponent) WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    const Surface& surface = surfaceOf(hitcol.object());
    impactObj = this->*surface.impact;
    // Must be set before the emission loop, because EmitRotatedParticle reads the flag from the
    // member and not from an argument.
    rotateParticle = surface.rotate;
    const Clips& sounds = this->*(meleeAttack ? surface.meleeSounds : surface.gunSounds);
    // A list that starts with an unset clip keeps the previous hit's sound.
    if (!sounds.empty() && sounds.front())
        hitSound = sounds[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(sounds.size())))];

    if (engine::Object* impact = impactObj.get()) {
        impact->setActive(true);
        // The object is moved before its systems emit, so the new particles start at this hit and
        // not at the previous one.
        impact->transform().setPosition(hitPoint);
        for (engine::Transform* child : impact->transform().children()) {
            partSys = child->object().getComponent<engine::ParticleSystem>();
            if (partSys) EmitRotatedParticle(*partSys, rayNormal);
        }
    }
    hitVolumeAmt = impactVolume(NpcAttack);
    PlayAudioAtPos::PlayClipAt(hitSound, hitPoint, hitVolumeAmt, 1, 1, 3, 500);
    return true;
}

int WeaponEffects::emitBurst(engine::ParticleSystem& system) {
    // Rounds to the nearest whole particle: a rate of 12.6 emits 13, and a rate below 0.5 emits
    // none.
    const int count = static_cast<int>(std::lround(system.emissionRate()));
    system.emit(count);
    return count;
}

Vector3 WeaponEffects::inSimulationSpace(const engine::ParticleSystem& system, Vector3 direction) {
    return system.simulationSpace() == engine::SimulationSpace::Local
               ? system.transform().inverseTransformDirection(direction)
               : direction;
}

void WeaponEffects::EmitRotatedParticle(engine::ParticleSystem& partSysToRotate, Vector3 direction) {
    const int burst = emitBurst(partSysToRotate);
    // Surfaces that don't rotate keep the velocities the system gave them, and the buffer is left
    // untouched.
    if (!rotateParticle) return;
    numParticlesAlive = partSysToRotate.getParticles(activeParticles);
    const Vector3 along = inSimulationSpace(partSysToRotate, direction);
    const float startSpeed = partSysToRotate.startSpeed();
    // Half the burst leaves slower than the system's start speed and half faster, all along the normal.
    for (int i = numParticlesAlive - 1; i >= 0 && i > numParticlesAlive - 1 - burst; --i) {
        // With a start speed of 4, the slow branch gives 0.4 to 4 and the fast one 5 to 7.
        // Clamping lifts very small draws, so no particle hangs still at the surface unless the
        // start speed is zero.
        randvel = engine::Random::value() > 0.5f
                      ? startSpeed * std::clamp(engine::Random::value(), 0.1f, 1.0f)
                      : startSpeed + startSpeed * std::clamp(engine::Random::value(), 0.25f, 0.75f);
        activeParticles[static_cast<std::size_t>(i)].velocity = along * randvel;
    }
    // The new velocities exist only in the buffer until they are handed back here.
    partSysToRotate.setParticles(activeParticles, numParticlesAlive);
}

// NPC hits, offhand melee swings and hits with no weapon in hand play at full volume. The pellet
// count is tested before the fire mode, so a semi-automatic weapon with 8 pellets gets 0.2 per
// pellet, not 1.
float WeaponEffects::impactVolume(bool NpcAttack) const {
    const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    if (NpcAttack || !weapon || weapon->meleeActive) return 1;
    if (weapon->projectileCount >= 2) return 0.2f;  // a shotgun's pellets would stack up loud
    return weapon->semiAuto ? 1.0f : 0.8f;
}
