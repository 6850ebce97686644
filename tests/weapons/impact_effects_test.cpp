// Impact bursts and sounds by surface: the table of tags and the melee flag, bursts
// re-aimed along the surface normal where the surface calls for it, the kept sound of
// a list without a first clip, tracers, bubble trails and the explosion.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "tests/engine/math/math_expect.h"
#include "tests/weapons/effects_fixture.h"

namespace weapons_test {
namespace {

using engine::Vector3;

// Reads a sound's outcome from the pool's audio object, not just from the effects component, so a
// test sees what was really handed to a source.
class ImpactEffects : public EffectsFixture {
protected:
    // The one-shot audio object the last sound went to.
    engine::AudioSource& lastSound() {
        // nextActive is the slot to be handed out next, so the last one used lies one step behind
        // it. Adding n before the modulo keeps the index from going negative: with 30 copies and
        // nextActive back at 0, (0 + 30 - 1) % 30 gives 29. The entry must hold at least one copy,
        // since n is the divisor.
        const auto& e = pool->objRegistry[0];
        const int n = static_cast<int>(e.pooledObjs.size());
        return *e.pooledObjs[static_cast<std::size_t>((e.nextActive + n - 1) % n)]->getComponent<engine::AudioSource>();
    }
    // Empties the bursts between table rows. Several rows share a system, so particles left from
    // an earlier row would spoil the exact counts.
    void clearBursts() {
        for (const char* s : {"dirt", "metal", "wood", "water", "glass", "flesh", "stone", "explosion"}) burst(s).clear();
    }
};

// Runs each row as one hit on a fresh surface and checks in turn where the burst stands, which
// system fired, which sound was chosen and played, and which way the particles fly.
TEST_F(ImpactEffects, TheSurfaceTagAndMeleeFlagPickTheBurstTheSoundAndTheReAiming) {
    struct Case {
        const char* tag;
        bool melee;
        const char* impactName;
        const char* sound;
        bool reAimed;
    };
    // Re-aiming goes with the tag, not with the burst: Metal and the unlisted tags both fire the
    // metal burst, but only Metal turns it along the normal. Burst and sound are separate choices
    // too, as Dirt has its own burst with the default sound. Glass and Water keep one sound for
    // gun and melee.
    const Case cases[] = {
        {"Stone", false, "stone", "stone", true},     {"Stone", true, "stone", "stone melee", true},
        {"Flesh", false, "flesh", "flesh", false},    {"Flesh", true, "flesh", "flesh melee", false},
        {"Dirt", false, "dirt", "default", true},     {"Dirt", true, "dirt", "default melee", true},
        {"Wood", false, "wood", "wood", true},        {"Wood", true, "wood", "wood melee", true},
        {"Glass", false, "glass", "glass", false},    {"Glass", true, "glass", "glass", false},
        {"Metal", false, "metal", "metal", true},     {"Metal", true, "metal", "metal melee", true},
        {"Water", false, "water", "water", false},    {"Water", true, "water", "water", false},
        {"Concrete", false, "metal", "default", false}, {"Untagged", true, "metal", "default melee", false},
    };
    const Vector3 normal{1, 0, 0};  // across the bursts' own +z, so re-aimed particles tell
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.melee ? " melee" : " gun"));
        clearBursts();
        engine::Object& wall = surface(c.tag);
        // The row's index becomes z, so no two rows hit the same point and a position left from an
        // earlier row cannot pass. The metal burst, for instance, is expected at z 10 and 11 for
        // Metal and at 14 and 15 for the unlisted tags. The subtraction needs c to be a reference
        // into the array; a copy would break it.
        const Vector3 point{2, 1, float(&c - cases)};

        EXPECT_TRUE(effects->ImpactEffects(*wall.getComponent<engine::Collider>(), point, false, c.melee, normal));

        EXPECT_TRUE(engine::vectorsNear(impact(c.impactName).transform().position(), point));
        // Checks the silent systems as well, so a hit that fires a second burst fails. The
        // std::string makes this a comparison of text, not of pointers.
        for (const char* other : {"dirt", "metal", "wood", "water", "glass", "flesh", "stone"})
            EXPECT_EQ(burst(other).particleCount(), other == std::string(c.impactName) ? kBurst : 0) << other;
        // The path shows which list was drawn from; the pointer comparison below then ties that
        // choice to the clip on the pooled source.
        EXPECT_EQ(effects->hitSound.path, c.sound);
        EXPECT_EQ(lastSound().clip().get(), effects->hitSound.get());
        EXPECT_TRUE(lastSound().isPlaying());
        EXPECT_FLOAT_EQ(lastSound().minDistance(), 3);
        EXPECT_FLOAT_EQ(lastSound().maxDistance(), 500);

        // The system's own start speed is the unit for the shares below, so the bounds hold
        // whatever speed the fixture gives it.
        const float startSpeed = burst(c.impactName).startSpeed();
        for (const engine::Particle& p : burst(c.impactName).particles()) {
            // Particles that are not re-aimed must still fly along the burst's +z, at right angles
            // to the normal, so the two outcomes cannot be confused.
            const Vector3 along = c.reAimed ? normal : Vector3{0, 0, 1};
            EXPECT_TRUE(engine::vectorsNear(p.velocity.normalized(), along, 1e-4f)) << p.velocity;
            if (!c.reAimed) continue;
            const float share = p.velocity.magnitude() / startSpeed;
            // A re-aimed particle may have 0.1 to 1 times the start speed, or 1.25 to 1.75 times.
            // The gap is part of the rule: a share of 1.1 fails. The 1e-5 only absorbs float
            // rounding at the ends.
            EXPECT_TRUE((share >= 0.1f - 1e-5f && share <= 1 + 1e-5f) || (share >= 1.25f - 1e-5f && share <= 1.75f + 1e-5f))
                << share;
        }
    }
}

