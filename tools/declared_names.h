#pragma once
// The build lists a generated set's outputs itself; a name on one side only means a
// file is never made or never rebuilt, so the generators refuse to run on a mismatch.
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace tools {

// `catalogue` is any list of entries with a `name`.
template <class Catalogue>
bool matchesCatalogue(const std::vector<std::string>& declaredByBuild, const Catalogue& catalogue) {
    const std::set<std::string> declared(declaredByBuild.begin(), declaredByBuild.end());
    std::set<std::string> made;
    for (const auto& entry : catalogue) made.insert(entry.name);
    for (const auto& name : declared)
        if (!made.count(name)) std::cerr << "declared by the build but not in the catalogue: " << name << "\n";
    for (const auto& name : made)
        if (!declared.count(name)) std::cerr << "in the catalogue but not declared by the build: " << name << "\n";
    return declared == made;
}

}  // namespace tools
