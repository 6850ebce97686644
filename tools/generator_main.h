#pragma once
// The command line every asset generator takes, and the loop that writes its set:
//   PROGRAM --out DIR [--expect NAME...]   (the build declares NAMEs as its outputs)
//   PROGRAM --check DIR
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/declared_names.h"

namespace tools {

// `write(entry, file)` makes one entry's file; `check(folder)` is true for a good written set.
template <class Catalogue, class Write, class Check>
int runGenerator(const char* program, int argc, char** argv, const Catalogue& catalogue, const char* extension,
                 Write write, Check check) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--check") return check(std::filesystem::path(args[1])) ? 0 : 1;
    if (args.size() >= 2 && args[0] == "--out") {
        if (args.size() > 2 && (args[2] != "--expect" || !matchesCatalogue({args.begin() + 3, args.end()}, catalogue)))
            return 1;
        const std::filesystem::path folder = args[1];
        std::filesystem::create_directories(folder);
        for (const auto& entry : catalogue) {
            const auto file = folder / (entry.name + extension);
            if (!write(entry, file)) {
                std::cerr << "cannot write " << file << "\n";
                return 1;
            }
        }
        return 0;
    }
    std::cerr << "usage: " << program << " --out DIR [--expect NAME...] | --check DIR\n";
    return 2;
}

}  // namespace tools
