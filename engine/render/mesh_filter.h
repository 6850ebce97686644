#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_source.h"

namespace engine {

template <>
struct EnumNames<Primitive> {
    static constexpr EnumEntry entries[] = {{"Box", 0},      {"Sphere", 1}, {"Capsule", 2},
                                            {"Cylinder", 3}, {"Plane", 4},  {"Quad", 5}};
};

// The shape an object shows: a primitive, or a node of a model file ("model" and
// "node"; an empty node is the whole model). Every filter with the same primitive
// and size, or the same model node, shares one mesh, which is what lets the
// renderer draw copies of it in one instanced call.
class MeshFilter : public Component {
public:
    Primitive primitive() const { return primitive_; }
    Vector3 size() const { return size_; }
    void setPrimitive(Primitive primitive, const Vector3& size);
    // A node of a model; a node the model lacks is reported once and shows the primitive.
    void setModel(AssetRef<MeshSource> model, std::string node);
    // A mesh made in code (generated models); replaces the primitive.
    void setMesh(std::shared_ptr<const Mesh> mesh);
    const std::shared_ptr<const Mesh>& mesh() const;
    // The model's own material for the node shown; null for primitives.
    std::shared_ptr<Material> modelMaterial() const;

    // What the renderer draws: mesh() seen as one unit-sized mesh shared by every size
    // of its primitive, stretched by drawnScale(), wherever a stretch gives the same
    // surface (boxes, spheres, cylinders, planes, quads), so parts of every size draw as
    // copies of one mesh in one instanced call. A capsule, a flat box or a mesh made in
    // code is drawn as it is, with a scale of one.
    const Mesh& drawnMesh() const;
    Vector3 drawnScale() const;

    static void describe(TypeBuilder<MeshFilter>& b);

private:
    bool drawsStretchedPrimitive() const;
    Primitive primitive_ = Primitive::Box;
    Vector3 size_ = Vector3::one();
    AssetRef<MeshSource> model_;
    std::string node_;
    mutable std::shared_ptr<const Mesh> mesh_;
    mutable std::shared_ptr<const Mesh> unitMesh_;  // set once drawnMesh() finds the primitive stretchable
    bool madeInCode_ = false;
};

}  // namespace engine
