// The two environment scenes as the gameplay level loads them: they load cleanly, a soldier can walk
// from every spawn point to every other and into every room, spawn points stand on ground, every
// collider is level geometry with a surface the impact and footstep sounds know, a volume that acts,
// a pickup, or one of the loose bodies placed to be shot, carried and thrown, which start on the ground;
// the pickups lie on open ground the player can walk to.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/pickup_items.h"
#include "npc/ai.h"
#include "npc/waypoint_group.h"
#include "player/volumes/moving_elevator.h"
#include "player/volumes/moving_platform.h"
#include "state/layers.h"
#include "weapons/ammo_pickup.h"
#include "weapons/mine_explosion.h"
#include "world/apple_fall.h"
#include "world/consumable_pickup.h"
#include "world/health_pickup.h"
#include "world/move_trigger.h"
#include "tests/support/headless_world.h"

namespace {

using engine::Vector3;

struct Environment {
    const char* scene;
    // The points the gameplay scene spawns at (its "PlayerSpawner" and "enemyspawner" objects).
    std::vector<Vector3> players;
    std::vector<Vector3> soldiers;
    // Inside every building and on every raised floor a soldier is meant to reach, through its doorway or stairs.
    std::vector<Vector3> rooms;
};

const Environment kEnvironments[] = {
    {"Env1",
     {{0, 0.08f, -33}, {-13, 0, -26}, {12, 0, -30}},
     {{-22, 0, 32}, {0, 0, 32}, {33, 0, 28}, {35, 0, -18}, {-32, 0, -6}, {8, 0, 14}},
     {{-22, 0.1f, 23}, {-22, 0.1f, 11}, {20, 0.1f, 23}, {18, 3.25f, 23}, {-9, 0.1f, -33}, {26, 0.08f, -16}}},
    {"Env2",
     {{0, 0, -36}, {-8, 0, -38}, {8, 0, -36}},
     {{-22, 0, 10}, {12, 0, 24}, {33, 0, -14}, {-34, 0, -12}, {0, 0, 34}, {26, 0, 28}},
     {{-24, 0.06f, 18},
      {-14, 0.06f, 27},
      {-30, 0.06f, 2},
      {12, 0.06f, 30},
      {26, 0.08f, 12},
      {-6, 0.08f, -28},
      {14, 1.68f, -12}}},
};

const std::set<std::string> kSurfaces = {"Metal", "Wood", "Stone", "Dirt", "Glass", "Water"};
// What a touched pickup may be; ammunition is taken with the use action, which wants "Usable".
const std::set<std::string> kPickupTags = {"HealthKit", "Coins", "Weapon"};
// Water surfaces take shots (a splash, and the shot goes on below) and stop nothing else.
constexpr int kWaterSurfaceLayer = 18;

class EnvironmentScene : public ::testing::TestWithParam<Environment> {
protected:
    void SetUp() override {
        nav.setCacheEnabled(false);
        engine::log::Capture log;
        ASSERT_TRUE(w.loadScene(GetParam().scene));
        loadErrors = log.lines(engine::log::Level::Error);
        loadWarnings = log.lines(engine::log::Level::Warning);
    }

    const Environment& env() const { return GetParam(); }

    static std::string where(const Vector3& p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
    }

    // Complete, and ending where it was asked to: Detour would otherwise snap a goal behind a wall to
    // the nearest polygon outside it.
    void expectWalk(const Vector3& from, const Vector3& to) {
        engine::NavPath path;
        ASSERT_TRUE(nav.calculatePath(from, to, path))
            << "no complete path from " << where(from) << " to " << where(to);
        const Vector3 end = path.corners.back();
        EXPECT_LT(std::hypot(end.x - to.x, end.z - to.z), 0.6f) << "path to " << where(to) << " ends at " << where(end);
        EXPECT_LT(std::fabs(end.y - to.y), 0.5f) << "path to " << where(to) << " ends at " << where(end);
    }

