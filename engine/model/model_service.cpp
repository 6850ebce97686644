// Registered where the service lives: linking it makes models loadable and ModelTree a content type.
#include "engine/core/asset.h"
#include "engine/model/gltf_loader.h"
#include "engine/model/model.h"
#include "engine/model/model_tree.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ModelTree);
[[maybe_unused]] static const bool modelLoaderRegistered =
    (AssetStore::registerLoader(Model::assetType, [](const std::filesystem::path& file, std::string& error) {
         return std::shared_ptr<Asset>(loadGltfModel(file, error));
     }),
     true);

}  // namespace engine
