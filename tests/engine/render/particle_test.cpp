// Particle systems under the null renderer: emission, lifetimes, the cap and the
// quality budget, the live-particle buffer, simulation spaces, game time, the
// system's own material copy, and what a frame draws of them.
#include <vector>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/internal/frame_plan.h"
#include "engine/render/internal/static_batches.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::Color;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vector3;

// The quality level is global and scales how many particles a system may hold. Level 5 leaves the
// cap of 256 whole, so the counts in these tests depend only on what each test sets; the
// destructor sets level 3 for whatever runs next.
class Particles : public RenderFixture {
protected:
    Particles() { engine::QualitySettings::setQualityLevel(5); }
    ~Particles() override { engine::QualitySettings::setQualityLevel(3); }

    // Idle and empty: tests start it as they need. Speed 0 keeps particles where they are born.
    ParticleSystem& system(const char* name, Vector3 position = {}) {
        engine::Object& o = hw.create(name);
        o.transform().setPosition(position);
        auto* ps = o.addComponent<ParticleSystem>();
        // A newly added system is already playing. stop() ends that but lets live particles
        // finish, so clear() is needed as well to start from none.
        ps->stop();
        ps->clear();
        ps->setStartSpeed(0);
        ps->setStartLifetime(10);
        ps->setShapeRadius(0);
        ps->setSharedMaterial(smoke);
        return *ps;
    }

    void seconds(double s) { hw.advance(s); }

    // The buffer starts at the largest size a system can have, so nothing is cut off, then shrinks
    // to the number getParticles() says it wrote.
    std::vector<Particle> live(const ParticleSystem& ps) {
        std::vector<Particle> buffer(ParticleSystem::kMaxParticles);
        buffer.resize(static_cast<std::size_t>(ps.getParticles(buffer)));
        return buffer;
    }

    // The material every system() starts with. Tests compare its address with drawnMaterial() to
    // tell the shared material from a system's own copy.
    std::shared_ptr<engine::Material> smoke = std::make_shared<engine::Material>(engine::ShaderKind::Transparent);
};