    testing_support::HeadlessWorld w;
    engine::PhysicsWorld physics{w.world()};
    engine::NavigationWorld nav{w.world()};
    engine::Renderer renderer{w.world(), engine::RenderBackend::Null};
    std::vector<std::string> loadErrors;
    std::vector<std::string> loadWarnings;
};

TEST_P(EnvironmentScene, LoadsWithEveryMaterialAndTheLightOfAScene) {
    EXPECT_EQ(loadErrors, std::vector<std::string>{});
    EXPECT_EQ(loadWarnings, std::vector<std::string>{});
    ASSERT_TRUE(nav.hasMesh());

    const auto renderers = w.world().findAll<engine::MeshRenderer>();
    EXPECT_GT(renderers.size(), 300u) << "an environment a player believes has more than a few boxes";
    for (const engine::MeshRenderer* r : renderers) {
        const engine::Material& m = r->drawnMaterial();
        EXPECT_NE(&m, engine::Material::missing().get()) << r->object().name();
        EXPECT_NE(m.texture(), engine::Texture::missing()) << r->object().name();
    }

    // The gameplay scene brings the camera and the player; the environment brings its sun and room lamps.
    EXPECT_TRUE(w.world().findAll<engine::Camera>(true).empty());
    EXPECT_TRUE(w.world().findAllWithTag("Player").empty());
    EXPECT_TRUE(w.world().findAllWithTag("MainCamera").empty());
    std::vector<const engine::Light*> suns;
    for (const engine::Light* light : w.world().findAll<engine::Light>())
        if (light->lightType() == engine::LightType::Directional) suns.push_back(light);
    ASSERT_EQ(suns.size(), 1u);
    EXPECT_TRUE(suns[0]->shadows());
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_NE(engine::RenderSettings::skybox(), nullptr);
}

// A trigger is a volume that acts on what enters it (a ladder, water): some component of its object listens.
bool actsOnWhatEnters(const engine::Object& o) {
    for (const auto& c : o.components())
        if (c->type().hooks & engine::HookTrigger) return true;
    return false;
}

constexpr const char* kLooseGroup = "Explosives and Loose Objects";

// Barrels, crates, buckets and tyres the player may shoot, carry and throw: dynamic bodies placed
// as the loose-object group's own children, nowhere else.
bool placedLooseBody(const engine::Collider& c) {
    const engine::Rigidbody* body = c.attachedRigidbody();
    if (!body || body->isKinematic() || &body->object() != &c.object()) return false;
    const engine::Transform* parent = c.transform().parent();
    return parent && parent->object().name() == kLooseGroup && !parent->parent();
}

// Lifts and sliding plates ride kinematic bodies that their mover (on them or the part they hang from) drives.
bool staticOrMovedByTheLevel(const engine::Collider& c) {
    const engine::Rigidbody* body = c.attachedRigidbody();
    if (!body) return true;
    if (!body->isKinematic()) return false;
    for (const engine::Transform* t = &body->transform(); t; t = t->parent())
        if (t->object().getComponent<MovingPlatform>() || t->object().getComponent<MovingElevator>()) return true;
    return false;
}

// The group of the world's props and scripted soldiers.
bool inWorldProps(const engine::Object& o) {
    const engine::Transform* t = &o.transform();
    while (t->parent()) t = t->parent();
    return t->object().name() == "World Props";
}

// The props' own kinds of body, checked here: soldiers' hit colliders on their kinematic bodies (and their
// aim-assist volume), fruit
// hanging on a dynamic body until hit, and consumables to pick up (a health pack's walk-in volume on
// its kinematic body). False for anything else, which keeps to the rules of the level's geometry.
bool checkedAsWorldProp(const engine::Collider& c) {
    const engine::Object& o = c.object();
    const engine::Rigidbody* body = c.attachedRigidbody();
    if (o.getComponentInParent<AI>(true) && o.layer() == layer::AimAssist) {
        EXPECT_TRUE(c.isTrigger()) << o.name() << ": the aim assist's volume stops nothing";
        return true;
    }
    if (o.getComponentInParent<AI>(true)) {
        EXPECT_EQ(o.layer(), layer::Characters) << o.name();
        EXPECT_TRUE(body && body->isKinematic()) << o.name() << " is a soldier's part on a loose body";
        return true;
    }
    if (o.getComponent<AppleFall>()) {
        EXPECT_EQ(o.layer(), layer::World) << o.name();
        EXPECT_TRUE(body && !body->isKinematic() && !body->useGravity()) << o.name() << " must hang until hit";
        return true;
    }
    const engine::Object& owner = body ? body->object() : o;
    if (!owner.getComponent<ConsumablePickup>()) return false;
    if (c.isTrigger()) {
        EXPECT_TRUE(owner.getComponent<HealthPickup>()) << o.name() << " is a walk-in volume of no health pack";
        EXPECT_EQ(o.layer(), engine::kIgnoreRaycastLayer) << o.name() << " would stop shots and sights";
    } else {
        EXPECT_TRUE(owner.compareTag("Usable")) << o.name() << " cannot be picked up";
        EXPECT_EQ(o.layer(), layer::World) << o.name();
    }
    EXPECT_TRUE(!body || body->isKinematic()) << o.name() << " is a loose body in the level";
    return true;
}

TEST_P(EnvironmentScene, CollidersAreStaticLevelGeometryWithAKnownSurface) {
    const auto colliders = w.world().findAll<engine::Collider>(true);
    ASSERT_FALSE(colliders.empty());
    for (const engine::Collider* c : colliders) {
        const engine::Object& o = c->object();
        if (inWorldProps(o) && checkedAsWorldProp(*c)) continue;
        if (c->isTrigger() && o.layer() == kWaterSurfaceLayer) {
            EXPECT_TRUE(o.compareTag("Water")) << o.name() << " is a water surface for shots only";
            continue;
        }
        if (c->isTrigger() && o.getComponent<PickupItems>()) {
            EXPECT_TRUE(kPickupTags.count(o.tag())) << o.name() << " is a pickup tagged '" << o.tag() << "'";
            EXPECT_EQ(o.layer(), engine::kIgnoreRaycastLayer) << o.name() << " would stop shots and sights";
            EXPECT_EQ(c->attachedRigidbody(), nullptr) << o.name() << " is a loose body in the level";
            continue;
        }
        if (c->isTrigger()) {
            EXPECT_TRUE(actsOnWhatEnters(o)) << o.name() << " is a trigger nothing listens to";
            EXPECT_EQ(o.layer(), engine::kIgnoreRaycastLayer) << o.name() << " would stop shots and sights";
            EXPECT_TRUE(staticOrMovedByTheLevel(*c)) << o.name();
            continue;
        }
        const bool ammunition = o.getComponent<AmmoPickup>() && o.compareTag("Usable");
        EXPECT_TRUE(kSurfaces.count(o.tag()) || ammunition) << o.name() << " has tag '" << o.tag() << "'";
        EXPECT_EQ(o.layer(), 0) << o.name();
        EXPECT_TRUE(staticOrMovedByTheLevel(*c) || placedLooseBody(*c)) << o.name() << " is a loose body in the level";
    }
}

// Every loose body and mine the level places: they start on the ground, clear of the spawn points.
TEST_P(EnvironmentScene, ExplosivesAndLooseBodiesRestOnTheGroundWhereTheyArePlaced) {
    const engine::Object* group = w.find(kLooseGroup);
    ASSERT_NE(group, nullptr);
    struct Placed {
        const engine::Object* object;
        Vector3 at;
    };
    std::vector<Placed> placed;
    int bodies = 0, mines = 0;
    for (const engine::Transform* child : group->transform().children()) {
        placed.push_back({&child->object(), child->position()});
        bodies += child->object().getComponent<engine::Rigidbody>() ? 1 : 0;
        mines += child->object().getComponent<MineExplosion>() ? 1 : 0;
    }
    EXPECT_GE(bodies, 12);
    EXPECT_GE(mines, 3);
    w.advance(3);
    std::vector<Vector3> spawns = GetParam().players;
    spawns.insert(spawns.end(), GetParam().soldiers.begin(), GetParam().soldiers.end());
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.object->name());
        const Vector3 now = p.object->transform().position();
        EXPECT_LT(std::hypot(now.x - p.at.x, now.z - p.at.z), 0.1f) << "nothing pushed it aside";
        EXPECT_LT(p.at.y - now.y, 0.2f) << "it was placed just above the ground";
        EXPECT_GT(p.at.y - now.y, -0.02f) << "not inside anything";
        EXPECT_GT(p.object->transform().up().y, 0.97f) << "standing up";
        for (const Vector3& s : spawns) EXPECT_GT(std::hypot(now.x - s.x, now.z - s.z), 2.0f) << "beside " << where(s);
    }
}

