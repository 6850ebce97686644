/*
 * Builds a scenario as a live engine world and steps it one frame at a time. The constructor makes
 * the scratch folder, the world, the physics and navigation services, then the level, crates and
 * target, in that order, because each step uses what came before it. The navigation mesh is not
 * built there: bakeNavigation must run before nearestNavPoint can find anything. The destructor
 * takes the services down before the world they refer to, then deletes the folder.
 */
#include "bench/agents_rays/engine_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bench/agents_rays/level_geometry.h"
#include "bench/agents_rays/scenario_components.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/data_folder.h"

namespace bench {
namespace {

// Wider than any spawn point's distance from the mesh; the same reach the bare variant has.
constexpr float kNearestSearchMetres = 4.0f;

engine::Vector3 toEngine(Point3 p) { return {p.x, p.y, p.z}; }

// Values pass through in the scenario's own units, with no conversion to voxels here. The three
// read through integer() throw if the scenario gives them a fraction.
engine::NavBuildSettings navSettings(const Scenario& s) {
    engine::NavBuildSettings n;
    n.cellSize = static_cast<float>(s.number("nav_cell_size"));
    n.cellHeight = static_cast<float>(s.number("nav_cell_height"));
    n.agentHeight = static_cast<float>(s.number("nav_agent_height"));
    n.agentRadius = static_cast<float>(s.number("nav_agent_radius"));
    n.agentMaxClimb = static_cast<float>(s.number("nav_agent_max_climb"));
    n.agentMaxSlope = static_cast<float>(s.number("nav_agent_max_slope"));
    n.regionMinSize = s.integer("nav_region_min_size");
    n.regionMergeSize = s.integer("nav_region_merge_size");
    n.edgeMaxLength = static_cast<float>(s.number("nav_edge_max_length"));
    n.edgeMaxError = static_cast<float>(s.number("nav_edge_max_error"));
    n.vertsPerPoly = s.integer("nav_verts_per_poly");
    n.detailSampleDistance = static_cast<float>(s.number("nav_detail_sample_distance"));
    n.detailSampleMaxError = static_cast<float>(s.number("nav_detail_sample_max_error"));
    return n;
}

engine::PhysicMaterial material(const Scenario& s) {
    engine::PhysicMaterial m;
    m.friction = static_cast<float>(s.number("friction"));
    m.bounciness = static_cast<float>(s.number("restitution"));
    return m;
}

}  // namespace

// The rate becomes a step length: 50 Hz gives 0.02 s, used both as the world's fixed step and as
// the time passed to each frame.
EngineScene::EngineScene(const Scenario& s) : frameSeconds_(1.0 / s.number("physics_hz")) {
    engine::log::setConsoleEnabled(false);  // stdout carries the report lines only
    // The folder name is fixed and the destructor deletes it, so only one scene may be alive at a
    // time on a machine.
    folder_ = std::filesystem::temp_directory_path() / "fps-agents-rays";
    std::filesystem::create_directories(folder_);
    engine::prefs::setDataFolder(folder_);
    engine::WorldOptions options;
    options.prefsFile = folder_ / "prefs.json";
    options.fixedDeltaTime = static_cast<float>(frameSeconds_);
    world_ = std::make_unique<engine::World>(options);
    physics_ = std::make_unique<engine::PhysicsWorld>(*world_);
    // The scenario gives gravity as a positive size; with Y up it has to be negated to pull
    // downwards.
    physics_->setGravity({0.0f, -static_cast<float>(s.number("gravity")), 0.0f});
    navigation_ = std::make_unique<engine::NavigationWorld>(*world_, navSettings(s));
    navigation_->setCacheEnabled(false);
    navigation_->keepConnectedTo(
        {static_cast<float>(s.number("nav_keep_x")), 0.0f, static_cast<float>(s.number("nav_keep_z"))});
    addLevel(s);
    addCrates(s);
    // Made in the constructor, so the target exists before any agent object a caller adds through
    // world().
    target_ = world_->createObject("Target").addComponent<ScenarioTarget>();
}

// The explicit resets matter because member destructors would run only after this body, when the
// data folder is already gone. The error_code overload keeps a failed delete from throwing out of
// the destructor.
EngineScene::~EngineScene() {
    navigation_.reset();
    physics_.reset();
    world_.reset();
    engine::prefs::setDataFolder({});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Static: colliders on objects without a body, which the navigation world takes as level geometry.
void EngineScene::addLevel(const Scenario& s) {
    const std::vector<StaticBox> boxes = staticBoxes(s);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Index 0 is the floor because staticBoxes puts it first; the scenario's own boxes start
        // at Box1.
        engine::Object& o = world_->createObject(i == 0 ? "Floor" : "Box" + std::to_string(i));
        o.transform().setPosition(toEngine(boxes[i].centre));
        auto* collider = o.addComponent<engine::BoxCollider>();
        // A collider takes full edge lengths, while StaticBox stores halves: a half height of 1.5
        // becomes a size of 3.
        collider->setSize(toEngine(boxes[i].half_extents * 2.0f));
        collider->setMaterial(material(s));
    }
}

// Drag stands in for the damping; no spin limit, as a bare body has none.
void EngineScene::addCrates(const Scenario& s) {
    const auto size = static_cast<float>(s.number("crate_size"));
    for (std::size_t i = 0; i < s.crates.size(); ++i) {
        const ScenarioCrate& c = s.crates[i];
        engine::Object& o = world_->createObject("Crate" + std::to_string(i));
        // A quaternion for a turn about Y holds the sine and cosine of half the angle. A yaw of
        // 1.571 rad gives y and w of about 0.707 each.
        const auto half = static_cast<float>(c.yaw_rad / 2.0);
        o.transform().setPositionAndRotation(
            {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)},
            engine::Quaternion{0.0f, std::sin(half), 0.0f, std::cos(half)});
        auto* collider = o.addComponent<engine::BoxCollider>();
        collider->setSize({size, size, size});
        collider->setMaterial(material(s));
        auto* body = o.addComponent<engine::Rigidbody>();
        body->setMass(static_cast<float>(s.number("crate_mass")));
        body->setDrag(static_cast<float>(s.number("linear_damp")));
        body->setAngularDrag(static_cast<float>(s.number("angular_damp")));
        // High enough that no crate's spin reaches it, which amounts to having no limit.
        body->setMaxAngularVelocity(1e9f);
        if (!s.flag("crate_can_sleep")) body->setSleepThreshold(0);
    }
}

void EngineScene::bakeNavigation() { navigation_->rebuild(); }

std::optional<Point3> EngineScene::nearestNavPoint(Point3 point) const {
    engine::NavHit hit;
    // The hit is read only after a successful search; a point with no mesh within reach gives
    // nullopt.
    if (!navigation_->samplePosition(toEngine(point), kNearestSearchMetres, hit)) return std::nullopt;
    return Point3{hit.position.x, hit.position.y, hit.position.z};
}

void EngineScene::runFrame(int frame, Point3 target) {
    // The target moves before the world steps, so components updated in this frame work with its
    // new position.
    target_->moveTo(frame, target);
    world_->frame(frameSeconds_);
}

// Counts over every Rigidbody in the world, so a body added to something other than a crate would
// be included too.
int EngineScene::cratesAwake() const {
    const auto bodies = world_->findAll<engine::Rigidbody>();
    return static_cast<int>(
        std::count_if(bodies.begin(), bodies.end(), [](const engine::Rigidbody* b) { return !b->isSleeping(); }));
}

}  // namespace bench
