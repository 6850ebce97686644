#pragma once
// A model's node tree as scene objects, so moving parts can be animated and found
// by child path ("Slide", "Receiver/Magazine").
#include <vector>

namespace engine {

class Model;
class Object;
class Transform;

// One object per node, under `parent`, with the node's name, local transform and
// the parent's layer. A node's first primitive is drawn on its own object; each
// further one (another material) on a child named "<node>#<n>", n from 1.
// Returns the objects of the model's root nodes.
std::vector<Object*> spawnModelNodes(const Model& model, Transform& parent);

}  // namespace engine