// Health kits, coins, ammunition and both weapon pickups, each on ground the player can walk to,
// floating a little above it (ammunition standing on it), with nothing solid where it is.
TEST_P(EnvironmentScene, PickupsLieOnOpenGroundThePlayerCanReach) {
    std::map<std::string, int> count;
    std::vector<const engine::Object*> pickups;
    for (const PickupItems* p : w.world().findAll<PickupItems>()) {
        const engine::Object& o = p->object();
        const bool weapon = o.compareTag("Weapon") && o.transform().childCount() > 0;
        ++count[weapon ? o.transform().child(0)->object().name() : o.tag()];
        pickups.push_back(&o);
    }
    for (const AmmoPickup* a : w.world().findAll<AmmoPickup>()) {
        ++count["ammunition"];
        pickups.push_back(&a->object());
    }
    EXPECT_EQ(count["M4"], 1);
    EXPECT_EQ(count["Carbon"], 1);
    EXPECT_GE(count["HealthKit"], 3);
    EXPECT_GE(count["Coins"], 3);
    EXPECT_GE(count["ammunition"], 3);

    for (const engine::Object* o : pickups) {
        SCOPED_TRACE(o->name());
        const Vector3 p = o->transform().position();
        // The first surface below that is not the pickup's own.
        engine::RaycastHit floor;
        std::vector<engine::RaycastHit> below;
        engine::Physics::raycastAll(p + Vector3{0, 0.5f, 0}, Vector3::down(), below, 1.5f,
                                    engine::kDefaultRaycastLayers, engine::QueryTriggers::Ignore);
        for (const engine::RaycastHit& h : below)
            if (h.object() != o) {
                floor = h;
                break;
            }
        if (!floor.collider) {
            ADD_FAILURE() << "no ground below";
            continue;
        }
        EXPECT_TRUE(kSurfaces.count(floor.object()->tag())) << "on " << floor.object()->name();
        const float height = p.y - floor.point.y;
        if (o->getComponent<AmmoPickup>())
            EXPECT_NEAR(height, 0, 0.05f) << "ammunition stands on the floor";
        else
            EXPECT_TRUE(height > 0.2f && height < 0.6f) << "floats " << height << " m up";
        for (const engine::Collider* c :
             engine::Physics::overlapSphere(floor.point + Vector3{0, 0.6f, 0}, 0.35f, engine::kDefaultRaycastLayers,
                                            engine::QueryTriggers::Ignore))
            EXPECT_EQ(&c->object(), o) << c->object().name() << " stands where the pickup lies";
        engine::NavHit onMesh;
        if (!nav.samplePosition(floor.point, 0.8f, onMesh)) {
            ADD_FAILURE() << "off the mesh at " << where(floor.point);
            continue;
        }
        expectWalk(GetParam().players[0], onMesh.position);
    }
}

