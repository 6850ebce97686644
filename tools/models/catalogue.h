#pragma once
// Every model the game ships, with what the game expects of it: where it sits
// about its origin, the triangles it may cost, the parts and sockets it must name.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "tools/models/model_doc.h"

namespace mdl {

struct Box {
    engine::Vector3 min, max;
};

struct ModelEntry {
    std::string name;
    std::string family;  // one contact sheet and one atlas per family
    int triangleBudget;
    Box within;                        // the whole model lies inside this box
    Box reaches;                       // and its bounds cover this one (a gun as long as it should be)
    std::vector<std::string> parts;    // nodes with geometry (moving parts, body parts)
    std::vector<std::string> sockets;  // empty nodes a game attaches to
    std::function<ModelDoc()> make;
    // The same model built for distance, written beside it as its low-detail companion (none when empty).
    std::function<ModelDoc()> makeLowDetail = nullptr;
    // Each part in one material, so a template can show it through a MeshFilter (bodies).
    bool oneMaterialPerPart = false;
};

const std::vector<ModelEntry>& catalogue();

}  // namespace mdl
