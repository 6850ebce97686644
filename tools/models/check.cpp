/*
 * Loads the catalogue's models from a folder, collects what is wrong with them as lines of text,
 * then prints and counts those lines. A full model is tested against its entry's limits and its
 * meshes for holes and wrong winding; a companion goes through the same tests under a smaller
 * budget and is then compared node by node with the full model. The tests return lists instead of
 * stopping at the first fault, so one run can show many. A model that will not load counts as one
 * fault, and its companion is skipped.
 */
#include "tools/models/check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "engine/model/gltf_loader.h"
#include "engine/model/low_detail_companion.h"
#include "engine/model/model.h"
#include "tools/models/catalogue.h"

namespace mdl {
namespace {

using engine::Mesh;
using engine::Vector3;

// A low-detail companion may cost a third of its full model's triangles.
constexpr std::size_t kFullToCompanion = 3;

// Corners closer than a tenth of a millimetre are one point of the surface.
std::tuple<long, long, long> weldKey(const Vector3& p) {
    // Coordinates are in metres, so this rounds to steps of 0.1 mm: 0.12336 and 0.12344 both
    // become 1234 and weld together.
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// Sorts points into connected shells. Each set is a tree of parent links whose root points to
// itself, and joining two sets hangs one root under the other.
struct UnionFind {
    std::vector<std::size_t> parent;
    explicit UnionFind(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    // Stores the root in each link it passes on the way back, so later lookups are short. This is
    // why a lookup changes the structure and cannot be const.
    std::size_t root(std::size_t i) { return parent[i] == i ? i : parent[i] = root(parent[i]); }
    void join(std::size_t a, std::size_t b) { parent[root(a)] = root(b); }
};

// Every edge met once in each direction (closed, consistently wound), and every
// separate shell enclosing positive volume on the side the engine draws as front.
std::vector<std::string> surfaceFaults(const Mesh& mesh) {
    // Vertices are first merged by position. A hard edge or a texture seam stores the same point
    // several times with different normals or coordinates, and without the merge both sides of it
    // would look like holes.
    std::map<std::tuple<long, long, long>, std::size_t> ids;
    std::vector<Vector3> points;
    std::vector<std::size_t> corner(mesh.vertices().size());
    for (std::size_t i = 0; i < corner.size(); ++i) {
        // An existing key is left alone and its first id is returned. A new key gets the present
        // size of points, which is the index the next line then fills.
        auto [it, fresh] = ids.emplace(weldKey(mesh.vertices()[i].position), points.size());
        if (fresh) points.push_back(mesh.vertices()[i].position);
        corner[i] = it->second;
    }
    const auto& idx = mesh.indices();
    std::map<std::pair<std::size_t, std::size_t>, int> directed;
    UnionFind shells(points.size());
    for (std::size_t t = 0; t < idx.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            // The modulo closes the triangle: its edges run 0-1, 1-2 and 2-0. A neighbour wound
            // the same way round crosses a shared edge in the opposite direction.
            const std::size_t a = corner[idx[t + e]], b = corner[idx[t + (e + 1) % 3]];
            ++directed[{a, b}];
            shells.join(a, b);
        }
    std::vector<std::string> faults;
    int open = 0, doubled = 0;
    for (const auto& [edge, count] : directed) {
        // A lone triangle gives three open edges. Turning over one face of a closed tetrahedron
        // gives three doubled edges, since the face now runs along them the same way as its
        // neighbours, and three open ones, since nothing runs back.
        if (count > 1) ++doubled;
        if (!directed.count({edge.second, edge.first})) ++open;
    }
    if (open) faults.push_back(std::to_string(open) + " edges without a neighbour (a hole)");
    if (doubled) faults.push_back(std::to_string(doubled) + " edges wound the same way twice (a flipped face)");
    // The engine's front faces turn clockwise about their outward normal: outward shells sum to negative volume.
    std::map<std::size_t, double> volume;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = points[corner[idx[t]]], b = points[corner[idx[t + 1]]], c = points[corner[idx[t + 2]]];
        // Sums the signed tetrahedra between the origin and the triangles; for a closed shell the
        // total does not depend on where the origin lies. Corners (1,0,0), (0,1,0), (0,0,1) in
        // this order take away 1/6. Totals are kept per shell so that a large correct shell cannot
        // hide a small one turned inside out.
        volume[shells.root(corner[idx[t]])] -= Vector3::dot(a, Vector3::cross(b, c)) / 6.0;
    }
    // Zero counts as a fault too, so a flat shell that encloses nothing is caught. One message
    // stands for all such shells in the mesh.
    for (const auto& [shell, v] : volume)
        if (v <= 0) {
            faults.push_back("a shell faces inwards");
            break;
        }
    return faults;
}

// The slack of 0.1 mm keeps float rounding from failing a model that sits exactly on a limit.
bool inside(const Vector3& p, const Box& box, float slack = 1e-4f) {
    return p.x >= box.min.x - slack && p.y >= box.min.y - slack && p.z >= box.min.z - slack &&
           p.x <= box.max.x + slack && p.y <= box.max.y + slack && p.z <= box.max.z + slack;
}

std::string text(const Vector3& v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
    return buffer;
}

// A node's origin in the model's space.
Vector3 placeOf(const engine::Model& model, const engine::ModelNode& node) {
    // Climbs to the root, applying each parent's scale, then its turn, then its position. A node
    // at z = 0.1 under a parent at z = 0.2 with scale 2 and no turn lands at 0.4. The node's own
    // turn and scale do not move its origin, so they are left out.
    Vector3 p = node.position;
    for (int up = node.parent; up >= 0; up = model.nodes()[up].parent) {
        const engine::ModelNode& parent = model.nodes()[up];
        p = parent.position + parent.rotation * Vector3::scale(parent.scale, p);
    }
    return p;
}

// Tests are independent and carry on after a fault, except that those on the bounds need geometry
// and are skipped when there is none.
std::vector<std::string> faultsOf(const ModelEntry& entry, const engine::Model& model) {
    std::vector<std::string> faults;
    if (model.triangleCount() > static_cast<std::size_t>(entry.triangleBudget))
        faults.push_back(std::to_string(model.triangleCount()) + " triangles, over the budget of " +
                         std::to_string(entry.triangleBudget));
    for (const std::string& part : entry.parts) {
        const engine::ModelNode* n = model.node(part);
        if (!n || n->primitives.empty())
            faults.push_back("no part named " + part);
        else if (entry.oneMaterialPerPart && n->primitives.size() > 1)
            faults.push_back(part + " is in " + std::to_string(n->primitives.size()) + " materials, not one");
    }
    for (const std::string& socket : entry.sockets) {
        const engine::ModelNode* n = model.node(socket);
        if (!n)
            faults.push_back("no socket named " + socket);
        else if (!n->primitives.empty())
            faults.push_back("socket " + socket + " has geometry");
    }
    for (const engine::ModelNode& n : model.nodes())
        for (const engine::ModelPrimitive& p : n.primitives)
            for (const std::string& fault : surfaceFaults(*p.mesh)) faults.push_back(n.name + ": " + fault);
    const auto whole = model.meshOf("");
    if (!whole) {
        faults.push_back("no geometry at all");
        return faults;
    }
    const Vector3 lo = whole->bounds().min(), hi = whole->bounds().max();
    if (!inside(lo, entry.within) || !inside(hi, entry.within))
        faults.push_back("bounds " + text(lo) + " to " + text(hi) + " leave " + text(entry.within.min) + " to " +
                         text(entry.within.max));
    // Shots and flashes leave from the muzzle: it is the front of the gun.
    if (const engine::ModelNode* muzzle = model.node("Muzzle"); muzzle && placeOf(model, *muzzle).z < hi.z - 0.02f)
        faults.push_back("the muzzle at " + text(placeOf(model, *muzzle)) + " is not at the front");
    // The test for reach swaps the roles: here the model's bounds are the box, and both corners of
    // the entry's smaller box must lie in it. A pistol ending at z = 0.12 fails, because its entry
    // asks for 0.13.
    if (!inside(entry.reaches.min, {lo, hi}) || !inside(entry.reaches.max, {lo, hi}))
        faults.push_back("bounds " + text(lo) + " to " + text(hi) + " fall short of " + text(entry.reaches.min) +
                         " to " + text(entry.reaches.max));
    return faults;
}

// The game draws a companion's node meshes in its full model's nodes: the same nodes under
// the same names and parents, on the same pivots, with geometry where the full model has some.
std::vector<std::string> nodeFaults(const ModelEntry& entry, const engine::Model& full, const engine::Model& far) {
    const auto parentOf = [](const engine::Model& model, const engine::ModelNode& n) {
        return n.parent < 0 ? std::string("no parent") : model.nodes()[n.parent].name;
    };
    const auto listed = [&](const std::string& name) {  // missing, reported as a part or socket
        return std::find(entry.parts.begin(), entry.parts.end(), name) != entry.parts.end() ||
               std::find(entry.sockets.begin(), entry.sockets.end(), name) != entry.sockets.end();
    };
    std::vector<std::string> faults;
    // Nodes are paired by name, since their indices may differ between the two files. This pass
    // finds nodes that are missing or differ; the one after it finds those the companion has in
    // excess.
    for (const engine::ModelNode& n : full.nodes()) {
        const engine::ModelNode* twin = far.node(n.name);
        if (!twin) {
            if (!listed(n.name)) faults.push_back("no node named " + n.name);
            continue;
        }
        if (parentOf(far, *twin) != parentOf(full, n))
            faults.push_back(n.name + " is under " + parentOf(far, *twin) + ", not " + parentOf(full, n));
        if (twin->primitives.empty() != n.primitives.empty())
            faults.push_back(n.name +
                             (n.primitives.empty() ? " has geometry, the full model's none" : " has no geometry"));
        const bool samePivot = (twin->position - n.position).magnitude() < 1e-4f &&
                               engine::Quaternion::angle(twin->rotation, n.rotation) < 0.01f &&
                               (twin->scale - n.scale).magnitude() < 1e-4f;
        if (!samePivot) faults.push_back(n.name + " has another pivot than the full model's");
    }
    for (const engine::ModelNode& n : far.nodes())
        if (!full.node(n.name)) faults.push_back(n.name + " is not in the full model");
    return faults;
}

// Held to its full model's rules, to a third of its triangles and to its nodes.
std::vector<std::string> companionFaults(const ModelEntry& entry, const engine::Model& full, const engine::Model& far) {
    ModelEntry rules = entry;
    // Works on a copy, so the entry keeps its own budget for the full model. The division rounds
    // down: 1000 triangles leave the companion 333.
    rules.triangleBudget = static_cast<int>(full.triangleCount() / kFullToCompanion);
    std::vector<std::string> faults = faultsOf(rules, far);
    for (std::string& fault : nodeFaults(entry, full, far)) faults.push_back(std::move(fault));
    return faults;
}

// Prints each fault under `name`; returns how many.
int reportFaults(const std::string& name, const std::vector<std::string>& faults, std::ostream& report) {
    for (const std::string& fault : faults) report << "FAULT " << name << ": " << fault << "\n";
    return static_cast<int>(faults.size());
}

}  // namespace

int checkModels(const std::filesystem::path& folder, std::ostream& report) {
    int faults = 0;
    for (const ModelEntry& entry : catalogue()) {
        std::string error;
        const auto file = folder / (entry.name + ".glb");
        const auto model = engine::loadGltfModel(file, error);
        // Without the full model there is no triangle count or node list to hold a companion to,
        // so the loop moves on.
        if (!model) {
            faults += reportFaults(entry.name, {error}, report);
            continue;
        }
        faults += reportFaults(entry.name, faultsOf(entry, *model), report);
        report << entry.name << ": " << model->triangleCount() << " triangles\n";
        // Ours where the catalogue builds one, or a modeller's.
        const auto companion = engine::lowDetailCompanion(file);
        // A missing companion is passed over only when the catalogue builds none. Otherwise the
        // load below fails and is counted as a fault. The error code keeps exists() from throwing.
        if (std::error_code absent; !entry.makeLowDetail && !std::filesystem::exists(companion, absent)) continue;
        const std::string name = companion.stem().string();
        const auto far = engine::loadGltfModel(companion, error);
        if (!far) {
            faults += reportFaults(name, {error}, report);
            continue;
        }
        faults += reportFaults(name, companionFaults(entry, *model, *far), report);
        report << name << ": " << far->triangleCount() << " triangles\n";
    }
    report << (faults == 0 ? "all models pass\n" : std::to_string(faults) + " faults\n");
    return faults;
}

}  // namespace mdl
