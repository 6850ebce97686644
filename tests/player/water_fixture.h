#pragma once
// The walking player beside or in a pool: a water trigger box with its splash,
// ripple and splash-trail emitters, on the wide ground of the movement fixture.
// The camera carries the footsteps, a listener for the loopback mix and a switched
// off camera control that names the player and whose underwater flag the water sets.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/render/particle_system.h"
#include "player/volumes/water_zone.h"
#include "tests/player/movement_fixture.h"

namespace water_test {

struct Pool {
    explicit Pool(float surface) : top(surface) {}
    Pool& at(float centreX, float centreZ) {
        x = centreX;
        z = centreZ;
        return *this;
    }
    Pool& alongZ(float metres) {
        length = metres;
        return *this;
    }
    Pool& with(std::string fields) {
        zoneFields = std::move(fields);
        return *this;
    }

    float top;            // the water surface
    float bottom = -0.5;  // below the ground's top, so that feet on the ground are in it
    float x = 0, z = 0;   // centre
    float width = 10, length = 10;
    std::string zoneFields;  // spliced into the WaterZone entry
};

class WaterFixture : public movement_test::MovementFixture {
protected:
    WaterFixture();

    // The pool's objects for the extra objects of build() and load().
    static std::string water(const Pool& pool);

    WaterZone& zone();
    int particlesOf(std::string_view objectName);
    // Every particle the splash object's emitters hold.
    int splashParticles();

    // A constant level of `samples` at 48 kHz, told apart by its name and loudness.
    static engine::AssetRef<engine::AudioClip> tone(const char* name, std::int16_t level, int samples = 2400);
    // Steps `seconds` while recording the listener; the loudest sample heard.
    float loudestOver(double seconds);
    // How many separate sounds began while stepping `seconds` (gaps of at least 20 ms between them).
    int onsetsOver(double seconds);
};

}  // namespace water_test
