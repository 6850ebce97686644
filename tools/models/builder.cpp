/*
 * Assembles a model document from nodes and shapes, keeping each node's place in the model's space
 * so that parts drawn there can be brought into the node's own. A parent has to be added before
 * its children, and finish() comes last because it moves the document out.
 */
#include "tools/models/builder.h"

namespace mdl {

ModelBuilder::ModelBuilder(const Atlas& atlas, float hardEdgeDegrees)
    : atlas_(atlas), hardEdgeDegrees_(hardEdgeDegrees) {
    // Same order as Finish, whose value add() uses as the material index.
    doc_.materials = {{"matte", 0.85f, 0.0f}, {"metal", 0.45f, 0.35f}, {"gloss", 0.15f, 0.0f}};
}

int ModelBuilder::node(const std::string& name, int parent, const Vector3& position, const Quaternion& rotation) {
    doc_.nodes.push_back({name, parent, position, rotation, {}});
    const Quaternion above = parent < 0 ? Quaternion{} : rotation_.at(parent);
    origin_.push_back(parent < 0 ? position : origin_.at(parent) + above * position);
    rotation_.push_back(above * rotation);
    return static_cast<int>(doc_.nodes.size() - 1);
}

void ModelBuilder::add(int node, const Shape& shape, const std::string& swatch, Finish finish) {
    auto& primitives = doc_.nodes.at(node).primitives;
    const int material = static_cast<int>(finish);
    DocPrimitive* target = nullptr;
    for (DocPrimitive& p : primitives)
        if (p.material == material) target = &p;
    if (!target) target = &primitives.emplace_back(DocPrimitive{material, {}, {}});
    const Quaternion back = rotation_.at(node).inverse();
    // Undoes the node's placement in reverse: first its origin is taken away, then its turn.
    appendSurface(shape.moved(-origin_.at(node)).moved({}, back), atlas_.cell(swatch), hardEdgeDegrees_, *target);
}

ModelDoc ModelBuilder::finish() {
    doc_.atlas = atlas_.paint();
    return std::move(doc_);
}

}  // namespace mdl
