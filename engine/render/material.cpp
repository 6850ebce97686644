#include "engine/render/material.h"

#include <fstream>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

using nlohmann::json;

bool readColor(const json& value, Color& out) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        c[i] = value[i].get<float>();
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

bool readVector2(const json& value, Vector2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    out = Vector2(value[0].get<float>(), value[1].get<float>());
    return true;
}

std::optional<ShaderKind> shaderNamed(const std::string& name) {
    for (const EnumEntry& e : EnumNames<ShaderKind>::entries)
        if (e.name == name) return static_cast<ShaderKind>(e.value);
    return std::nullopt;
}

// Reported once per path, so a missing material used by a hundred crates is one line.
void reportOnce(std::string_view path, const std::string& error) {
    static std::set<std::string, std::less<>> reported;
    if (reported.emplace(path).second) log::warning("material '", path, "': ", error, " (drawn magenta)");
}

std::shared_ptr<Texture> loadTextureOrMissing(const std::string& path, const std::filesystem::path& materialFile) {
    std::string error;
    auto texture = loadAsset<Texture>(path, error);
    if (texture) return texture.asset;
    log::warning(materialFile.filename().string(), ": ", error, " (drawn magenta)");
    return Texture::missing();
}

}  // namespace

bool Material::drawsLike(const Material& other) const {
    return shader_ == other.shader_ && texture() == other.texture() && floats_ == other.floats_ &&
           colors_ == other.colors_;
}

std::shared_ptr<Asset> loadMaterialFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    for (const auto& [key, value] : doc.items()) {
        bool ok = true;
        if (key == "shader") {
            auto kind = value.is_string() ? shaderNamed(value.get<std::string>()) : std::nullopt;
            ok = kind.has_value();
            if (ok) material->shader_ = *kind;
        } else if (key == "color") {
            Color c;
            ok = readColor(value, c);
            if (ok) material->setColor(c);
        } else if (key == "texture") {
            ok = value.is_string();
            if (ok) material->setTexture(loadTextureOrMissing(value.get<std::string>(), file));
        } else if (key == "textureScale") {
            ok = readVector2(value, material->textureScale_);
        } else if (key == "textureOffset") {
            ok = readVector2(value, material->textureOffset_);
        } else if (key == "floats" && value.is_object()) {
            for (const auto& [name, f] : value.items()) {
                ok = ok && f.is_number();
                if (ok) material->floats_[name] = f.get<float>();
            }
        } else if (key == "colors" && value.is_object()) {
            for (const auto& [name, c] : value.items()) {
                Color colour;
                ok = ok && readColor(c, colour);
                if (ok) material->colors_[name] = colour;
            }
        } else {
            error = "unknown key '" + key + "'";
            return nullptr;
        }
        if (!ok) {
            error = "bad value for '" + key + "': " + value.dump();
            return nullptr;
        }
    }
    return material;
}

Material::Material(ShaderKind shader, Color color) : shader_(shader) { setColor(color); }

Material::Material(const Material& other)
    : Asset(),
      shader_(other.shader_),
      texture_(other.texture_),
      textureScale_(other.textureScale_),
      textureOffset_(other.textureOffset_),
      floats_(other.floats_),
      colors_(other.colors_) {}

std::shared_ptr<Material> Material::load(std::string_view path) {
    std::string error;
    auto material = loadAsset<Material>(path, error);
    if (material) return material.asset;
    reportOnce(path, error);
    return missing();
}

std::shared_ptr<Material> Material::missing() {
    static std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(ShaderKind::Unlit);
        m->setTexture(Texture::missing());
        return m;
    }();
    return material;
}

std::shared_ptr<Texture> Material::texture() const { return texture_ ? texture_ : Texture::white(); }

void Material::setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

bool Material::hasProperty(std::string_view name) const {
    return floats_.find(name) != floats_.end() || colors_.find(name) != colors_.end();
}

float Material::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }

Color Material::getColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::white() : it->second;
}

void Material::setColor(std::string_view name, const Color& value) { colors_[std::string(name)] = value; }

void registerMaterialLoader() { AssetStore::registerLoader(Material::assetType, &loadMaterialFile); }

}  // namespace engine
