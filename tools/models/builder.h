#pragma once
// What a recipe uses to put a model together: named nodes and sockets, parts added
// to a node with the swatch and finish they show.
#include <string>
#include <vector>

#include "tools/models/atlas.h"
#include "tools/models/geom/shape.h"
#include "tools/models/geom/surface.h"
#include "tools/models/model_doc.h"

namespace mdl {

// Each finish is one material of the family, all over the same atlas.
enum class Finish { Matte, Metal, Gloss };

class ModelBuilder {
public:
    // Faces meeting at more than `hardEdgeDegrees` get separate normals.
    explicit ModelBuilder(const Atlas& atlas, float hardEdgeDegrees = kHardEdgeDegrees);

    // A node at `position` in its parent's space (-1: the model's root).
    int node(const std::string& name, int parent = -1, const Vector3& position = {}, const Quaternion& rotation = {});
    // A point a game attaches to or spawns from (muzzle, shell port, sight): a node with no geometry.
    int socket(const std::string& name, int parent, const Vector3& position, const Quaternion& rotation = {}) {
        return node(name, parent, position, rotation);
    }
    // A part given in the model's space (recipes draw a whole gun in one frame, then
    // hang moving parts on nodes at their pivots).
    void add(int node, const Shape& shape, const std::string& swatch, Finish finish = Finish::Matte);

    ModelDoc finish();

private:
    const Atlas& atlas_;
    float hardEdgeDegrees_;
    ModelDoc doc_;
    std::vector<Vector3> origin_;       // each node's origin in the model's space
    std::vector<Quaternion> rotation_;  // and its turn
};

}  // namespace mdl