TEST_F(Particles, BurstsAreBornAtOnceUpToTheCap) {
    ParticleSystem& ps = system("Sparks");
    ps.emit(10);
    EXPECT_EQ(ps.particleCount(), 10);
    // 10 are alive and 300 more are asked for: 246 fit under the cap of 256 and the rest are
    // dropped, not queued.
    ps.emit(300);
    EXPECT_EQ(ps.particleCount(), 256);
    // A maximum above 256 is clamped when it is set, so the getter gives 256 and not 1000.
    ps.setMaxParticles(1000);
    EXPECT_EQ(ps.maxParticles(), 256);
    ps.emit(1);
    EXPECT_EQ(ps.particleCount(), 256);
    ps.setMaxParticles(8);
    ps.clear();
    ps.emit(20);
    EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(Particles, TheQualityLevelsBudgetScalesTheCap) {
    // The capacity is the maximum scaled by the level's budget: 256 becomes 64 at level 0, 128 at
    // level 1, 180 at level 2 and stays 256 at level 5. A maximum of 1 at level 0 still gives 1,
    // though a quarter of it would round down to nothing, while a maximum of 0 stays 0.
    struct Case {
        int level;
        int maxParticles;
        int capacity;
    } cases[] = {{0, 256, 64}, {1, 256, 128}, {2, 256, 180}, {5, 256, 256}, {0, 1, 1}, {0, 0, 0}};
    ParticleSystem& ps = system("Smoke");
    for (const Case& c : cases) {
        engine::QualitySettings::setQualityLevel(c.level);
        ps.setMaxParticles(c.maxParticles);
        ps.clear();
        // Asks for at least as many as any case can hold, so the count that results is the
        // capacity itself.
        ps.emit(256);
        EXPECT_EQ(ps.capacity(), c.capacity) << "level " << c.level << ", max " << c.maxParticles;
        EXPECT_EQ(ps.particleCount(), c.capacity) << "level " << c.level << ", max " << c.maxParticles;
    }
}

TEST_F(Particles, TheRateEmitsOverGameTimeWhilePlaying) {
    ParticleSystem& ps = system("Smoke");
    ps.setEmissionRate(30);
    seconds(1);
    EXPECT_EQ(ps.particleCount(), 0) << "not playing";
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    seconds(1);
    // Births fall on frame steps, so the count may be one off the exact 30.
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    ps.setEmissionRate(90);  // at run time
    EXPECT_EQ(ps.emissionRate(), 90);
    seconds(0.5);
    // 30 from the first second plus 90 * 0.5 = 45 at the new rate. The lifetime of 10 seconds
    // means none have died yet.
    EXPECT_NEAR(ps.particleCount(), 75, 2);
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& ps = system("Flash");
    ps.setStartLifetime(0.5f);
    ps.emit(5);
    seconds(0.4);
    EXPECT_EQ(ps.particleCount(), 5);
    // 0.6 seconds in all, past the lifetime of 0.5; the check before it was at 0.4.
    seconds(0.2);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, StopEndsEmissionAndLetsTheLiveOnesFinish) {
    ParticleSystem& ps = system("Smoke");
    ps.setStartLifetime(1);
    ps.setEmissionRate(20);
    ps.play();
    seconds(0.5);
    const int alive = ps.particleCount();
    EXPECT_NEAR(alive, 10, 1);
    ps.stop();
    // stop() clears the playing state at once, even with particles alive. A system that runs out
    // its duration by itself keeps it until the last one dies, as the next test shows.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    // Now at 0.8 seconds, so even the oldest particle is younger than its lifetime of 1.
    seconds(0.3);
    EXPECT_EQ(ps.particleCount(), alive) << "none born, none dead yet";
    // At 1.6 seconds in all, even a particle born just before the stop at 0.5 has passed its
    // lifetime.
    seconds(0.8);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.emit(3);
    ps.clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, ASystemThatDoesNotLoopEmitsForItsDurationThenStops) {
    ParticleSystem& ps = system("Puff");
    ps.setLoop(false);
    ps.setDuration(0.5f);
    ps.setStartLifetime(0.25f);
    ps.setEmissionRate(40);
    ps.play();
    // Just past the duration of 0.5: emission is over, but particles born after 0.3 are still
    // within their lifetime of 0.25.
    seconds(0.55);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "its last particles still live";
    seconds(0.5);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(Particles, TheBufferListsTheNewestLast) {
    ParticleSystem& ps = system("Trail");
    ps.setStartLifetime(0.5f);
    // The start size marks the order of birth. At the end of the loop the particles are about 0.8,
    // 0.6, 0.4 and 0.2 seconds old, so a lifetime of 0.5 leaves sizes 3 and 4.
    for (int i = 0; i < 4; ++i) {
        ps.setStartSize(static_cast<float>(i + 1));
        ps.emit(1);
        seconds(0.2);
    }
    // The first has died; the rest keep the order they were born in.
    const std::vector<Particle> buffer = live(ps);
    ASSERT_EQ(buffer.size(), 2u);
    EXPECT_EQ(buffer[0].startSize, 3);
    EXPECT_EQ(buffer[1].startSize, 4);
    EXPECT_GT(buffer[1].remainingLifetime, buffer[0].remainingLifetime);

    // A buffer too small for all live particles is filled from the oldest on, and the return value
    // is the number written, not the number alive.
    std::vector<Particle> small(1);
    EXPECT_EQ(ps.getParticles(small), 1);
    EXPECT_EQ(small[0].startSize, 3);
}

TEST_F(Particles, SetParticlesReplacesWhatLivesAndGetReadsItBack) {
    ParticleSystem& ps = system("Sparks");
    ps.emit(3);
    std::vector<Particle> buffer = live(ps);
    buffer[2].position = {1, 2, 3};
    buffer[2].startColor = Color::red();
    ps.setParticles(buffer, 3);
    const std::vector<Particle> back = live(ps);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].position, Vector3(1, 2, 3));
    EXPECT_EQ(back[2].startColor, Color::red());

    // The count takes particles from the front of the buffer, and the newest are at its end.
    ps.setParticles(buffer, 2);  // the newest dropped
    EXPECT_EQ(ps.particleCount(), 2);
    ps.setMaxParticles(1);
    ps.setParticles(buffer, 3);
    EXPECT_EQ(ps.particleCount(), 1) << "no more than the cap";
}

TEST_F(Particles, LocalParticlesFollowTheEmitterAndWorldOnesStayBehind) {
    ParticleSystem& local = system("Local");
    ParticleSystem& world = system("World");
    world.setSimulationSpace(engine::SimulationSpace::World);
    local.emit(1);
    world.emit(1);
    // The emitters move only after the births, so the two simulation spaces now give different
    // places for particles born at the same point.
    for (ParticleSystem* ps : {&local, &world}) ps->transform().setPosition({5, 0, 0});
    hw.step();
    // worldPosition() takes the system's space into account: a local particle is carried along by
    // the transform, a world one is already where it says.
    EXPECT_EQ(local.worldPosition(live(local)[0]), Vector3(5, 0, 0));
    EXPECT_EQ(world.worldPosition(live(world)[0]), Vector3(0, 0, 0));
    EXPECT_EQ(local.worldBounds().center, Vector3(5, 0, 0));
}

