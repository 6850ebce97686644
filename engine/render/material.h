#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class Texture;

// How a surface is shaded. Transparent and additive draw after the opaque
// kinds, sorted back to front, without writing depth. Decals (bullet holes on
// a quad laid on a wall) are lit, blend by their alpha over the opaque surfaces
// and are pulled towards the camera in depth, so they never fight the wall.
enum class ShaderKind { Lit, Unlit, Transparent, Additive, Sky, Decal };

template <>
struct EnumNames<ShaderKind> {
    static constexpr EnumEntry entries[] = {{"lit", 0},      {"unlit", 1}, {"transparent", 2},
                                            {"additive", 3}, {"sky", 4},   {"decal", 5}};
};

// A shader kind with its colour, texture and named properties, read from
// content/materials/<name>.material.json:
//   { "shader": "lit", "color": [1, 0, 0], "texture": "textures/brick.png",
//     "textureScale": [4, 4], "textureOffset": [0, 0], "roughness": 0.4, "metalness": 1,
//     "floats": {"_Rotation": 30}, "colors": {"_Tint": [1, 1, 1, 1]} }
// "color" is the "_Color" property. Roughness 1 and metalness 0 (the defaults) are a
// matte surface with no highlight; lower roughness adds a highlight, metalness tints
// it with the colour and takes the colour out of the diffuse light. Copies are
// independent (see MeshRenderer::material()).
class Material : public Asset {
public:
    static constexpr std::string_view assetType = "material";

    Material() = default;
    explicit Material(ShaderKind shader, Color color = Color::white());
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // By asset path; a missing or broken file logs once and gives the magenta fallback.
    static std::shared_ptr<Material> load(std::string_view path);
    static std::shared_ptr<Material> missing();

    ShaderKind shader() const { return shader_; }
    void setShader(ShaderKind shader) { shader_ = shader; }
    bool transparent() const { return shader_ == ShaderKind::Transparent || shader_ == ShaderKind::Additive; }

    Color color() const { return getColor("_Color"); }
    void setColor(const Color& color) { setColor("_Color", color); }

    // Never null: no texture reads as white.
    std::shared_ptr<Texture> texture() const;
    void setTexture(std::shared_ptr<Texture> texture);
    Vector2 textureScale() const { return textureScale_; }
    Vector2 textureOffset() const { return textureOffset_; }
    void setTextureScale(Vector2 scale) { textureScale_ = scale; }
    void setTextureOffset(Vector2 offset) { textureOffset_ = offset; }

    float roughness() const { return roughness_; }
    float metalness() const { return metalness_; }
    void setRoughness(float roughness) { roughness_ = roughness; }
    void setMetalness(float metalness) { metalness_ = metalness; }
    // True when the two draw alike but for where the texture lies on the surface
    // (scale and offset), which combined level geometry bakes into its vertices.
    bool drawsLike(const Material& other) const;

    // Unset names read as 0 and white.
    bool hasProperty(std::string_view name) const;
    float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    Color getColor(std::string_view name) const;
    void setColor(std::string_view name, const Color& value);

private:
    friend std::shared_ptr<Asset> loadMaterialFile(const std::filesystem::path&, std::string&);

    ShaderKind shader_ = ShaderKind::Lit;
    std::shared_ptr<Texture> texture_;
    Vector2 textureScale_ = Vector2::one();
    Vector2 textureOffset_;
    float roughness_ = 1.0f;
    float metalness_ = 0.0f;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

void registerMaterialLoader();

}  // namespace engine
