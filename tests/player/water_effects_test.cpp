// The underwater effects follow the camera: fog, light, sounds, bubbles and the
// surface planes switch when it dips below the surface, and the scene's own
// settings come back exactly when it rises.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "player/camera_control.h"
#include "tests/player/water_fixture.h"

namespace water_test {
namespace {

using engine::Color;
using engine::FogMode;
using engine::RenderSettings;
using engine::Vector3;

// The scene's own look above water. Its colours, density and fog end differ from the underwater
// ones, so a setting that is not restored shows up in expectAir().
struct Air {
    bool fog = true;
    FogMode mode = FogMode::Linear;
    Color fogColor{0.8f, 0.7f, 0.6f};
    float density = 0.02f, start = 5, end = 250;
    Color ambient{0.4f, 0.41f, 0.45f};

    void apply() const {
        RenderSettings::setFog(fog);
        RenderSettings::setFogMode(mode);
        RenderSettings::setFogColor(fogColor);
        RenderSettings::setFogDensity(density);
        RenderSettings::setFogStartDistance(start);
        RenderSettings::setFogEndDistance(end);
        RenderSettings::setAmbientLight(ambient);
    }
};

// Must equal the colour given to the Sun in the scene text of SetUp(), since expectAir() compares
// the two directly.
constexpr Color kSun{1, 0.9f, 0.8f};

// A pool beside the player, its top at 2; the camera is put where each case looks from.
class UnderwaterEffects : public WaterFixture {
protected:
    void SetUp() override {
        // The pool is 10 wide around x = 20 and so covers x = 15 to 25. The player at the origin
        // stays dry, and only the camera's position can switch the effects. The fields passed to
        // with() begin with a comma because they continue the WaterZone entry.
        const std::string objects = water(Pool(2).at(20, 0).with(R"(,
                "sunlight": "sun", "underwaterSunlightColor": [0.2, 0.5, 0.6],
                "adjustAmbientLight": true, "underwaterAmbientLight": [0.1, 0.2, 0.3],
                "causticsLight": "caustics", "frames": [1, 0.5, 0.25], "fps": 10,
                "underwaterSound": "under", "aboveWaterAudioSources": ["wind"],
                "waterPlane": "under plane", "waterPlaneTop": "top plane", "underwaterYpos": 1.95,
                "bubblesEffect": "bubbles", "underwaterFogColor": [0.1, 0.3, 0.35], "underwaterFogDensity": 0.15)")) +
                                    R"(,
            {"id": "sun", "name": "Sun", "components": [{"type": "Light", "color": [1, 0.9, 0.8]}]},
            {"id": "caustics", "name": "Caustics", "position": [20, 6, 0], "components": [
                {"type": "Light", "enabled": false, "lightType": "Spot", "intensity": 2}]},
            {"id": "wind", "name": "Wind", "components": [{"type": "AudioSource", "loop": true}]},
            {"id": "under", "name": "Under", "components": [{"type": "AudioSource", "loop": true, "playOnAwake": false}]},
            {"id": "top plane", "name": "Top Plane", "position": [20, 2, 0]},
            {"id": "under plane", "name": "Under Plane", "active": false, "position": [20, 2, 0]},
            {"id": "bubbles", "name": "Bubbles", "active": false, "components": [
                {"type": "ParticleSystem", "playOnAwake": false, "emissionRate": 20, "simulationSpace": "World"}]})";
        build({0, 0, 0}, "", objects);
        // Applied before any dive, so these are the values the zone finds when its effects start.
        air.apply();
        component<engine::AudioSource>("Wind").setClip(tone("wind", 8000, 48000));
        // Wind gets its clip only after the scene is built, so it is started by hand. Under gets a
        // clip but is left silent, because starting it is the zone's job.
        component<engine::AudioSource>("Wind").play();
        component<engine::AudioSource>("Under").setClip(tone("under", 8000, 48000));
        seconds(0.5);
    }

    template <class T>
    T& component(std::string_view name) {
        // The object must be active and carry a T, as the pointer is dereferenced without a check.
        return *object(name).getComponent<T>();
    }

    // Objects that start inactive, which a search by name does not find.
    engine::Object& bubbles() { return zone().bubblesEffect->object(); }
    engine::Object& underPlane() { return *zone().waterPlane; }
    engine::Object& topPlane() { return *zone().waterPlaneTop; }

    // One frame with the camera at `at`: the water looks at it before the stance camera puts it back.
    void viewFrom(Vector3 at) {
        object("Main Camera").transform().setPosition(at);
        frames(1);
    }

