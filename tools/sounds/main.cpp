// Writes the game's sound set, or checks a written one.
//   generate_sounds --out DIR [--expect NAME...]   (the build declares NAMEs as its outputs)
//   generate_sounds --check DIR
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "tools/sounds/catalogue.h"
#include "tools/sounds/check.h"
#include "tools/sounds/dsp/mixer.h"

namespace {

// The build lists its outputs itself; a name on one side only means a file is never made or never rebuilt.
bool matchesCatalogue(const std::vector<std::string>& expected) {
    std::set<std::string> declared(expected.begin(), expected.end()), made;
    for (const auto& entry : snd::catalogue()) made.insert(entry.name);
    bool same = true;
    for (const auto& name : declared)
        if (!made.count(name))
            std::cerr << "declared by the build but not in the catalogue: " << name << "\n", same = false;
    for (const auto& name : made)
        if (!declared.count(name))
            std::cerr << "in the catalogue but not declared by the build: " << name << "\n", same = false;
    return same;
}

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
        if (args.size() > 2 && (args[2] != "--expect" || !matchesCatalogue({args.begin() + 3, args.end()}))) return 1;
        return generate(args[1]);
    }
    std::cerr << "usage: generate_sounds --out DIR [--expect NAME...] | --check DIR\n";
    return 2;
}
