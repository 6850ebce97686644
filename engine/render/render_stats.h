#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class ImageEffect;
class MeshRenderer;
class ParticleSystem;

// What one camera drew in the last frame.
struct CameraDrawStats {
    const Camera* camera = nullptr;
    std::vector<const MeshRenderer*> drawn;              // after culling, in draw order
    std::vector<const ParticleSystem*> particleSystems;  // one draw each, back to front
    int particles = 0;                                   // billboards drawn
    int drawCalls = 0;
    int instancedBatches = 0;  // draw calls that drew more than one copy
    std::int64_t triangles = 0;
    bool drewSky = false;
    // Full-screen passes over the camera's image, in order; one draw call each.
    std::vector<const ImageEffect*> imageEffects;
};

// The last frame's bookkeeping, the same with the GL and the null backend.
struct RenderStats {
    std::vector<CameraDrawStats> cameras;  // in draw order (depth, then enable order)
    int drawCalls = 0;                     // every camera plus the shadow pass
    int instancedBatches = 0;
    std::int64_t triangles = 0;
    int shadowDrawCalls = 0;
    std::int64_t shadowTriangles = 0;
    int shadowMapSize = 0;  // 0: no shadow map this frame
    int maxLightsPerObject = 0;
    int renderWidth = 0;  // the 3D scene's target, after the render scale
    int renderHeight = 0;
    bool antiAliased = false;
    // Pixels the opaque surfaces shaded per pixel of the 3D image, while measured
    // (Renderer::setMeasureOverdraw); 0 otherwise. 1 is no pixel shaded twice.
    double opaqueOverdraw = 0;

    const CameraDrawStats* forCamera(const Camera& camera) const;
    bool drew(const Camera& camera, const MeshRenderer& renderer) const;
    bool drew(const Camera& camera, const ParticleSystem& system) const;
};

}  // namespace engine