TEST_P(EnvironmentScene, SpawnPointsStandOnGroundOnTheMesh) {
    std::vector<Vector3> spawns = GetParam().players;
    spawns.insert(spawns.end(), GetParam().soldiers.begin(), GetParam().soldiers.end());
    for (const Vector3& p : spawns) {
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::raycast(p + Vector3{0, 1.5f, 0}, Vector3::down(), hit, 3.0f)) << where(p);
        EXPECT_NEAR(hit.point.y, p.y, 0.05f) << where(p) << " hit " << hit.object()->name();
        EXPECT_TRUE(hit.object()->tag() == "Dirt" || hit.object()->tag() == "Stone") << hit.object()->name();
        // Nothing overhead or around within a soldier's height and reach.
        EXPECT_FALSE(engine::Physics::checkCapsule(p + Vector3{0, 0.5f, 0}, p + Vector3{0, 1.5f, 0}, 0.45f))
            << "something stands in the spawn point " << where(p);
        engine::NavHit onMesh;
        EXPECT_TRUE(nav.samplePosition(p, 0.5f, onMesh)) << where(p);
    }
}

TEST_P(EnvironmentScene, EverySpawnPointAndRoomIsReachable) {
    const Environment& env = GetParam();
    for (const Vector3& player : env.players)
        for (const Vector3& soldier : env.soldiers) expectWalk(player, soldier);
    for (std::size_t i = 0; i < env.soldiers.size(); ++i)
        expectWalk(env.soldiers[i], env.soldiers[(i + 1) % env.soldiers.size()]);
    for (const Vector3& room : env.rooms) {
        expectWalk(env.players[0], room);
        expectWalk(room, env.soldiers[0]);
    }
}