    // Compares for equality without a tolerance: the settings must come back as they were saved.
    // Also serves as the check that nothing has switched on yet.
    void expectAir() {
        EXPECT_EQ(RenderSettings::fog(), air.fog);
        EXPECT_EQ(RenderSettings::fogMode(), air.mode);
        EXPECT_EQ(RenderSettings::fogColor(), air.fogColor);
        EXPECT_EQ(RenderSettings::fogDensity(), air.density);
        EXPECT_EQ(RenderSettings::fogStartDistance(), air.start);
        EXPECT_EQ(RenderSettings::fogEndDistance(), air.end);
        EXPECT_EQ(RenderSettings::ambientLight(), air.ambient);
        EXPECT_EQ(component<engine::Light>("Sun").color(), kSun);
        EXPECT_FALSE(component<engine::Light>("Caustics").enabled());
        // The caustics cycle scales this intensity, so the 2 from the scene has to be put back
        // when the light goes off.
        EXPECT_EQ(component<engine::Light>("Caustics").intensity(), 2);
        EXPECT_TRUE(component<engine::AudioSource>("Wind").isPlaying());
        EXPECT_FALSE(component<engine::AudioSource>("Under").isPlaying());
        EXPECT_FALSE(bubbles().activeSelf());
        EXPECT_TRUE(topPlane().activeSelf());
        EXPECT_FALSE(underPlane().activeSelf());
        EXPECT_FALSE(component<CameraControl>("Main Camera").viewUnderwater);
    }

    // The expected state as well as the applied one: a test that changes it must call apply()
    // before the next expectAir().
    Air air;
};

TEST_F(UnderwaterEffects, TheCameraJustBelowTheSurfaceSwitchesThemOnAndBack) {
    expectAir();
    // The camera counts as under water once a point 0.2 below it is.
    viewFrom({20, 2.25f, 0});
    // The point 0.2 below 2.25 is at 2.05, still above the surface at 2. From 2.15 it is at 1.95,
    // which is under.
    EXPECT_FALSE(zone().effectsState);
    expectAir();

    viewFrom({20, 2.15f, 0});
    ASSERT_TRUE(zone().effectsState);
    EXPECT_TRUE(RenderSettings::fog());
    // The scene text leaves the fog mode and the linear fog end unset, so the expected values are
    // read from the zone itself.
    EXPECT_EQ(RenderSettings::fogMode(), zone().underwaterFogMode);
    EXPECT_EQ(RenderSettings::fogColor(), (Color{0.1f, 0.3f, 0.35f}));
    EXPECT_EQ(RenderSettings::fogDensity(), 0.15f);
    EXPECT_EQ(RenderSettings::fogEndDistance(), zone().underwaterLinearFogEnd);
    EXPECT_EQ(RenderSettings::ambientLight(), (Color{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(component<engine::Light>("Sun").color(), (Color{0.2f, 0.5f, 0.6f}));
    EXPECT_TRUE(component<engine::Light>("Caustics").enabled());
    EXPECT_FALSE(component<engine::AudioSource>("Wind").isPlaying()) << "paused";
    EXPECT_TRUE(component<engine::AudioSource>("Under").isPlaying());
    EXPECT_TRUE(bubbles().activeSelf());
    EXPECT_FALSE(topPlane().activeSelf());
    EXPECT_TRUE(underPlane().activeSelf());
    EXPECT_TRUE(component<CameraControl>("Main Camera").viewUnderwater);

    // While they run the underwater plane follows the player and the caustics cycle.
    std::set<float> intensities;
    // At 60 frames a second, 24 frames last 0.4 s, and at 10 caustics frames a second that is
    // about four steps, enough to pass through all three. The camera has to be put back under
    // water for each one.
    for (int i = 0; i < 24; ++i) {
        viewFrom({20, 1, 0});
        intensities.insert(component<engine::Light>("Caustics").intensity());
    }
    // The frames 1, 0.5 and 0.25 multiply the light's own intensity of 2. These values are exact
    // in binary, so a set of floats can be compared directly.
    EXPECT_EQ(intensities, (std::set<float>{2, 1, 0.5f}));
    const Vector3 plane = underPlane().transform().position();
    // The player is still near the origin while the camera is at x = 20, so this tells following
    // the player from following the camera. The height comes from underwaterYpos.
    EXPECT_NEAR(plane.x, position().x, 1e-4f);
    EXPECT_NEAR(plane.z, position().z, 1e-4f);
    EXPECT_FLOAT_EQ(plane.y, 1.95f);
    // At 20 particles a second, the 0.4 s spent under water leaves time for about eight.
    EXPECT_GT(zone().bubblesEffect->particleCount(), 0);

    viewFrom({20, 3, 0});
    EXPECT_FALSE(zone().effectsState);
    expectAir();
    EXPECT_TRUE(component<engine::AudioSource>("Wind").isPlaying()) << "resumed";
}

TEST_F(UnderwaterEffects, SavedSettingsAreTheOnesOfTheMomentTheyStart) {
    // The scene may change its own air between two dives; the second dive restores the newer one.
    viewFrom({20, 1, 0});
    // The first dive and rise make the zone save and restore the old air, so a copy kept from then
    // would show up after the second dive.
    viewFrom({20, 3, 0});
    air.fogColor = {0.3f, 0.3f, 0.3f};
    air.mode = FogMode::ExponentialSquared;
    air.apply();
    viewFrom({20, 1, 0});
    // Without this check the test could pass with no second dive at all, since the new air would
    // simply have stayed in place.
    ASSERT_TRUE(zone().effectsState);
    viewFrom({20, 3, 0});
    expectAir();
}

}  // namespace
}  // namespace water_test
