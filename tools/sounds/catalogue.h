#pragma once
// Every sound the game ships: its file name, its level, how long it may be, and its recipe.
#include <functional>
#include <string>
#include <vector>

#include "tools/sounds/dsp/rng.h"
#include "tools/sounds/dsp/wav.h"

namespace snd {

enum class Role { OneShot, Loop };

struct SoundEntry {
    std::string name;
    double peakDb;  // shots near full scale, footsteps well below: the mix starts sensible before any gain
    Role role;
    double minSeconds, maxSeconds;
    int channels;
    std::function<Sound(Rng&)> make;
};

const std::vector<SoundEntry>& catalogue();

// Each sound's seed comes from its name, so numbered takes differ and adding a sound changes no other.
std::uint64_t seedFor(const std::string& name);

}  // namespace snd
