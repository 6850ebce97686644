#pragma once
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/model/model.h"

namespace engine {

// Spawns its model's node tree under its object when created, so content can use
// a model as named parts:
//   { "type": "ModelTree", "model": "models/pistol.glb" }
// and animation clips and child paths reach "pistol/Slide" like any other child.
class ModelTree : public Component {
public:
    const AssetRef<Model>& model() const { return model_; }
    void onCreate() override;
    static void describe(TypeBuilder<ModelTree>& b);

private:
    AssetRef<Model> model_;
};

}  // namespace engine