// Two hits go to the same system without clearing it, each with its own normal. If the second hit
// turned the whole system, the first burst would also point along y.
TEST_F(ImpactEffects, OnlyTheNewestBurstIsReAimed) {
    engine::Object& wall = surface("Stone");
    engine::Collider& collider = *wall.getComponent<engine::Collider>();
    effects->ImpactEffects(collider, {}, false, false, {1, 0, 0});
    effects->ImpactEffects(collider, {}, false, false, {0, 1, 0});
    // The check relies on particles being listed oldest first: indexes below kBurst belong to the
    // first hit, the rest to the second.
    const auto particles = burst("stone").particles();
    ASSERT_EQ(particles.size(), 2u * kBurst);
    for (std::size_t i = 0; i < particles.size(); ++i)
        EXPECT_TRUE(engine::vectorsNear(particles[i].velocity.normalized(), i < kBurst ? Vector3{1, 0, 0} : Vector3{0, 1, 0},
                                        1e-4f))
            << i;
}

// The metal hit comes first to give hitSound a known value. The wood hit then finds an unset clip
// at the head of its list and must leave that value alone, so the metal clip is what plays again.
TEST_F(ImpactEffects, AListStartingWithAnUnsetClipKeepsThePreviousSound) {
    // The second clip is valid on purpose: it shows that the unset first element decides, and that
    // the list is not searched for a usable one.
    effects->woodImpactSounds = {{}, clip(0.2f, "never drawn")};
    effects->ImpactEffects(*surface("Metal").getComponent<engine::Collider>(), {}, false, false, {0, 0, -1});
    effects->ImpactEffects(*surface("Wood").getComponent<engine::Collider>(), {}, false, false, {0, 0, -1});
    EXPECT_EQ(effects->hitSound.path, "metal");
    EXPECT_EQ(lastSound().clip().get(), effects->hitSound.get());
}

// No burst has fired before in this test, so a count of exactly kBurst means the explosion was
// emitted once.
TEST_F(ImpactEffects, TheExplosionBurstsAtTheBlast) {
    effects->ExplosionEffect({3, 4, 5});
    EXPECT_TRUE(engine::vectorsNear(impact("explosion").transform().position(), {3, 4, 5}));
    EXPECT_EQ(burst("explosion").particleCount(), kBurst);
}

// Lends the wood and metal systems to the tracers, so the burst() and impact() helpers can inspect
// them. Two different systems are needed to tell whose tracer was drawn.
class Tracers : public ImpactEffects {
protected:
    Tracers() {
        effects->playerTracerParticles = &burst("wood");
        effects->npcTracerParticles = &burst("metal");
    }
};

// A burst of several is one streak: the newest particle leads at the shot's start, the older ones follow it on
// the shot's line, each smaller, all at the system's speed along the shot.
TEST_F(Tracers, EachShooterDrawsFromItsSystemAndItsBurstStreaksAlongTheShot) {
    const Vector3 direction = Vector3{1, 0, 1}.normalized();
    // The third argument moves the start along the shot, forwards if positive and backwards if
    // negative. With the direction at about (0.707, 0, 0.707), the player's streak starts near
    // (1.414, 1, 1.414) and the other near (-2.121, 1, -2.121).
    effects->BulletTracers(direction, {0, 1, 0}, 2, 0, true);
    effects->BulletTracers(direction, {0, 1, 0}, -3, 0, false);

    const struct {
        const char* system;
        Vector3 start;
    } cases[] = {{"wood", Vector3{0, 1, 0} + direction * 2}, {"metal", Vector3{0, 1, 0} - direction * 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        // The start point is looked up on the first child, not on the impact object itself.
        EXPECT_TRUE(engine::vectorsNear(impact(c.system).transform().child(0)->position(), c.start));
        const auto particles = burst(c.system).particles();
        ASSERT_EQ(particles.size(), std::size_t(kBurst));
        EXPECT_TRUE(engine::vectorsNear(particles.back().position, c.start, 1e-4f)) << "the newest leads";
        for (std::size_t i = 0; i < particles.size(); ++i) {
            EXPECT_TRUE(engine::vectorsNear(particles[i].velocity, direction * burst(c.system).startSpeed(), 1e-4f)) << i;
            // The direction has unit length, so the size of the cross product is the particle's
            // distance from the shot's line, and zero means it lies on it.
            const Vector3 behind = c.start - particles[i].position;
            EXPECT_NEAR(Vector3::cross(behind, direction).magnitude(), 0, 1e-4f) << i << " on the shot's line";
            if (i == 0) continue;
            // Particles are listed oldest first, so each must lie more than 0.01 ahead of the one
            // before it; the strict bound rejects a burst piled up at one point.
            EXPECT_GT(Vector3::dot(particles[i].position - particles[i - 1].position, direction), 0.01f) << i;
            EXPECT_GT(particles[i].startSize, particles[i - 1].startSize) << i;
        }
    }
}

TEST_F(Tracers, UnsetSystemsDrawNothing) {
    // Only the one system is unset. The player's stays in place, so its zero count shows that the
    // shot does not fall back to it.
    effects->npcTracerParticles = nullptr;
    effects->BulletTracers({0, 0, 1}, {}, -3, 0, false);
    EXPECT_EQ(burst("metal").particleCount(), 0);
    EXPECT_EQ(burst("wood").particleCount(), 0);
}

}  // namespace
}  // namespace weapons_test
