#pragma once
#include <memory>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/render/material.h"

namespace engine {

class Mesh;
class MeshFilter;

// Draws the object's MeshFilter with its material. The layer is the object's;
// cameras skip layers outside their culling mask.
class MeshRenderer : public Component {
public:
    // The shared material (the asset); editing it changes every renderer using it.
    // With none named, a model node's own material, else the magenta fallback.
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy, made from the shared one on first access.
    Material& material();
    // What gets drawn: the own copy when one exists, else the shared material.
    const Material& drawnMaterial() const;

    bool castShadows() const { return castShadows_; }
    bool receiveShadows() const { return receiveShadows_; }
    void setCastShadows(bool cast) { castShadows_ = cast; }
    void setReceiveShadows(bool receive) { receiveShadows_ = receive; }

    // Null when the object has no MeshFilter.
    const MeshFilter* meshFilter() const;
    const Mesh* mesh() const;
    Bounds worldBounds() const;

    void onEnable() override;
    void onDisable() override;
    static void describe(TypeBuilder<MeshRenderer>& b);

private:
    std::vector<AssetRef<Material>> materials_;  // one per sub-mesh; primitives have one
    std::shared_ptr<Material> own_;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
};

}  // namespace engine