TEST_P(EnvironmentScene, PatrolRoutesLieOnTheMeshNearTheSoldiersSpawnPoints) {
    const Environment& env = GetParam();
    const auto routes = w.world().findAll<WaypointGroup>();
    ASSERT_GE(routes.size(), 3u);
    std::vector<Vector3> points;
    for (const WaypointGroup* route : routes) {
        ASSERT_GE(route->wayPoints.size(), 2u) << route->object().name();
        for (std::size_t i = 0; i < route->wayPoints.size(); ++i) {
            const Vector3 p = route->wayPoints[i]->transform().position();
            const Vector3 next = route->wayPoints[(i + 1) % route->wayPoints.size()]->transform().position();
            points.push_back(p);
            SCOPED_TRACE(route->object().name());
            expectWalk(p, next);
        }
    }
    for (const Vector3& spawn : env.soldiers) {
        const bool near = std::any_of(points.begin(), points.end(), [&](const Vector3& p) {
            return (p - spawn).magnitude() < AI::kRouteReach / 2;
        });
        EXPECT_TRUE(near) << "no route for the soldiers of " << where(spawn);
    }
}

TEST_P(EnvironmentScene, PlacedSoldiersStandOnTheMeshHiddenUntilTheirTrapAndTheEscortRouteIsWalkable) {
    w.step();  // the traps hide their soldiers and the escort's later legs as they start
    int hidden = 0, escorts = 0;
    for (const AI* soldier : w.world().findAll<AI>(true)) {
        const Vector3 p = soldier->transform().position();
        engine::NavHit onMesh;
        EXPECT_TRUE(nav.samplePosition(p, 0.5f, onMesh)) << soldier->object().name() << " at " << where(p);
        EXPECT_FALSE(soldier->countsTowardQuota) << soldier->object().name();
        if (!soldier->object().activeSelf()) {
            ++hidden;
            EXPECT_EQ(soldier->factionNum, 2) << soldier->object().name() << " springs a trap on the player";
            expectWalk(p, env().players[0]);
        }
    }
    for (const MoveTrigger* leg : w.world().findAll<MoveTrigger>(true)) {
        ASSERT_TRUE(leg->npcToMove && leg->movePosition) << leg->object().name();
        if (leg->isStartingTrigger) {
            ++escorts;
            EXPECT_TRUE(leg->object().activeSelf());
            EXPECT_TRUE(leg->npcToMove->leadPlayer);
        } else {
            EXPECT_FALSE(leg->object().activeSelf()) << leg->object().name() << " shows before its turn";
        }
        const Vector3 from = leg->transform().position() - Vector3{0, 1, 0};
        expectWalk(from, leg->movePosition->transform().position());
        if (leg->nextMoveTrigger) {
            const Vector3 next = leg->nextMoveTrigger->transform().position();
            EXPECT_LT((next - leg->movePosition->transform().position()).magnitude(), 2.5f)
                << "the next leg waits where this one ends";
        }
    }
    EXPECT_EQ(hidden, 4) << "an ambush and an item trap, two soldiers each";
    EXPECT_EQ(escorts, 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EnvironmentScene, ::testing::ValuesIn(kEnvironments),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
