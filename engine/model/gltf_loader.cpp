// The only file that includes tinygltf: its header carries the whole JSON library.
#include "engine/model/gltf_loader.h"

#include <tiny_gltf.h>

#include <cstring>
#include <map>
#include <optional>

#include "engine/model/gltf_axes.h"
#include "engine/model/model.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Far past any model a phone draws; a count beyond it is a damaged file, not a model.
constexpr std::size_t kMaxElements = std::size_t{1} << 21;
// Tested in readNodes before its per-node arrays are sized, so a larger count costs no memory
// there.
constexpr std::size_t kMaxNodes = 4096;

// A checked view of one accessor's elements inside the parsed file's buffers. It owns nothing, so
// it must not outlive the tinygltf::Model. The stride is in bytes, and at() makes no check of its
// own: i must stay below count.
struct Span {
    const unsigned char* data = nullptr;
    std::size_t count = 0, stride = 0;
    int componentType = 0;
    const unsigned char* at(std::size_t i) const { return data + i * stride; }
};

// Turns one parsed file into ModelNodes: readNodes walks the tree and has transformOf and
// meshPrimitives fill each node, the latter building meshes and materials. What is built holds its
// own copies of the data, but the Reader keeps references to the parsed file and the error string,
// so both must outlive it. The first failure ends the whole read.
class Reader {
public:
    Reader(const tinygltf::Model& gltf, std::string& error) : g_(gltf), error_(error) {}

    std::shared_ptr<Model> read() {
        std::vector<ModelNode> nodes;
        if (!readNodes(nodes)) return nullptr;
        return std::make_shared<Model>(std::move(nodes));
    }

private:
    // What a refusal returns, whatever the caller hands back: false, no elements, no mesh.
    struct Refused {
        operator bool() const { return false; }
        template <class T>
        operator std::optional<T>() const {
            return std::nullopt;
        }
        template <class T>
        operator std::shared_ptr<T>() const {
            return nullptr;
        }
    };
    // Callers further up return plain false or nullptr without calling this again, so the message
    // of the check that failed first is the one that survives.
    Refused fail(std::string reason) {
        error_ = std::move(reason);
        return {};
    }

