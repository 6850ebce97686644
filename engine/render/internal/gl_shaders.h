#pragma once
#include <string_view>

namespace engine::render_detail::shaders {

// Attribute slots shared by every mesh program.
enum Attribute { kPosition = 0, kNormal = 1, kUv = 2, kModel = 3, kLights = 7, kPart = 8 };  // the model takes 3..6
// The particle program's slots.
enum BillboardAttribute { kCorner = 0, kCentreSize = 1, kBillboardColor = 2 };

// Fragment stages that fog put this first: it declares the fog uniforms and fogged(colour, world).
extern const std::string_view kFog;
// Vertex stages that take a copy's model and lights put this first: copyModel(), copyLights().
extern const std::string_view kCopyInput;
extern const std::string_view kSurfaceVertex;
// "#define LIT 1" adds up to MAX_LIGHTS lights per copy out of a table of VIEW_LIGHTS,
// and the shadow map's with SHADOWS 1. The vertex stages take each copy's model matrix
// (and lights) from instance attributes with "#define PARTS 0", from the block of
// PART_VECTORS vectors by instance and part with PARTS 1.
extern const std::string_view kSurfaceFragment;
extern const std::string_view kDepthVertex;
extern const std::string_view kDepthFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kParticleVertex;
extern const std::string_view kParticleFragment;
// Two triangles over the whole viewport from four vertices, no vertex data: v_uv runs 0..1 across it.
extern const std::string_view kFullScreenVertex;

}  // namespace engine::render_detail::shaders
