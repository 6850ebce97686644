/*
 * Spawns the referenced model's nodes under this object on creation; an unset reference spawns
 * nothing.
 */
#include "engine/model/model_tree.h"

#include "engine/model/model_spawn.h"

namespace engine {

void ModelTree::onCreate() {
    if (model_) spawnModelNodes(*model_.get(), transform());
}

void ModelTree::describe(TypeBuilder<ModelTree>& b) { b.field("model", &ModelTree::model_); }

}  // namespace engine
