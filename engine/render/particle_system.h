#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/render/material.h"
#include "engine/render/particle.h"

namespace engine {

enum class ParticleShape { Cone, Sphere };
enum class SimulationSpace { Local, World };

template <>
struct EnumNames<ParticleShape> {
    static constexpr EnumEntry entries[] = {{"Cone", 0}, {"Sphere", 1}};
};
template <>
struct EnumNames<SimulationSpace> {
    static constexpr EnumEntry entries[] = {{"Local", 0}, {"World", 1}};
};

// Smoke, sparks and flashes: particles born at the object (bursts or a rate over
// time), moved by their speed and gravity in game time, and drawn as camera-facing
// quads with the system's material in the transparent pass, one draw per system.
// Cones open along the object's forward axis; spheres throw particles outwards.
// The system is also its own renderer: material() is this system's copy, as with
// MeshRenderer, so fading one muzzle's smoke ("_TintColor") leaves the others alone.
class ParticleSystem : public Component {
public:
    static constexpr int kMaxParticles = 256;

    ParticleSystem();

    // --- playing
    // Starts emitting over time from the start of the duration; live particles stay.
    void play();
    // Stops emitting; live particles finish their lives.
    void stop();
    // Kills every live particle at once.
    void clear();
    // Born now at the emitter, whether or not the system plays, up to capacity().
    void emit(int count);
    // From play() until stop(), or until a system that does not loop is past its
    // duration and its last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop_ || time_ < duration_); }
    // Seconds into the current cycle of the duration.
    float time() const { return time_; }

    // --- the live particles, oldest first and newest last
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    // Copies the oldest min(count, buffer size) particles; returns how many.
    int getParticles(std::span<Particle> buffer) const;
    // Replaces the live particles with the first `count` of `buffer` (beyond capacity() they are dropped).
    void setParticles(std::span<const Particle> buffer, int count);

    // --- settings
    float emissionRate() const { return emissionRate_; }  // particles per second while emitting
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float startSpeed() const { return startSpeed_; }
    void setStartSpeed(float metresPerSecond) { startSpeed_ = metresPerSecond; }
    float startLifetime() const { return startLifetime_; }
    void setStartLifetime(float seconds) { startLifetime_ = seconds; }
    float startSize() const { return startSize_; }
    void setStartSize(float metres) { startSize_ = metres; }
    Color startColor() const { return startColor_; }
    void setStartColor(const Color& color) { startColor_ = color; }
    // Multiplies the start colour and size by the end of a particle's life (white and 1: no change).
    Color endColor() const { return endColor_; }
    void setEndColor(const Color& color) { endColor_ = color; }
    float endSize() const { return endSize_; }
    void setEndSize(float factor) { endSize_ = factor; }
    float gravityModifier() const { return gravityModifier_; }  // share of 9.81 m/s^2 downwards
    void setGravityModifier(float modifier) { gravityModifier_ = modifier; }
    ParticleShape shape() const { return shape_; }
    void setShape(ParticleShape shape) { shape_ = shape; }
    float shapeAngle() const { return shapeAngle_; }  // a cone's half angle, degrees
    void setShapeAngle(float degrees) { shapeAngle_ = degrees; }
    float shapeRadius() const { return shapeRadius_; }  // metres: the cone's base, the sphere
    void setShapeRadius(float metres) { shapeRadius_ = metres; }
    SimulationSpace simulationSpace() const { return space_; }
    void setSimulationSpace(SimulationSpace space);
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    int maxParticles() const { return maxParticles_; }
    void setMaxParticles(int count);  // clamped to 0..256
    // What this quality level allows: maxParticles() scaled by the particle budget, at least one.
    int capacity() const;

    // --- drawing
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    Material& material();  // this system's own copy, made from the shared one on first access
    const Material& drawnMaterial() const;
    // Where a live particle is in the world, and how big and what colour it is now.
    Vector3 worldPosition(const Particle& p) const;
    float currentSize(const Particle& p) const;
    Color currentColor(const Particle& p) const;
    // The box around every live particle, sizes included; empty at the object when there are none.
    Bounds worldBounds() const;

    // Ages, moves and emits by `seconds` of game time; the frame does it after the late updates.
    void simulate(float seconds);

    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;
    static void describe(TypeBuilder<ParticleSystem>& b);

private:
    float random01();

    float duration_ = 5;
    bool loop_ = true;
    bool playOnAwake_ = true;
    float startLifetime_ = 5;
    float startSpeed_ = 5;
    float startSize_ = 1;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    float endSize_ = 1;
    float gravityModifier_ = 0;
    ParticleShape shape_ = ParticleShape::Cone;
    float shapeAngle_ = 25;
    float shapeRadius_ = 1;
    SimulationSpace space_ = SimulationSpace::Local;
    int maxParticles_ = kMaxParticles;
    float emissionRate_ = 10;
    AssetRef<Material> material_;
    std::shared_ptr<Material> own_;

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;  // the fraction of a particle the rate owes from earlier frames
    std::uint32_t rng_;   // its own stream: effects never shift the game's seeded draws
};

}  // namespace engine
