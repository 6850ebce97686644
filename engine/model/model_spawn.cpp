/*
 * Builds scene objects from a Model: one for each node, and one more for each primitive after a
 * node's first. A single pass is enough because the model lists parents before children, so a
 * parent's object exists when its child needs it. Only the parentless nodes' objects are returned;
 * the others hang beneath them.
 */
#include "engine/model/model_spawn.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/model/model.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

Object& child(Transform& parent, std::string name) {
    Object& made = parent.object().world().createObject(std::move(name), &parent.object().scene());
    made.setLayer(parent.object().layer());
    made.transform().setParent(&parent, false);
    return made;
}

void show(Object& object, const ModelPrimitive& primitive) {
    object.addComponent<MeshFilter>()->setMesh(primitive.mesh);
    object.addComponent<MeshRenderer>()->setSharedMaterial(primitive.material);
}

}  // namespace

std::vector<Object*> spawnModelNodes(const Model& model, Transform& parent) {
    World& world = parent.object().world();
    world.beginBatch();  // every node takes its place before any of their hooks run
    std::vector<Object*> made(model.nodes().size()), roots;
    for (std::size_t i = 0; i < model.nodes().size(); ++i) {
        const ModelNode& node = model.nodes()[i];
        Object& object = child(node.parent < 0 ? parent : made[node.parent]->transform(), node.name);
        object.transform().setLocalPosition(node.position);
        object.transform().setLocalRotation(node.rotation);
        object.transform().setLocalScale(node.scale);
        // The first primitive goes on the node's own object and the rest on children: "body" with
        // three primitives gives "body", "body#1" and "body#2".
        for (std::size_t p = 0; p < node.primitives.size(); ++p)
            show(p == 0 ? object : child(object.transform(), node.name + "#" + std::to_string(p)), node.primitives[p]);
        // Stored under the node's index, which is how later nodes find their parent.
        made[i] = &object;
        if (node.parent < 0) roots.push_back(&object);
    }
    world.endBatch();
    return roots;
}

}  // namespace engine
