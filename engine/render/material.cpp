/*
 * Reads material files into Material objects and implements the parts of Material that need more
 * than a stored field. The loader starts from a default Material and overwrites it key by key, so
 * absent keys keep their defaults, and the first bad key abandons the whole object. Material::load
 * asks the asset store and turns a failure into a logged line and one shared fallback, so its
 * callers need no error path. Named floats and colours sit in two maps, and the main colour is
 * simply the "_Color" entry of the second.
 */
#include "engine/render/material.h"

#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/json_document.h"
#include "engine/content/json_values.h"
#include "engine/core/file_read.h"
#include "engine/log/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

using nlohmann::json;

std::optional<ShaderKind> shaderNamed(const std::string& name) {
    for (const EnumEntry& e : EnumNames<ShaderKind>::entries)
        if (e.name == name) return static_cast<ShaderKind>(e.value);
    return std::nullopt;
}

// Reported once per path, so a missing material used by a hundred crates is one line.
void reportOnce(std::string_view path, const std::string& error) {
    static std::set<std::string, std::less<>> reported;
    // emplace reports an insertion only the first time a path is seen, so a later failure of the
    // same path stays silent even if its error differs.
    if (reported.emplace(path).second) log::warning("material '", path, "': ", error, " (drawn magenta)");
}

// Sets `target` from the value, or fills `problem`.
template <class T, class Read>
bool readInto(const json& value, Read read, T& target, std::string& problem) {
    auto v = read(value, problem);
    // On failure the target keeps its old value and the reader's message stays in `problem` for
    // the caller to wrap.
    if (v) target = *v;
    return v.has_value();
}

}  // namespace

// Textures compare by pointer, after an unset one has been replaced by the white one. The maps
// compare entry by entry, so a float set to 0 differs from one never set although both read as 0:
// the answer may be a needless no, which costs a merge but not a wrong picture.
bool Material::drawsLike(const Material& other) const {
    return shader_ == other.shader_ && texture() == other.texture() && roughness_ == other.roughness_ &&
           metalness_ == other.metalness_ && floats_ == other.floats_ && colors_ == other.colors_;
}

// A material that names a texture it cannot load is refused whole: the content check then
// reports it, and the game draws the material magenta with one warning.
std::shared_ptr<Asset> loadMaterialFile(const std::filesystem::path& file, std::string& error) {
    std::string text, problem;
    if (!readTextFile(file, text, problem)) {
        error = problem;
        return nullptr;
    }
    std::optional<json> doc = parseJsonDocument(text, problem);
    if (!doc || !doc->is_object()) {
        error = doc ? "not a JSON object" : problem;
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    // The JSON library walks an object's keys in sorted order, not file order. "color" therefore
    // comes before "colors", and a "_Color" inside "colors" overwrites the plain "color".
    for (const auto& [key, value] : doc->items()) {
        bool ok = true;
        if (key == "shader") {
            auto kind = value.is_string() ? shaderNamed(value.get<std::string>()) : std::nullopt;
            ok = kind.has_value();
            if (ok) material->shader_ = *kind;
            else problem = expected("shader name", value);
        } else if (key == "color") {
            Color c;
            ok = readInto(value, readColor, c, problem);
            if (ok) material->setColor(c);
        } else if (key == "texture") {
            std::string path;
            ok = readInto(value, readString, path, problem);
            // When the path itself could not be read, nothing is loaded, so `problem` still holds
            // the reader's message.
            auto texture = ok ? loadAsset<Texture>(path, problem) : AssetRef<Texture>{};
            ok = texture.asset != nullptr;
            if (ok) material->setTexture(texture.asset);
        } else if (key == "textureScale") {
            ok = readInto(value, readVector2, material->textureScale_, problem);
        } else if (key == "textureOffset") {
            ok = readInto(value, readVector2, material->textureOffset_, problem);
        } else if (key == "roughness" || key == "metalness") {
            float amount = 0;
            ok = readInto(value, readFloat, amount, problem);
            // Both ends are allowed: 0 and 1 pass, while 1.2 refuses the material instead of being
            // clamped.
            if (ok && (amount < 0 || amount > 1)) {
                ok = false;
                problem = key + " must lie between 0 and 1, not " + value.dump();
            }
            if (ok) (key == "roughness" ? material->roughness_ : material->metalness_) = amount;
        } else if (key == "floats" && value.is_object()) {
            for (const auto& [name, f] : value.items())
                ok = ok && readInto(f, readFloat, material->floats_[name], problem);
        } else if (key == "colors" && value.is_object()) {
            for (const auto& [name, c] : value.items())
                ok = ok && readInto(c, readColor, material->colors_[name], problem);
        } else {
            error = "unknown key '" + key + "'";
            return nullptr;
        }
        if (!ok) {
            error = "'" + key + "': " + problem;
            return nullptr;
        }
    }
    return material;
}

Material::Material(ShaderKind shader, Color color) : shader_(shader) { setColor(color); }

// The Asset base starts afresh instead of being copied. The texture is shared by pointer, while
// the property maps are duplicated, so setting a property on a copy leaves the original alone. A
// new field has to be added to this list too, or copies silently get its default.
Material::Material(const Material& other)
    : Asset(),
      shader_(other.shader_),
      texture_(other.texture_),
      textureScale_(other.textureScale_),
      textureOffset_(other.textureOffset_),
      roughness_(other.roughness_),
      metalness_(other.metalness_),
      floats_(other.floats_),
      colors_(other.colors_) {}

std::shared_ptr<Material> Material::load(std::string_view path) {
    std::string error;
    auto material = loadAsset<Material>(path, error);
    if (material) return material.asset;
    reportOnce(path, error);
    // The fallback is one object shared by each failed load, so a caller that wants to change its
    // material should copy it first.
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

// White is substituted on reading and never stored, so texture_ stays null until a texture is set.
std::shared_ptr<Texture> Material::texture() const { return texture_ ? texture_ : Texture::white(); }

void Material::setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

bool Material::hasProperty(std::string_view name) const {
    return floats_.find(name) != floats_.end() || colors_.find(name) != colors_.end();
}

float Material::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

// Lookups search by string_view without building a string; operator[] needs a real key, and
// inserts the name if it is new.
void Material::setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }

Color Material::getColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::white() : it->second;
}

void Material::setColor(std::string_view name, const Color& value) { colors_[std::string(name)] = value; }

void registerMaterialLoader() {
    AssetStore::registerLoader(Material::assetType, &loadMaterialFile, kMaxTextFileBytes, ".material.json");
}

}  // namespace engine
