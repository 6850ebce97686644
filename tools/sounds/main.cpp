// Writes the game's sound set, or checks a written one (see tools/generator_main.h).
#include <algorithm>
#include <cmath>
#include <iostream>

#include "tools/generator_main.h"
#include "tools/sounds/catalogue.h"
#include "tools/sounds/check.h"
#include "tools/sounds/dsp/mixer.h"

namespace {

bool writeSound(const snd::SoundEntry& entry, const std::filesystem::path& file) {
    snd::Rng rng(snd::seedFor(entry.name));
    snd::Sound sound = entry.make(rng);
    // Both channels share one gain so the stereo image stays put.
    const float peak = std::max(snd::peakLevel(sound.left), snd::peakLevel(sound.right));
    const double gain = peak > 0 ? std::pow(10.0, entry.peakDb / 20) / peak : 0.0;
    snd::scale(sound.left, gain);
    snd::scale(sound.right, gain);
    return snd::writeWav(file, sound);
}

}  // namespace

int main(int argc, char** argv) {
    return tools::runGenerator(
        "generate_sounds", argc, argv, snd::catalogue(), ".wav", writeSound,
        [](const std::filesystem::path& folder) { return snd::checkSounds(folder, std::cout) == 0; });
}