TEST_F(Particles, SpeedAlongTheConeAndGravityPullingDown) {
    ParticleSystem& ps = system("Fountain");
    ps.transform().setEulerAngles({-90, 0, 0});  // forward is up
    // With no spread the direction is exactly the emitter's forward, which lets the test expect x
    // to stay at 0.
    ps.setShapeAngle(0);
    ps.setStartSpeed(10);
    ps.setGravityModifier(1);
    ps.setSimulationSpace(engine::SimulationSpace::World);
    ps.emit(1);
    // Read before any time passes, so this is the start speed alone, without gravity.
    EXPECT_NEAR(live(ps)[0].velocity.y, 10, 1e-4);
    seconds(0.5);
    const Particle p = live(ps)[0];
    // The elapsed time comes from the clock, because it need not be exactly the 0.5 asked for. The
    // speed is then about 10 - 4.9 = 5.1, and the height about 5 - 1.2 = 3.8.
    EXPECT_NEAR(p.velocity.y, 10 - 9.81f * hw.world().clock().time, 0.05);
    EXPECT_GT(p.position.y, 3);
    EXPECT_NEAR(p.position.x, 0, 1e-4);

    ParticleSystem& burst = system("Burst", {0, 0, 0});
    burst.setShape(engine::ParticleShape::Sphere);
    burst.setShapeRadius(0.5f);
    burst.setStartSpeed(2);
    burst.emit(50);
    Vector3 sum;
    for (const Particle& q : live(burst)) {
        EXPECT_LE(q.position.magnitude(), 0.5f + 1e-4f);
        EXPECT_NEAR(q.velocity.magnitude(), 2, 1e-3);
        sum += q.velocity;
    }
    // Fifty velocities of length 2 along one direction would average 2; spread over the sphere
    // they largely cancel out.
    EXPECT_LT(sum.magnitude() / 50, 1.0f) << "thrown every way, not along one";
}

TEST_F(Particles, TimeScaleZeroFreezesThem) {
    ParticleSystem& ps = system("Smoke");
    ps.setStartSpeed(1);
    ps.setStartLifetime(0.5f);
    ps.setEmissionRate(30);
    ps.play();
    seconds(0.2);
    const std::vector<Particle> before = live(ps);
    // An assertion, because back() on an empty vector below would be undefined.
    ASSERT_FALSE(before.empty());
    hw.world().clock().timeScale = 0;
    // Longer than the lifetime of 0.5, so if unscaled time reached the particles they would all be
    // dead.
    seconds(1);
    const std::vector<Particle> after = live(ps);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.back().position, before.back().position);
    EXPECT_EQ(after.back().remainingLifetime, before.back().remainingLifetime);
}

TEST_F(Particles, PlayOnAwakeStartsAPooledEffectAfresh) {
    // Built by hand because system() stops what it creates, and this test is about the system
    // starting by itself.
    engine::Object& o = hw.create("Muzzle Smoke");
    auto* ps = o.addComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    ps->emit(5);
    // Switching the object off and on is how a pool reuses it: the five old particles must not
    // show up in the next use. No time passes in between, so no new ones are born either.
    o.setActive(false);
    o.setActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, TheSystemsMaterialCopyChangesOnlyThatSystem) {
    ParticleSystem& a = system("Smoke A", {0, 0, 5});
    ParticleSystem& b = system("Smoke B", {1, 0, 5});
    a.material().setColor("_TintColor", Color(1, 1, 1, 0.25f));
    EXPECT_EQ(a.drawnMaterial().getColor("_TintColor").a, 0.25f);
    EXPECT_EQ(b.drawnMaterial().getColor("_TintColor").a, 1.0f);
    EXPECT_EQ(smoke->getColor("_TintColor").a, 1.0f);
    // Reading drawnMaterial() makes no copy; only material() does, and it was never called on b.
    EXPECT_EQ(&b.drawnMaterial(), smoke.get());
    a.setSharedMaterial(smoke);  // a new shared material drops the copy
    EXPECT_EQ(&a.drawnMaterial(), smoke.get());
}

