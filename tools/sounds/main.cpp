// Writes the game's sound set, or checks a written one.
//   generate_sounds --out DIR [--expect NAME...]   (the build declares NAMEs as its outputs)
//   generate_sounds --check DIR
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/declared_names.h"
#include "tools/sounds/catalogue.h"
#include "tools/sounds/check.h"
#include "tools/sounds/dsp/mixer.h"

namespace {

int generate(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : snd::catalogue()) {
        snd::Rng rng(snd::seedFor(entry.name));
        snd::Sound sound = entry.make(rng);
        // Both channels share one gain so the stereo image stays put.
        const float peak = std::max(snd::peakLevel(sound.left), snd::peakLevel(sound.right));
        const double gain = peak > 0 ? std::pow(10.0, entry.peakDb / 20) / peak : 0.0;
        snd::scale(sound.left, gain);
        snd::scale(sound.right, gain);
        if (!snd::writeWav(folder / (entry.name + ".wav"), sound)) {
            std::cerr << "cannot write " << (folder / (entry.name + ".wav")) << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--check") return snd::checkSounds(args[1], std::cout) == 0 ? 0 : 1;
    if (args.size() >= 2 && args[0] == "--out") {
        if (args.size() > 2 &&
            (args[2] != "--expect" || !tools::matchesCatalogue({args.begin() + 3, args.end()}, snd::catalogue())))
            return 1;
        return generate(args[1]);
    }
    std::cerr << "usage: generate_sounds --out DIR [--expect NAME...] | --check DIR\n";
    return 2;
}
