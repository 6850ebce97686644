#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/subsystem.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/navigation.h"

namespace engine {

class World;
class NavMeshAgent;

// The navigation mesh of everything loaded, its queries and the crowd that moves the agents.
// The mesh is rebuilt (or read from the disk cache) when a scene has loaded, so it is ready
// before the next frame's updates; the crowd steps once per frame at the frame's game time.
class NavigationWorld : public Subsystem {
public:
    static constexpr int kDefaultMaxAgents = 256;

    explicit NavigationWorld(World& world, NavBuildSettings settings = {}, int maxAgents = kDefaultMaxAgents);
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;
    ~NavigationWorld() override;

    // The current world's service, or nullptr.
    static NavigationWorld* current();

    // Adds triangles to every later build (generated level parts); NavMeshSource boxes and static
    // physics colliders are gathered without one.
    void addGeometryProvider(std::function<void(NavGeometry&)> provider);
    const NavBuildSettings& settings() const;
    void setSettings(const NavBuildSettings& settings);  // applies from the next build
    void setCacheEnabled(bool enabled);
    // Layers whose static, solid physics colliders are level geometry; every layer by default.
    std::uint32_t includedLayers() const;
    void setIncludedLayers(std::uint32_t layers);  // applies from the next build
    // Only polygons reachable from the seed stay walkable, in this mesh and every rebuilt one.
    void keepConnectedTo(const Vector3& seed);

    // Gathers the geometry now and builds the mesh or reads it from the cache.
    void rebuild();
    // Rebuilds at the start of the next frame, before its updates.
    void markGeometryChanged();
    bool hasMesh() const;
    int polygonCount() const;
    double lastBuildMilliseconds() const;
    bool lastBuildFromCache() const;
    std::uint64_t lastGeometryHash() const;

    bool samplePosition(const Vector3& point, float maxDistance, NavHit& hit) const;
    bool calculatePath(const Vector3& from, const Vector3& to, NavPath& path) const;
    bool raycast(const Vector3& from, const Vector3& to, NavHit& hit) const;

    void beginFrame() override;
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;

    struct Impl;

private:
    friend class NavMeshAgent;
    Impl& impl() { return *impl_; }

    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