TEST_F(Particles, EachVisibleSystemIsOneDrawBackToFront) {
    engine::Camera& eye = camera("Eye", {0, 0, -10});
    ParticleSystem& near = system("Near", {0, 0, 0});
    ParticleSystem& far = system("Far", {0, 0, 20});
    ParticleSystem& behind = system("Behind", {0, 0, -20});
    ParticleSystem& empty = system("Empty", {0, 0, 5});
    for (ParticleSystem* ps : {&near, &far, &behind}) ps->emit(40);
    // The particles are local, so they move with the system after their birth.
    near.transform().setPosition({0, 0, 1});
    mesh("Wall", {0, 0, 10});

    const engine::RenderStats& stats = frame();
    const engine::CameraDrawStats* c = stats.forCamera(eye);
    ASSERT_NE(c, nullptr);
    // An assertion, since the next lines index both entries.
    ASSERT_EQ(c->particleSystems.size(), 2u);
    EXPECT_EQ(c->particleSystems[0], &far);
    EXPECT_EQ(c->particleSystems[1], &near);
    EXPECT_FALSE(stats.drew(eye, behind));
    EXPECT_FALSE(stats.drew(eye, empty));
    // 40 each from the two systems drawn; the 40 behind the camera are not counted.
    EXPECT_EQ(c->particles, 80);
    EXPECT_EQ(c->drawCalls, 3) << "the wall and one per system";
    // 12 for the wall's box and two for each particle's quad: 12 + 160 = 172.
    EXPECT_EQ(c->triangles, 12 + 80 * 2);

    near.transform().setPosition({0, 0, -1});
    far.object().setLayer(4);
    // Every layer but 4, which leaves out the far system and keeps the near one.
    eye.setCullingMask(~(1 << 4));
    EXPECT_EQ(frame().forCamera(eye)->particleSystems.size(), 1u);
    far.setEnabled(false);
    // The mask lets every layer through again, so what keeps the far system out now is its being
    // disabled.
    eye.setCullingMask(-1);
    EXPECT_EQ(frame().forCamera(eye)->particleSystems.size(), 1u);
}

TEST_F(Particles, InsideASystemTheFarthestParticleDrawsFirst) {
    camera("Eye", {0, 0, -10});
    ParticleSystem& ps = system("Smoke");
    std::vector<Particle> buffer(3);
    // Deliberately out of depth order: from the camera at z -10 they are 10, 20 and 15 away, so
    // neither the buffer's order nor its reverse would pass.
    buffer[0].position = {0, 0, 0};
    buffer[1].position = {0, 0, 10};
    buffer[2].position = {0, 0, 5};
    ps.setParticles(buffer, 3);
    const engine::render_detail::StaticBatches none;
    engine::render_detail::FramePlan plan;
    // The plan is built directly because the order of particles inside one system is read from its
    // billboards, not from the draw counts.
    engine::render_detail::planFrame(plan, engine::Screen::width(), engine::Screen::height(), true, none);
    ASSERT_EQ(plan.cameras.size(), 1u);
    ASSERT_EQ(plan.cameras[0].transparent.size(), 1u);
    const auto& billboards = plan.cameras[0].transparent[0].billboards;
    ASSERT_EQ(billboards.size(), 3u);
    EXPECT_EQ(billboards[0].centre.z, 10);
    EXPECT_EQ(billboards[1].centre.z, 5);
    EXPECT_EQ(billboards[2].centre.z, 0);
}

// Bullet holes: quads with a decal material, pooled by switching their renderer.
TEST_F(Particles, DecalsDrawOverSurfacesCastNoShadowAndHideWithTheirRenderer) {
    engine::Camera& eye = camera("Eye", {0, 1, -10});
    eye.object().setTag("MainCamera");
    light("Sun", engine::LightType::Directional).transform().setEulerAngles({50, 0, 0});
    mesh("Wall", {0, 1, 0});
    auto hole = std::make_shared<engine::Material>(engine::ShaderKind::Decal);
    engine::MeshRenderer& a = rendererOf(mesh("Hole A", {0, 1, -0.5f}, hole, engine::Primitive::Quad));
    engine::MeshRenderer& b = rendererOf(mesh("Hole B", {0.3f, 1, -0.5f}, hole, engine::Primitive::Quad));
    const engine::RenderStats& stats = frame();
    EXPECT_TRUE(stats.drew(eye, a));
    EXPECT_TRUE(stats.drew(eye, b));
    EXPECT_EQ(stats.shadowDrawCalls, 1) << "only the wall casts";
    const engine::CameraDrawStats* c = stats.forCamera(eye);
    // Instancing joins the holes into one draw, yet each renderer is still listed on its own.
    EXPECT_EQ(c->drawn.back(), &b) << "after the opaque wall";
    EXPECT_EQ(c->drawCalls, 2) << "the wall, then both holes in one instanced draw";

    // Only the renderer is switched; the object stays active, and the hole is back in the next
    // frame once it is enabled again.
    a.setEnabled(false);
    EXPECT_FALSE(frame().drew(eye, a));
    a.setEnabled(true);
    EXPECT_TRUE(frame().drew(eye, a));
}

}  // namespace
}  // namespace render_test
