/*
 * Gathers level triangles, turns them into a navigation mesh, and runs the queries and the agent
 * crowd on it. A rebuild hashes the triangles and settings, takes the mesh from the disk cache
 * under that hash or bakes it, then makes a new crowd and seats the agents again. Loading a scene
 * rebuilds at once, while unloading or changed geometry only sets a flag that the next frame start
 * acts on. Mesh, crowd and agent list live in the shared Impl, which agents also reach into; an
 * agent's crowd index is valid only for the crowd that issued it.
 */
#include "engine/navigation/navigation_world.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/navigation/internal/nav_flags.h"
#include "engine/navigation/internal/navigation_world_impl.h"
#include "engine/navigation/nav_cache.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/navigation/navmesh_bake.h"
#include "engine/navigation/navmesh_source.h"
#include "engine/navigation/static_collider_geometry.h"

namespace engine {

// Registered where the service lives: a program that makes a navigation world can load its types.
ENGINE_REGISTER_COMPONENT(NavMeshAgent);
ENGINE_REGISTER_COMPONENT(NavMeshSource);

namespace {

// Reads the cache; a damaged file (bad header, checksum, or bytes Detour refuses) is reported and rebuilt.
std::unique_ptr<NavMesh> meshFromCache(std::uint64_t hash) {
    const std::filesystem::path file = navCacheFile(hash);
    std::vector<unsigned char> data;
    const NavCacheRead read = readNavCache(file, hash, data);
    // No file is the normal case for geometry not built before, so it passes without a warning.
    if (read == NavCacheRead::Missing) return nullptr;
    auto mesh = std::make_unique<NavMesh>();
    if (read == NavCacheRead::Loaded && mesh->load(std::move(data))) return mesh;
    log::warning("navigation cache ", file.string(), " is damaged; rebuilding the mesh");
    return nullptr;
}

// Null when the bake throws a runtime_error, yields no data or is refused by Detour; the world
// then runs without a mesh.
std::unique_ptr<NavMesh> bakeMesh(const NavGeometry& geometry, const NavBuildSettings& settings, std::uint64_t hash,
                                  bool writeCache) {
    std::vector<unsigned char> data;
    try {
        data = bakeNavMeshData(geometry, settings);
    } catch (const std::runtime_error& e) {
        log::error(e.what());
        return nullptr;
    }
    // Leaving here also keeps an empty result out of the cache.
    if (data.empty()) return nullptr;
    // Before load(): Detour writes its links into the bytes.
    if (writeCache && !writeNavCache(navCacheFile(hash), hash, data))
        log::warning("cannot write navigation cache ", navCacheFile(hash).string());
    auto mesh = std::make_unique<NavMesh>();
    if (!mesh->load(std::move(data))) {
        log::error("navigation mesh: Detour refused the built data");
        return nullptr;
    }
    return mesh;
}

}  // namespace

NavigationWorld::NavigationWorld(World& world, NavBuildSettings settings, int maxAgents)
    : world_(world), impl_(std::make_unique<Impl>()) {
    impl_->settings = settings;
    impl_->maxAgents = maxAgents;
    world_.addSubsystem(*this);
}

NavigationWorld::~NavigationWorld() {
    world_.removeSubsystem(*this);
    // Agents can outlive the service. With the pointer cleared, their later onDisable returns
    // early instead of reaching into the freed Impl.
    for (NavMeshAgent* agent : impl_->agents) {
        agent->navigation_ = nullptr;
        agent->crowdIndex_ = -1;
    }
}

NavigationWorld* NavigationWorld::current() {
    return World::exists() ? World::current().subsystem<NavigationWorld>() : nullptr;
}

void NavigationWorld::addGeometryProvider(std::function<void(NavGeometry&)> provider) {
    impl_->providers.push_back(std::move(provider));
}

const NavBuildSettings& NavigationWorld::settings() const { return impl_->settings; }
void NavigationWorld::setSettings(const NavBuildSettings& settings) { impl_->settings = settings; }
void NavigationWorld::setCacheEnabled(bool enabled) { impl_->cacheEnabled = enabled; }
std::uint32_t NavigationWorld::includedLayers() const { return impl_->includedLayers; }
void NavigationWorld::setIncludedLayers(std::uint32_t layers) { impl_->includedLayers = layers; }

void NavigationWorld::keepConnectedTo(const Vector3& seed) {
    // Stored even without a mesh or when the seed misses this one, because rebuild() applies it
    // again to the next mesh.
    impl_->keepSeed = seed;
    if (impl_->mesh && !impl_->mesh->keepConnectedTo(seed))
        log::warning("navigation: keep point (", seed.x, ", ", seed.y, ", ", seed.z, ") is off the mesh");
}

void NavigationWorld::rebuild() {
    Impl& m = *impl_;
    const auto start = std::chrono::steady_clock::now();
    NavGeometry geometry;
    for (NavMeshSource* source : world_.findAll<NavMeshSource>())
        if (source->enabled()) source->appendTo(geometry);
    appendStaticColliders(world_, m.includedLayers, geometry);
    for (const auto& provider : m.providers) provider(geometry);
    // Hashed only after all sources have added their triangles, since the hash names the cache
    // file. It is computed with the cache off too, for lastGeometryHash().
    m.hash = navGeometryHash(geometry, m.settings);

    std::unique_ptr<NavMesh> mesh = m.cacheEnabled ? meshFromCache(m.hash) : nullptr;
    m.fromCache = mesh != nullptr;
    if (!mesh) mesh = bakeMesh(geometry, m.settings, m.hash, m.cacheEnabled);

    // Agents rejoin the new crowd where they stood, heading where they were going.
    struct Resume {
        NavMeshAgent* agent;
        Vector3 position;
        bool hadDestination;
        Vector3 destination;
    };
    // Taken while the old crowd still exists, because nextPosition() reads the agent's place from
    // it. An agent outside the crowd falls back to its transform.
    std::vector<Resume> resume;
    for (NavMeshAgent* a : m.agents)
        resume.push_back({a, a->crowdIndex_ >= 0 ? a->nextPosition() : a->transform().position(), a->hasDestination_,
                          a->destination_});
    // The old indices must go before place() runs: it starts with leaveCrowd(), which would
    // otherwise remove whichever agent holds that index in the new crowd.
    for (NavMeshAgent* a : m.agents) a->crowdIndex_ = -1;
    // The crowd steps on the old mesh, so it is freed before the next line replaces that mesh.
    m.crowd.reset();
    m.mesh = std::move(mesh);
    if (m.mesh) {
        // The cache holds the mesh as baked, before any polygon lost its walkable flag, so the
        // seed is applied after a cache read as well as after a bake.
        if (m.keepSeed) keepConnectedTo(*m.keepSeed);
        m.crowd = makeCrowd(*m.mesh->mesh(), m.maxAgents, navflags::kWalkable);
        if (!m.crowd) log::error("navigation: cannot set up the crowd for ", m.maxAgents, " agents");
    }
    for (const Resume& r : resume) {
        // Cleared first so that an agent that cannot be placed does not keep a destination it has
        // no path to; setDestination() sets it again on success.
        r.agent->hasDestination_ = false;
        if (r.agent->place(r.position) && r.hadDestination) r.agent->setDestination(r.destination);
    }
    m.dirty = false;
    m.buildMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool NavigationWorld::hasMesh() const { return impl_->mesh != nullptr; }
int NavigationWorld::polygonCount() const { return impl_->mesh ? impl_->mesh->polygonCount() : 0; }
double NavigationWorld::lastBuildMilliseconds() const { return impl_->buildMilliseconds; }
bool NavigationWorld::lastBuildFromCache() const { return impl_->fromCache; }
std::uint64_t NavigationWorld::lastGeometryHash() const { return impl_->hash; }

bool NavigationWorld::samplePosition(const Vector3& point, float maxDistance, NavHit& hit) const {
    hit = {};
    return impl_->mesh && impl_->mesh->samplePosition(point, maxDistance, hit);
}

bool NavigationWorld::calculatePath(const Vector3& from, const Vector3& to, NavPath& path) const {
    if (impl_->mesh) return impl_->mesh->calculatePath(from, to, path);
    // Leaves the status Invalid and no corners, so a reused path does not show its previous
    // result.
    path.clear();
    return false;
}

bool NavigationWorld::raycast(const Vector3& from, const Vector3& to, NavHit& hit) const {
    hit = {};
    return impl_->mesh && impl_->mesh->raycast(from, to, hit);
}

void NavigationWorld::beginFrame() {
    // Ahead of the time check below, so a changed level gets its new mesh even while the game is
    // paused.
    if (impl_->dirty) rebuild();
    const float dt = world_.clock().deltaTime;
    // Time scale 0: everyone stands still. With nobody in the crowd there is nothing to step.
    if (!impl_->crowd || impl_->agents.empty() || dt <= 0.0f) return;
    // Agents moved by code are seated again and final approach velocities requested before the
    // step uses them; afterwards each agent copies its new position back and checks for arrival.
    for (NavMeshAgent* agent : impl_->agents) agent->beforeCrowdStep(dt);
    impl_->crowd->update(dt, nullptr);
    for (NavMeshAgent* agent : impl_->agents) agent->afterCrowdStep(dt);
}

// Rebuilding clears the dirty flag, so an unload followed by a load before the next frame costs
// one build.
void NavigationWorld::sceneLoaded(Scene&) { rebuild(); }

// The scene's objects are still there now; the rebuild waits until they are gone.
void NavigationWorld::sceneUnloading(Scene&) { impl_->dirty = true; }

void NavigationWorld::markGeometryChanged() { impl_->dirty = true; }

}  // namespace engine
