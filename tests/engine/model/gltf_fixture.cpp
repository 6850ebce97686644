/*
 * Builds a small valid glTF model in memory and writes it to disk in either of the format's two
 * shapes. validModel packs positions, normals, uvs and indices one after another into one byte
 * buffer, and its JSON document describes them by offsets that count on that order. A caller may
 * alter the document or the bytes before handing them to a writer: the writers check nothing and
 * store what they are given.
 */
#include "tests/engine/model/gltf_fixture.h"

#include <cstring>
#include <fstream>

namespace model_test {
namespace {

using nlohmann::json;

// Appends the values' raw bytes in the host's order, which is glTF's little-endian order only on a
// little-endian machine. Callers name T, because literals such as 0 and 1 would otherwise be
// deduced as int and not stored as floats.
template <class T>
void put(std::vector<std::uint8_t>& out, std::initializer_list<T> values) {
    for (T v : values) {
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        out.insert(out.end(), bytes, bytes + sizeof(T));
    }
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) { put<std::uint32_t>(out, {v}); }

}  // namespace

GltfFile validModel() {
    GltfFile f;
    // Four corners give 48 bytes of positions, 48 of normals, 32 of uvs and 12 of indices, 140 in
    // all. The buffer views below repeat these sizes, and their offsets 0, 48, 96 and 128 are the
    // running sums.
    put<float>(f.bin, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});  // positions: a unit quad facing +Z
    put<float>(f.bin, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});  // normals
    put<float>(f.bin, {0, 0, 1, 0, 1, 1, 0, 1});              // uvs
    put<std::uint16_t>(f.bin, {0, 1, 2, 0, 2, 3});
    // All three primitives use the same corners and indices, so damage to one accessor reaches
    // every quad.
    const json attributes = {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}};
    // The JSON library turns a brace list into an object when each element is a pair starting with
    // a string, and into an array otherwise. That is why the nesting looks one level too deep in
    // places.
    f.doc = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes",
         {{{"name", "Gun"}, {"translation", {1, 2, 3}}, {"children", {1, 2}}, {"mesh", 0}},
          {{"name", "Slide"}, {"translation", {0, 0.5, 0}}, {"rotation", {0, 0.70710678, 0, 0.70710678}}, {"mesh", 1}},
          {{"name", "Muzzle"}, {"translation", {0, 0, 0.4}}}}},
        {"meshes",
         {{{"primitives",
            {{{"attributes", attributes}, {"indices", 3}, {"material", 0}},
             {{"attributes", attributes}, {"indices", 3}, {"material", 1}}}}},
          {{"primitives", {{{"attributes", attributes}, {"indices", 3}, {"material", 1}}}}}}},
        {"materials",
         {{{"name", "red"},
           {"pbrMetallicRoughness",
            {{"baseColorFactor", {1, 0, 0, 1}}, {"roughnessFactor", 0.9}, {"metallicFactor", 0}}}},
          {{"name", "steel"},
           {"pbrMetallicRoughness",
            {{"baseColorFactor", {0.6, 0.6, 0.6, 1}}, {"roughnessFactor", 0.3}, {"metallicFactor", 1}}}}}},
        {"buffers", {{{"byteLength", f.bin.size()}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 48}},
          {{"buffer", 0}, {"byteOffset", 48}, {"byteLength", 48}},
          {{"buffer", 0}, {"byteOffset", 96}, {"byteLength", 32}},
          {{"buffer", 0}, {"byteOffset", 128}, {"byteLength", 12}}}},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", 4},
           {"type", "VEC3"},
           {"min", {0, 0, 0}},
           {"max", {1, 1, 0}}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
          {{"bufferView", 2}, {"componentType", 5126}, {"count", 4}, {"type", "VEC2"}},
          {{"bufferView", 3}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}}}},
    };
    return f;
}

void writeGlb(const GltfFile& file, const std::filesystem::path& path) {
    std::string text = file.doc.dump();
    while (text.size() % 4) text.push_back(' ');
    // Chunks must end on a 4-byte boundary. The text is padded with spaces, which keeps it valid
    // JSON, and this copy of the buffer with zeros.
    std::vector<std::uint8_t> bin = file.bin;
    while (bin.size() % 4) bin.push_back(0);
    std::vector<std::uint8_t> out;
    put32(out, 0x46546C67);  // "glTF"
    put32(out, 2);
    // The total counts the 12-byte file header and an 8-byte header for each of the two chunks,
    // with padding included.
    put32(out, static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    put32(out, static_cast<std::uint32_t>(text.size()));
    put32(out, 0x4E4F534A);  // "JSON"
    out.insert(out.end(), text.begin(), text.end());
    put32(out, static_cast<std::uint32_t>(bin.size()));
    put32(out, 0x004E4942);  // "BIN"
    out.insert(out.end(), bin.begin(), bin.end());
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), out.size());
}

void writeGltf(const GltfFile& file, const std::filesystem::path& path, const std::string& bufferName) {
    json doc = file.doc;
    // Set on a copy, so the caller's document stays fit for writeGlb, where a buffer without a uri
    // means the binary chunk.
    doc["buffers"][0]["uri"] = bufferName;
    std::ofstream(path) << doc.dump(2);
    std::ofstream(path.parent_path() / bufferName, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.bin.data()), file.bin.size());
}

}  // namespace model_test