    // The accessor's elements after every range check the format leaves to the reader.
    std::optional<Span> elements(int index, int type, std::initializer_list<int> componentTypes, const char* what) {
        const std::string name = std::string(what) + " accessor " + std::to_string(index);
        if (index < 0 || static_cast<std::size_t>(index) >= g_.accessors.size()) return fail(name + " does not exist");
        const tinygltf::Accessor& a = g_.accessors[index];
        if (a.sparse.isSparse) return fail(name + " is sparse, which is not supported");
        if (a.type != type) return fail(name + " has the wrong element type");
        bool known = false;
        for (int t : componentTypes) known = known || a.componentType == t;
        if (!known) return fail(name + " has an unsupported component type");
        // Refusing zero keeps (a.count - 1) below from wrapping, and lets primitiveMesh take an
        // empty array to mean that the attribute is absent.
        if (a.count == 0 || a.count > kMaxElements)
            return fail(name + " has an absurd count " + std::to_string(a.count));
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= g_.bufferViews.size())
            return fail(name + " names a missing buffer view");
        const tinygltf::BufferView& view = g_.bufferViews[a.bufferView];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= g_.buffers.size())
            return fail(name + " names a missing buffer");
        const std::vector<unsigned char>& bytes = g_.buffers[view.buffer].data;
        // The length is compared first so that the subtraction cannot wrap; the accessor's own
        // range test below keeps the same order.
        if (view.byteLength > bytes.size() || view.byteOffset > bytes.size() - view.byteLength)
            return fail(name + "'s buffer view runs past its buffer");
        const std::size_t size = static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(a.componentType)) *
                                 tinygltf::GetNumComponentsInType(a.type);
        // A byteStride of zero means packed elements. The last element needs only its own size,
        // not a full stride: three float VEC3s at stride 32 need 2 * 32 + 12 = 76 bytes, not 96.
        const std::size_t stride = view.byteStride ? view.byteStride : size;
        if (stride < size || a.byteOffset > view.byteLength ||
            (a.count - 1) * stride + size > view.byteLength - a.byteOffset)
            return fail(name + " reads past its buffer view");
        return Span{bytes.data() + view.byteOffset + a.byteOffset, a.count, stride, a.componentType};
    }

    // N must match the component count of type: elements() checks the range by type, while the
    // copy takes N floats from each element. It goes through memcpy because an offset in the file
    // need not be aligned for a float.
    template <int N>
    bool floats(int index, int type, const char* what, std::vector<std::array<float, N>>& out) {
        auto span = elements(index, type, {TINYGLTF_COMPONENT_TYPE_FLOAT}, what);
        if (!span) return false;
        out.resize(span->count);
        for (std::size_t i = 0; i < span->count; ++i) std::memcpy(out[i].data(), span->at(i), sizeof(float) * N);
        return true;
    }

    // Appends to out, which must arrive empty because the multiple-of-3 test counts all of it.
    // Indices are widened to 32 bits and must lie below vertexCount; faceNormals relies on this,
    // as it looks vertices up without a check.
    bool indices(int index, std::size_t vertexCount, std::vector<std::uint32_t>& out) {
        if (index < 0) {  // not indexed: the vertices in order
            for (std::size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<std::uint32_t>(i));
        } else {
            auto span = elements(index, TINYGLTF_TYPE_SCALAR,
                                 {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                  TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                                 "index");
            if (!span) return false;
            for (std::size_t i = 0; i < span->count; ++i) {
                std::uint32_t v = 0;
                if (span->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) v = *span->at(i);
                if (span->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                    std::uint16_t s;
                    std::memcpy(&s, span->at(i), sizeof s);
                    v = s;
                }
                if (span->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) std::memcpy(&v, span->at(i), sizeof v);
                if (v >= vertexCount)
                    return fail("index " + std::to_string(v) + " is out of range (" + std::to_string(vertexCount) +
                                " vertices)");
                out.push_back(v);
            }
        }
        if (out.size() % 3 != 0) return fail("a triangle list's index count is not a multiple of 3");
        return true;
    }

    std::shared_ptr<const Mesh> primitiveMesh(const tinygltf::Primitive& p) {
        // A mode of -1 is tinygltf's unset value, and glTF's default is triangles.
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES)
            return fail("primitive mode " + std::to_string(p.mode) + " is not a triangle list");
        const auto attribute = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        if (attribute("POSITION") < 0) return fail("a primitive has no positions");
        std::vector<std::array<float, 3>> positions, normals;
        std::vector<std::array<float, 2>> uvs;
        if (!floats<3>(attribute("POSITION"), TINYGLTF_TYPE_VEC3, "position", positions)) return nullptr;
        if (attribute("NORMAL") >= 0 && !floats<3>(attribute("NORMAL"), TINYGLTF_TYPE_VEC3, "normal", normals))
            return nullptr;
        if (attribute("TEXCOORD_0") >= 0 &&
            !floats<2>(attribute("TEXCOORD_0"), TINYGLTF_TYPE_VEC2, "texture coordinate", uvs))
            return nullptr;
        // The vertex loop reads all the arrays with one counter, so an attribute that is present
        // needs one element per position.
        if ((!normals.empty() && normals.size() != positions.size()) ||
            (!uvs.empty() && uvs.size() != positions.size()))
            return fail("a primitive's attributes have different counts");
        std::vector<std::uint32_t> order;
        if (!indices(p.indices, positions.size(), order)) return nullptr;

        std::vector<Vertex> vertices(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            vertices[i].position = gltf_axes::mirrored(Vector3{positions[i][0], positions[i][1], positions[i][2]});
            if (!normals.empty())
                vertices[i].normal = gltf_axes::mirrored(Vector3{normals[i][0], normals[i][1], normals[i][2]});
            vertices[i].uv = uvs.empty() ? Vector2{} : gltf_axes::flippedUv({uvs[i][0], uvs[i][1]});
        }
        // This must follow the mirroring above, since the cross product there expects the engine's
        // winding.
        if (normals.empty()) faceNormals(vertices, order);
        return std::make_shared<Mesh>(std::move(vertices), std::move(order));
    }

    // A file without normals is shaded by its faces' directions, area-weighted at shared corners.
    static void faceNormals(std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& triangles) {
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
            // For example, glTF corners (0,0,0), (1,0,0), (0,1,0) face +Z. Mirrored, b is
            // (-1,0,0), and cross((0,1,0), (-1,0,0)) gives (0,0,1), still +Z. The product is left
            // unnormalized because its length, twice the face's area, is the weight.
            Vertex &a = vertices[triangles[t]], &b = vertices[triangles[t + 1]], &c = vertices[triangles[t + 2]];
            // The engine's fronts turn clockwise about their outward normal.
            const Vector3 n = Vector3::cross(c.position - a.position, b.position - a.position);
            a.normal += n, b.normal += n, c.normal += n;
        }
        // The sum is zero when a vertex's faces have no area or cancel out; there is no direction
        // to normalize then, so up stands in.
        for (Vertex& v : vertices) v.normal = v.normal.sqrMagnitude() > 0 ? v.normal.normalized() : Vector3::up();
    }

    // Each call builds a new Texture. Sharing comes from material(), which keeps finished
    // materials by index.
    std::shared_ptr<Texture> texture(int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= g_.textures.size())
            return fail("texture " + std::to_string(index) + " does not exist");
        const int source = g_.textures[index].source;
        if (source < 0 || static_cast<std::size_t>(source) >= g_.images.size())
            return fail("texture " + std::to_string(index) + " names a missing image");
        const tinygltf::Image& image = g_.images[source];
        // A negative width or height becomes 0 here and is refused below; cast directly, it would
        // wrap to a huge size.
        const std::size_t w = image.width > 0 ? image.width : 0, h = image.height > 0 ? image.height : 0;
        const std::size_t channels = image.component > 0 ? image.component : 0;
        // Only 8-bit images pass, because the copy below reads one byte per channel.
        if (w == 0 || h == 0 || channels > 4 || image.bits != 8 || image.image.size() != w * h * channels)
            return fail("image " + std::to_string(source) + " has no readable pixels");
        // Bottom row first, with grey and grey-alpha spread to RGBA.
        std::vector<std::uint8_t> rgba(w * h * 4);
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x) {
                // Rows are reversed to agree with flippedUv: in an image 3 rows high, output row 0
                // comes from source row 2 and output row 2 from source row 0.
                const std::uint8_t* src = &image.image[((h - 1 - y) * w + x) * channels];
                std::uint8_t* dst = &rgba[(y * w + x) * 4];
                dst[0] = src[0];
                // With one or two channels, green and blue repeat the grey: grey-alpha (90, 200)
                // becomes (90, 90, 90, 200). Images without alpha get 255.
                dst[1] = src[channels >= 3 ? 1 : 0];
                dst[2] = src[channels >= 3 ? 2 : 0];
                dst[3] = channels == 2 ? src[1] : channels == 4 ? src[3] : 255;
            }
        return std::make_shared<Texture>(static_cast<int>(w), static_cast<int>(h), std::move(rgba));
    }

    // Primitives naming the same material share one Material object, and those naming none share
    // plain_, made on first need. A change made to one of these materials therefore shows on every
    // primitive that uses it.
    std::shared_ptr<Material> material(int index) {
        if (index < 0) {
            if (!plain_) plain_ = std::make_shared<Material>(ShaderKind::Lit);
            return plain_;
        }
        if (static_cast<std::size_t>(index) >= g_.materials.size())
            return fail("material " + std::to_string(index) + " does not exist");
        // This lookup inserts an empty slot, which is filled only at the end, once the texture has
        // loaded too. A null slot therefore means not built yet.
        auto& slot = materials_[index];
        if (slot) return slot;
        const tinygltf::Material& m = g_.materials[index];
        const auto& pbr = m.pbrMetallicRoughness;
        // Only BLEND gives a transparent material; the other modes, MASK included, are drawn as
        // Lit.
        auto made = std::make_shared<Material>(m.alphaMode == "BLEND" ? ShaderKind::Transparent : ShaderKind::Lit);
        if (pbr.baseColorFactor.size() == 4)
            made->setColor(Color(static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                                 static_cast<float>(pbr.baseColorFactor[2]),
                                 static_cast<float>(pbr.baseColorFactor[3])));
        made->setRoughness(static_cast<float>(std::clamp(pbr.roughnessFactor, 0.0, 1.0)));
        made->setMetalness(static_cast<float>(std::clamp(pbr.metallicFactor, 0.0, 1.0)));
        if (pbr.baseColorTexture.index >= 0) {
            auto image = texture(pbr.baseColorTexture.index);
            if (!image) return nullptr;
            made->setTexture(std::move(image));
        }
        return slot = made;
    }

    // Nodes that name the same mesh get copies of one primitive list, whose pointers lead to the
    // same Mesh and Material objects. out must arrive empty, because the whole of it is what gets
    // cached.
    bool meshPrimitives(int index, std::vector<ModelPrimitive>& out) {
        if (static_cast<std::size_t>(index) >= g_.meshes.size())
            return fail("mesh " + std::to_string(index) + " does not exist");
        auto cached = meshes_.find(index);
        if (cached != meshes_.end()) {
            out = cached->second;
            return true;
        }
        for (const tinygltf::Primitive& p : g_.meshes[index].primitives) {
            auto mesh = primitiveMesh(p);
            auto surface = mesh ? material(p.material) : nullptr;
            // One test covers both failures: without a mesh no material is asked for, and surface
            // stays null.
            if (!surface) return false;
            out.push_back({std::move(mesh), std::move(surface)});
        }
        // Cached only after every primitive has succeeded, so a partial list is never stored.
        meshes_.emplace(index, out);
        return true;
    }

    // Writes the node's local placement, already in the engine's axes. A full matrix takes
    // precedence over separate translation, rotation and scale, and parts that are not given keep
    // ModelNode's defaults.
    bool transformOf(const tinygltf::Node& n, ModelNode& out) {
        if (n.matrix.size() == 16) {
            const auto& m = n.matrix;  // column-major
            // The columns are where the node's axes end up, so their lengths are the scale: an x
            // column of (0, 2, 0) gives scale.x = 2.
            const Vector3 x{float(m[0]), float(m[1]), float(m[2])}, y{float(m[4]), float(m[5]), float(m[6])},
                z{float(m[8]), float(m[9]), float(m[10])};
            out.scale = {x.magnitude(), y.magnitude(), z.magnitude()};
            // Tested before the divisions below, which would otherwise divide by zero.
            if (out.scale.x == 0 || out.scale.y == 0 || out.scale.z == 0) return fail("a node's matrix is singular");
            // The engine's forward is +Z and up +Y: the mirrored columns give the rotation directly.
            out.rotation =
                Quaternion::lookRotation(gltf_axes::mirrored(z / out.scale.z), gltf_axes::mirrored(y / out.scale.y));
            out.position = gltf_axes::mirrored(Vector3{float(m[12]), float(m[13]), float(m[14])});
            return true;
        }
        if (n.translation.size() == 3)
            out.position =
                gltf_axes::mirrored(Vector3{float(n.translation[0]), float(n.translation[1]), float(n.translation[2])});
        // glTF stores x, y, z, w, the order Quaternion takes here.
        if (n.rotation.size() == 4)
            out.rotation = gltf_axes::mirrored(
                Quaternion{float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]), float(n.rotation[3])});
        // Scale is not mirrored: flipping X before and after a scale along the axes leaves it
        // unchanged.
        if (n.scale.size() == 3) out.scale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
        return true;
    }

    // Parents before children, each node under at most one parent, every node reached from a root.
    bool readNodes(std::vector<ModelNode>& nodes) {
        const std::size_t count = g_.nodes.size();
        if (count == 0) return fail("the file has no nodes");
        if (count > kMaxNodes) return fail("absurd node count " + std::to_string(count));
        // Holds file indices, and is completed before any node is placed, because a root can be
        // told only once all child lists have been read.
        std::vector<int> parentOf(count, -1);
        for (std::size_t i = 0; i < count; ++i)
            for (int child : g_.nodes[i].children) {
                if (child < 0 || static_cast<std::size_t>(child) >= count)
                    return fail("node " + std::to_string(i) + " has a missing child " + std::to_string(child));
                // A child listed twice by the same node is refused here too, as is a node that
                // lists itself.
                if (parentOf[child] >= 0 || child == static_cast<int>(i))
                    return fail("node " + std::to_string(child) + " has more than one parent");
                parentOf[child] = static_cast<int>(i);
            }
        std::vector<int> pending;
        // Pushed from last to first, so that the lowest-numbered root is popped first.
        for (std::size_t i = count; i-- > 0;)
            if (parentOf[i] < 0) pending.push_back(static_cast<int>(i));
        // Maps a node's index in the file to its index in nodes. If root 0 lists children 2 and 1,
        // the output order is 0, 2, 1, so placedAs[2] is 1 and placedAs[1] is 2.
        std::vector<int> placedAs(count, -1);
        while (!pending.empty()) {
            const int source = pending.back();
            pending.pop_back();
            const tinygltf::Node& n = g_.nodes[source];
            ModelNode node;
            node.name = n.name.empty() ? "node" + std::to_string(source) : n.name;
            if (parentOf[source] >= 0) {
                node.parent = placedAs[parentOf[source]];
                // nodes.size() is the index this node will get from the push_back below, so
                // nothing may be added to nodes in between.
                nodes[node.parent].children.push_back(static_cast<int>(nodes.size()));
            }
            if (!transformOf(n, node)) return false;
            if (n.mesh >= 0 && !meshPrimitives(n.mesh, node.primitives)) return false;
            placedAs[source] = static_cast<int>(nodes.size());
            nodes.push_back(std::move(node));
            // Children are queued only after their parent is placed, which is why
            // placedAs[parentOf[source]] is set by the time they need it. The reversed push keeps
            // them in file order.
            for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) pending.push_back(*it);
        }
        // Nodes on a cycle all have parents, so no root leads to them. With three nodes where 1
        // and 2 are each other's child, only node 0 is placed, and 1 != 3.
        if (nodes.size() != count) return fail("the node tree has a cycle");
        return true;
    }

    const tinygltf::Model& g_;
    std::string& error_;
    std::shared_ptr<Material> plain_;
    std::map<int, std::shared_ptr<Material>> materials_;
    std::map<int, std::vector<ModelPrimitive>> meshes_;
};

}  // namespace

// On failure error gets the file's name and one reason; on success it is left untouched, and any
// parser warnings are dropped.
std::shared_ptr<Model> loadGltfModel(const std::filesystem::path& file, std::string& error) {
    tinygltf::TinyGLTF parser;
    tinygltf::Model gltf;
    std::string parseError, warning;
    // Only the exact extension .glb selects the binary parser; anything else is read as JSON text.
    const bool binary = file.extension() == ".glb";
    const bool parsed = binary ? parser.LoadBinaryFromFile(&gltf, &parseError, &warning, file.string())
                               : parser.LoadASCIIFromFile(&gltf, &parseError, &warning, file.string());
    const std::string name = file.filename().string();
    if (!parsed) {
        const std::string reason = parseError.empty() ? warning : parseError;
        // Keeps the first line of the parser's message; when there is no line break, find gives
        // npos and substr keeps it all.
        error = name + ": " + reason.substr(0, reason.find('\n'));
        return nullptr;
    }
    std::string reason;
    auto model = Reader(gltf, reason).read();
    if (!model) error = name + ": " + reason;
    return model;
}

}  // namespace engine
