/*
 * Emits, moves and retires particles on the CPU, and answers what the renderer needs: material,
 * position, size, colour and bounds. onLateUpdate() drives simulate(), which ages and moves the
 * live particles first and then calls emit() for whatever the emission rate has built up.
 * Particles are stored in the space named by space_, so code that reads a position has to go
 * through worldPosition(). play() and stop() control emission; particles already alive keep moving
 * either way.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/internal/registry.h"
#include "engine/render/quality_settings.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// xorshift32: small, and the same sequence on every platform.
std::uint32_t nextRandom(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

// Setting the lowest bit keeps the state non-zero; xorshift started at 0 would return 0 for ever.
ParticleSystem::ParticleSystem() : rng_(Random::nextU32() | 1u) {}

// Takes the top 24 bits, which a float holds exactly, and divides by 2^24. The result lies in [0,
// 1): the largest is 16777215 / 16777216.
float ParticleSystem::random01() { return static_cast<float>(nextRandom(rng_) >> 8) * (1.0f / 16777216.0f); }

// Does nothing while already playing, so repeated calls do not restart the clock. Live particles
// are kept.
void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

int ParticleSystem::getParticles(std::span<Particle> buffer) const {
    const std::size_t n = std::min(buffer.size(), particles_.size());
    std::copy_n(particles_.begin(), n, buffer.begin());
    return static_cast<int>(n);
}

// Replaces the whole set, so particles beyond count are gone. count is limited by both the buffer
// length and capacity(), and a negative one empties the system.
void ParticleSystem::setParticles(std::span<const Particle> buffer, int count) {
    const auto n =
        static_cast<std::size_t>(std::clamp(count, 0, std::min(capacity(), static_cast<int>(buffer.size()))));
    particles_.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleSystem::setMaxParticles(int count) { maxParticles_ = std::clamp(count, 0, kMaxParticles); }

// Clamps again because describe() exposes maxParticles_ directly, past the setter. Rounding up and
// the floor of 1 keep small effects visible: a cap of 10 at a budget of 0.25 gives 3.
int ParticleSystem::capacity() const {
    const int cap = std::clamp(maxParticles_, 0, kMaxParticles);
    if (cap == 0) return 0;
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(cap) * QualitySettings::particleBudget())));
}

void ParticleSystem::setSimulationSpace(SimulationSpace space) {
    if (space == space_) return;
    // Live particles keep their place in the world.
    const Quaternion rotation = transform().rotation();
    const Vector3 origin = transform().position();
    for (Particle& p : particles_) {
        if (space == SimulationSpace::World) {
            // Velocity is rotated but not offset, since it is a direction and has no origin.
            p.position = origin + rotation * p.position;
            p.velocity = rotation * p.velocity;
        } else {
            p.position = rotation.inverse() * (p.position - origin);
            p.velocity = rotation.inverse() * p.velocity;
        }
    }
    space_ = space;
}

void ParticleSystem::emit(int count) {
    // What does not fit is dropped, not queued: with capacity 100 and 95 alive, emit(20) adds 5.
    // The result is negative when the capacity has fallen below the live count.
    count = std::min(count, capacity() - particleCount());
    if (count <= 0) return;
    const bool world = space_ == SimulationSpace::World;
    const Quaternion rotation = transform().rotation();
    const Vector3 origin = transform().position();
    // The tangent grows without bound towards 90 degrees, hence the limit of 89.
    const float tanAngle = std::tan(std::clamp(shapeAngle_, 0.0f, 89.0f) * mathf::deg2Rad);
    for (int i = 0; i < count; ++i) {
        Vector3 position, direction;
        if (shape_ == ParticleShape::Cone) {
            // A point on the base disc; the farther out it starts, the more it leans outwards.
            const float angle = random01() * 2 * mathf::pi, radius = std::sqrt(random01());
            // The square root spreads points evenly over the area; a plain random radius would
            // crowd the centre. A draw of 0.25 gives radius 0.5, which encloses a quarter of the
            // disc.
            const Vector2 disc{radius * std::cos(angle), radius * std::sin(angle)};
            position = {disc.x * shapeRadius_, disc.y * shapeRadius_, 0};
            // Uses the unit disc, not the scaled position, so a cone of radius 0 still fans out.
            // At 45 degrees the tangent is 1: a rim point leaves along (1, 0, 1) normalised, the
            // centre straight along +Z.
            direction = Vector3{disc.x * tanAngle, disc.y * tanAngle, 1}.normalized();
        } else {
            // A uniform z with a uniform angle covers the sphere evenly, without bunching at the
            // poles.
            const float z = random01() * 2 - 1, angle = random01() * 2 * mathf::pi;
            const float r = std::sqrt(std::max(0.0f, 1 - z * z));
            direction = {r * std::cos(angle), r * std::sin(angle), z};
            // The cube root fills the volume evenly: a draw of 0.125 gives half the radius, which
            // holds an eighth of the ball.
            position = direction * (shapeRadius_ * std::cbrt(random01()));
        }
        Particle& p = particles_.emplace_back();
        // In world space the emitter's pose is applied once, at birth, so moving the emitter later
        // leaves the particle behind.
        p.position = world ? origin + rotation * position : position;
        p.velocity = (world ? rotation * direction : direction) * startSpeed_;
        p.startSize = startSize_;
        p.startLifetime = p.remainingLifetime = startLifetime_;
        p.startColor = startColor_;
    }
}

// Runs in the order expire, move, emit, so a new particle stays at its spawn point until the next
// step.
void ParticleSystem::simulate(float seconds) {
    if (seconds <= 0) return;
    std::erase_if(particles_, [seconds](Particle& p) {
        p.remainingLifetime -= seconds;
        return p.remainingLifetime <= 0;
    });
    Vector3 gravity{0, -kGravity * gravityModifier_, 0};
    // Turned into the emitter's frame so particles still fall down in the world when the emitter
    // is tilted.
    if (space_ == SimulationSpace::Local) gravity = transform().rotation().inverse() * gravity;
    for (Particle& p : particles_) {
        // Velocity is updated before position: from rest, with modifier 1 and a 0.1 s step, it
        // becomes -0.981 and the particle drops 0.0981.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    if (!playing_) return;
    // Only the part of this step inside the duration emits.
    const float emitting = loop_ ? seconds : std::clamp(duration_ - time_, 0.0f, seconds);
    time_ += seconds;
    // The duration test keeps fmod from dividing by zero, which would turn time_ into NaN.
    if (loop_ && duration_ > 0) time_ = std::fmod(time_, duration_);
    // Carries the fraction between steps: rate 20 at 0.125 s owes 2.5, emits 2 and keeps 0.5, so
    // the next step emits 3. Particles refused by emit() for lack of room still count as paid.
    emitDebt_ += std::max(emissionRate_, 0.0f) * emitting;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    emit(due);
    // A one-shot counts as playing until its last particle dies, so play() during that tail is
    // ignored.
    if (!loop_ && time_ >= duration_ && particles_.empty()) playing_ = false;
}

std::shared_ptr<Material> ParticleSystem::sharedMaterial() const {
    return material_ ? material_.asset : Material::missing();
}

void ParticleSystem::setSharedMaterial(std::shared_ptr<Material> material) {
    std::string path = material ? material->path() : std::string();
    material_ = AssetRef<Material>{std::move(path), std::move(material)};
    // Drops the private copy so the new material shows; references from material() end here.
    own_.reset();
}

Material& ParticleSystem::material() {
    if (!own_) own_ = std::make_shared<Material>(*sharedMaterial());
    return *own_;
}

const Material& ParticleSystem::drawnMaterial() const { return own_ ? *own_ : *sharedMaterial(); }

Vector3 ParticleSystem::worldPosition(const Particle& p) const {
    if (space_ == SimulationSpace::World) return p.position;
    return transform().position() + transform().rotation() * p.position;
}

float ParticleSystem::currentSize(const Particle& p) const {
    // endSize_ is a factor on the start size: start 2 and end 0.5 give 2 * 0.75 = 1.5 at half
    // life.
    return p.startSize * mathf::lerpUnclamped(1, endSize_, p.lifeFraction());
}

Color ParticleSystem::currentColor(const Particle& p) const {
    return p.startColor * Color::lerp(Color::white(), endColor_, p.lifeFraction());
}

Bounds ParticleSystem::worldBounds() const {
    if (particles_.empty()) return {transform().position(), {}};
    // Starts from the first particle, since a default box would pull the world origin into the
    // bounds.
    Bounds box{worldPosition(particles_.front()), {}};
    for (const Particle& p : particles_) {
        const Vector3 half = Vector3::one() * (currentSize(p) * 0.5f);
        const Vector3 at = worldPosition(p);
        box.encapsulate(Bounds{at, half});
    }
    return box;
}

void ParticleSystem::onEnable() {
    render_detail::join(this);
    // A pooled effect that wakes again starts afresh.
    if (playOnAwake_) {
        clear();
        // play() returns early while playing_ is set, so it is cleared first to restart the clock.
        playing_ = false;
        play();
    }
}

void ParticleSystem::onDisable() { render_detail::leave(this); }

// A zero delta leaves everything as it was, because simulate() returns at once.
void ParticleSystem::onLateUpdate() { simulate(Time::deltaTime()); }

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& b) {
    b.field("duration", &ParticleSystem::duration_)
        .field("loop", &ParticleSystem::loop_)
        .field("playOnAwake", &ParticleSystem::playOnAwake_)
        .field("startLifetime", &ParticleSystem::startLifetime_)
        .field("startSpeed", &ParticleSystem::startSpeed_)
        .field("startSize", &ParticleSystem::startSize_)
        .field("startColor", &ParticleSystem::startColor_)
        .field("endColor", &ParticleSystem::endColor_)
        .field("endSize", &ParticleSystem::endSize_)
        .field("gravityModifier", &ParticleSystem::gravityModifier_)
        .field("shape", &ParticleSystem::shape_)
        .field("shapeAngle", &ParticleSystem::shapeAngle_)
        .field("shapeRadius", &ParticleSystem::shapeRadius_)
        .field("simulationSpace", &ParticleSystem::space_)
        .field("maxParticles", &ParticleSystem::maxParticles_)
        .field("emissionRate", &ParticleSystem::emissionRate_)
        .field("material", &ParticleSystem::material_)
        .operation("Play", &ParticleSystem::play)
        .operation("Stop", &ParticleSystem::stop)
        .operation("Clear", &ParticleSystem::clear)
        .operation("Emit", &ParticleSystem::emit);
}

}  // namespace engine
