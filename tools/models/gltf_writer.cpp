// The generator's only tinygltf user: its header carries the whole JSON library.
#include "tools/models/gltf_writer.h"

#include <stb/stb_image_write.h>
#include <tiny_gltf.h>

#include <cstring>

#include "engine/model/gltf_axes.h"

namespace mdl {
namespace {

using engine::gltf_axes::flippedUv;
using engine::gltf_axes::mirrored;

// Appends to one tinygltf model and mostly returns the index of what it added, which is how glTF
// parts refer to each other. All bytes go into buffer 0, opened by the constructor; the model must
// outlive the writer, which holds only a reference.
class Writer {
public:
    explicit Writer(tinygltf::Model& out) : g_(out) { g_.buffers.emplace_back(); }

    // The bytes as a buffer view of their own, 4-byte aligned as accessors require.
    int view(const void* data, std::size_t size, int target) {
        auto& bytes = g_.buffers[0].data;
        while (bytes.size() % 4) bytes.push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        // Read after the padding: 10 bytes already held are padded to 12, and the view starts
        // there.
        v.byteOffset = bytes.size();
        v.byteLength = size;
        v.target = target;
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
        g_.bufferViews.push_back(v);
        return static_cast<int>(g_.bufferViews.size() - 1);
    }

    int accessor(const std::vector<float>& values, int type, int components, bool bounds) {
        tinygltf::Accessor a;
        a.bufferView = view(values.data(), values.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        a.type = type;
        // `values` is flat, so 12 floats of 3 components count as 4 elements; its length must be a
        // multiple of `components`.
        a.count = values.size() / components;
        if (bounds) {  // positions must carry their range
            // Extreme starting marks, so the first value of each component replaces both.
            a.minValues.assign(components, 1e30);
            a.maxValues.assign(components, -1e30);
            for (std::size_t i = 0; i < values.size(); ++i) {
                a.minValues[i % components] = std::min<double>(a.minValues[i % components], values[i]);
                a.maxValues[i % components] = std::max<double>(a.maxValues[i % components], values[i]);
            }
        }
        g_.accessors.push_back(a);
        return static_cast<int>(g_.accessors.size() - 1);
    }

    int indices(const std::vector<std::uint32_t>& order) {
        tinygltf::Accessor a;
        a.bufferView = view(order.data(), order.size() * sizeof(std::uint32_t), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        a.type = TINYGLTF_TYPE_SCALAR;
        a.count = order.size();
        g_.accessors.push_back(a);
        return static_cast<int>(g_.accessors.size() - 1);
    }

    // Unpacks the vertices into separate arrays, each with its own view and accessor. Positions
    // and normals pass through mirrored(), as the node transforms do in writeGlb, so all stay in
    // one space; the indices go out in their given order.
    tinygltf::Primitive primitive(const DocPrimitive& p) {
        std::vector<float> positions, normals, uvs;
        for (const engine::Vertex& v : p.vertices) {
            const engine::Vector3 pos = mirrored(v.position), n = mirrored(v.normal);
            const engine::Vector2 uv = flippedUv(v.uv);
            positions.insert(positions.end(), {pos.x, pos.y, pos.z});
            normals.insert(normals.end(), {n.x, n.y, n.z});
            uvs.insert(uvs.end(), {uv.x, uv.y});
        }
        tinygltf::Primitive out;
        out.mode = TINYGLTF_MODE_TRIANGLES;
        out.material = p.material;
        out.attributes["POSITION"] = accessor(positions, TINYGLTF_TYPE_VEC3, 3, true);
        out.attributes["NORMAL"] = accessor(normals, TINYGLTF_TYPE_VEC3, 3, false);
        out.attributes["TEXCOORD_0"] = accessor(uvs, TINYGLTF_TYPE_VEC2, 2, false);
        out.indices = indices(p.indices);
        return out;
    }

    // Must run once on a fresh model: the texture names image 0 and sampler 0, and writeGlb's
    // materials name texture 0.
    void atlas(const DocImage& image) {
        std::vector<unsigned char> png;
        // The encoder may hand over its output in several pieces, so each is appended. The lambda
        // captures nothing, as a C callback must, and gets the vector through `context`.
        stbi_write_png_to_func(
            [](void* context, void* data, int size) {
                auto* out = static_cast<std::vector<unsigned char>*>(context);
                out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
            },
            &png, image.width, image.height, 4, image.rgba.data(), image.width * 4);
        tinygltf::Image img;
        img.name = "atlas";
        img.mimeType = "image/png";
        // Target 0 leaves the view unmarked, since it holds neither vertices nor indices.
        img.bufferView = view(png.data(), png.size(), 0);
        g_.images.push_back(img);
        tinygltf::Sampler sampler;
        sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
        sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
        g_.samplers.push_back(sampler);
        tinygltf::Texture texture;
        texture.source = 0;
        texture.sampler = 0;
        g_.textures.push_back(texture);
    }

private:
    tinygltf::Model& g_;
};

}  // namespace

bool writeGlb(const ModelDoc& doc, const std::filesystem::path& file) {
    tinygltf::Model g;
    g.asset.version = "2.0";
    g.asset.generator = "fps model generator";
    Writer w(g);
    w.atlas(doc.atlas);
    for (const DocMaterial& m : doc.materials) {
        tinygltf::Material material;
        material.name = m.name;
        // The materials all sample the one atlas; they differ by name, roughness and metalness.
        material.pbrMetallicRoughness.baseColorTexture.index = 0;
        material.pbrMetallicRoughness.roughnessFactor = m.roughness;
        material.pbrMetallicRoughness.metallicFactor = m.metalness;
        g.materials.push_back(material);
    }
    tinygltf::Scene scene;
    // One glTF node is added per document node, in order, so the document's indices serve
    // unchanged for parents, children and scene roots.
    for (std::size_t i = 0; i < doc.nodes.size(); ++i) {
        const DocNode& n = doc.nodes[i];
        tinygltf::Node node;
        node.name = n.name;
        const engine::Vector3 t = mirrored(n.position);
        const engine::Quaternion r = mirrored(n.rotation);
        // An identity transform is left out, as glTF assumes it by default.
        if (t != engine::Vector3::zero()) node.translation = {t.x, t.y, t.z};
        if (!(r == engine::Quaternion::identity())) node.rotation = {r.x, r.y, r.z, r.w};
        // A node without triangles stays a plain transform with no mesh.
        if (!n.primitives.empty()) {
            tinygltf::Mesh mesh;
            mesh.name = n.name;
            for (const DocPrimitive& p : n.primitives) mesh.primitives.push_back(w.primitive(p));
            g.meshes.push_back(mesh);
            node.mesh = static_cast<int>(g.meshes.size() - 1);
        }
        g.nodes.push_back(node);
        // The parent must already be in g.nodes, which holds as long as the document lists parents
        // before children.
        if (n.parent < 0)
            scene.nodes.push_back(static_cast<int>(i));
        else
            g.nodes[n.parent].children.push_back(static_cast<int>(i));
    }
    g.scenes.push_back(scene);
    g.defaultScene = 0;
    tinygltf::TinyGLTF writer;
    // The flags embed images and buffers, skip pretty printing and choose the binary form.
    return writer.WriteGltfSceneToFile(&g, file.string(), true, true, false, true);
}

}  // namespace mdl
