/*
 * Answers the scripted player's questions from the live game: each call looks up the objects it
 * needs, so nothing but the world reference is kept between calls. Soldiers and items pass a
 * shared range and angle test first, and then a physics ray decides whether something stands in
 * between. Cover and walking routes come from the navigation ground, with the same kind of ray
 * telling which spots are hidden. inLevel must have returned true before the place, view, health,
 * sight or cover queries are used, because they reach through the player and the main camera
 * without checking either.
 */
#include "app/fps/autoplay/autoplay_senses.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "game/pickup_items.h"
#include "game/my_wave_manager.h"
#include "npc/ai.h"
#include "npc/character_damage.h"
#include "player/fps_player.h"
#include "state/layers.h"
#include "weapons/ammo_pickup.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

namespace app::autoplay {
namespace {

// What the eye meets on its way to a soldier: walls, sight blockers and other soldiers.
constexpr int kViewBlockers = layer::SoldierSight & ~(layer::bit(layer::Player) | layer::bit(layer::Lean));
// Half the screen's width as an angle, and the farthest a soldier is made out.
constexpr float kHalfViewDegrees = 45;
constexpr float kSightDistance = 90;
// Walls and sight blockers: what a player hides behind.
constexpr int kWalls = kViewBlockers & ~layer::bit(layer::Characters);
// Rings around the player, tried from the smallest outward; coverFrom stops at the first one that
// offers a spot.
constexpr float kCoverRadii[] = {4, 8, 13};
// Sixteen directions put the candidates on a ring 22.5 degrees apart.
constexpr int kCoverDirections = 16;
// A soldier's chest stands this high over its feet.
constexpr float kChestHeight = 1.3f;

FPSPlayer* player() { return FPSPlayer::Instance_.get().get(); }

// Near enough to make out and inside the screen's width.
bool inView(engine::Vector3 toPoint, float distance, engine::Vector3 forward) {
    // The lower bound matters to the callers: they divide by this distance afterwards to get the
    // ray's direction. The angle is taken from the view's axis, so the limit holds up and down as
    // well as sideways.
    return distance <= kSightDistance && distance >= 0.01f &&
           engine::Vector3::angle(forward, toPoint) <= kHalfViewDegrees;
}

// Null without a player's weapons or with no gun in hand; the ammunition queries below each turn
// that into their own answer.
const WeaponBehavior* gunInHand() {
    const PlayerWeapons* weapons = PlayerWeapons::ofPlayer();
    return weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
}

// An object that exists but is switched off, itself or through a parent, counts as absent.
const engine::Object* active(const engine::World& world, std::string_view name) {
    const engine::Object* o = world.find(name);
    return o && o->activeInHierarchy() ? o : nullptr;
}

}  // namespace

bool Senses::inLevel() const {
    const FPSPlayer* p = player();
    return p && p->object().activeInHierarchy() && engine::Camera::main();
}

engine::Vector3 Senses::position() const { return player()->transform().position(); }
engine::Vector3 Senses::viewPosition() const { return engine::Camera::main()->transform().position(); }
engine::Vector3 Senses::viewForward() const { return engine::Camera::main()->transform().forward(); }
float Senses::health() const { return player()->hitPoints; }

// An empty gun gives 0 and a missing one -1, so the player's reload, which tests for exactly 0,
// isn't pressed with empty hands.
int Senses::roundsInGun() const {
    const WeaponBehavior* gun = gunInHand();
    return gun ? gun->bulletsLeft : -1;
}

int Senses::roundsToReload() const {
    const WeaponBehavior* gun = gunInHand();
    return gun ? gun->ammo : 0;
}

bool Senses::gunFiresOncePerPull() const {
    const WeaponBehavior* gun = gunInHand();
    return gun && gun->semiAuto;
}

std::vector<SeenSoldier> Senses::visibleSoldiers() const {
    std::vector<SeenSoldier> seen;
    const engine::Vector3 eye = viewPosition();
    const engine::Vector3 forward = viewForward();
    for (const AI* ai : world_.findAll<AI>()) {
        const CharacterDamage* body = ai->CharacterDamageComponent.get();
        // A friend wears a green marker; the dead lie still.
        if (ai->factionNum == 1 || !ai->enabled() || !body || body->hitPoints <= 0) continue;
        const engine::Vector3 chest = ai->transform().position() + engine::Vector3::up() * kChestHeight;
        const engine::Vector3 toChest = chest - eye;
        const float distance = toChest.magnitude();
        if (!inView(toChest, distance, forward)) continue;
        engine::RaycastHit hit;
        // The ray runs half a metre past the chest, 10.5 for a soldier at 10, so that a body
        // surface slightly behind that point is still met. Meeting nothing means not seen, as only
        // a hit on the soldier itself proves a clear line.
        if (!engine::Physics::raycast(eye, toChest / distance, hit, distance + 0.5f, kViewBlockers,
                                      engine::QueryTriggers::Ignore))
            continue;
        const engine::Object* struck = hit.object();
        // A wall or another soldier struck instead hides this one.
        if (!struck || !struck->transform().isChildOf(ai->transform())) continue;
        seen.push_back({chest, distance});
    }
    // The player takes the front entry as its target and as the threat to hide from.
    std::sort(seen.begin(), seen.end(), [](const SeenSoldier& a, const SeenSoldier& b) { return a.distance < b.distance; });
    return seen;
}

bool Senses::inSight(engine::Vector3 point, const engine::Object& thing) const {
    const engine::Vector3 eye = viewPosition();
    const engine::Vector3 toPoint = point - eye;
    const float distance = toPoint.magnitude();
    if (!inView(toPoint, distance, viewForward())) return false;
    engine::RaycastHit hit;
    // The opposite of the soldier test: the ray ends at the item and looks for walls only, so
    // meeting nothing means a clear view.
    if (!engine::Physics::raycast(eye, toPoint / distance, hit, distance, kWalls, engine::QueryTriggers::Ignore))
        return true;
    const engine::Object* struck = hit.object();
    // An item whose own collider is on a wall layer would block itself, so a hit on it still
    // counts as seen.
    return struck && struck->transform().isChildOf(thing.transform());
}

std::vector<SeenItem> Senses::itemsInSight() const {
    std::vector<SeenItem> seen;
    for (const PickupItems* item : world_.findAll<PickupItems>())
        if (item->flag && item->object().compareTag("HealthKit") && inSight(item->transform().position(), item->object()))
            seen.push_back({SeenItem::Kind::Health, item->transform().position()});
    for (const AmmoPickup* box : world_.findAll<AmmoPickup>())
        if (inSight(box->transform().position(), box->object()))
            seen.push_back({SeenItem::Kind::Ammunition, box->transform().position()});
    return seen;
}

// The player keeps an index into this list from one call to the next, so the order has to stay
// steady: wave spawners first, then the level's own. Empty references are skipped.
std::vector<engine::Vector3> Senses::spawnPoints() const {
    std::vector<engine::Vector3> points;
    const auto add = [&](const std::vector<engine::Ref<engine::Object>>& spawners) {
        for (const auto& s : spawners)
            if (s) points.push_back(s->transform().position());
    };
    if (const MyWaveManager* waves = MyWaveManager::Instance.get().get()) add(waves->SpawnerNodes);
    if (const GameController* level = GameController::Instance_.get().get()) add(level->EnemySpawner);
    return points;
}

std::optional<engine::Vector3> Senses::coverFrom(engine::Vector3 threat) const {
    const engine::NavigationWorld* nav = engine::NavigationWorld::current();
    if (!nav) return std::nullopt;
    const engine::Vector3 here = position();
    const float eyeHeight = viewPosition().y - here.y;
    std::optional<engine::Vector3> best;
    float bestWalk = 0;
    engine::NavPath path;
    for (const float radius : kCoverRadii) {
        for (int i = 0; i < kCoverDirections; ++i) {
            // Step 4 of 16 gives a quarter turn, a point straight along z from the player.
            const float angle = 2 * engine::mathf::pi * static_cast<float>(i) / kCoverDirections;
            engine::NavHit ground;
            if (!nav->samplePosition(here + engine::Vector3(std::cos(angle), 0, std::sin(angle)) * radius, 1.0f, ground))
                continue;
            // Tested at the player's present eye height, so a wall too low to hide the head is no
            // cover.
            const engine::Vector3 eye = ground.position + engine::Vector3::up() * eyeHeight;
            const engine::Vector3 toThreat = threat - eye;
            engine::RaycastHit wall;
            const bool hidden = engine::Physics::raycast(eye, toThreat.normalized(), wall, toThreat.magnitude(),
                                                         kWalls, engine::QueryTriggers::Ignore);
            // The ray comes first, so a route is only worked out for spots that are hidden.
            if (!hidden || !nav->calculatePath(here, ground.position, path) || path.corners.empty()) continue;
            float walk = 0;
            for (std::size_t c = 1; c < path.corners.size(); ++c) walk += (path.corners[c] - path.corners[c - 1]).magnitude();
            // A spot behind a long detour is refused: on the ring of 4 the walk may be at most 10,
            // on the ring of 13 at most 32.5. Among the rest the shortest walk wins, and a tie
            // keeps the earlier one.
            if (walk > 2.5f * radius || (best && walk >= bestWalk)) continue;
            best = ground.position;
            bestWalk = walk;
        }
        if (best) return best;
    }
    return best;
}

// The player takes an empty result as leave to head straight for the goal.
std::vector<engine::Vector3> Senses::walk(engine::Vector3 to) const {
    const engine::NavigationWorld* nav = engine::NavigationWorld::current();
    engine::NavPath path;
    if (!nav || !nav->calculatePath(position(), to, path)) return {};
    return path.corners;
}

bool Senses::panelShown(std::string_view name) const { return active(world_, name) != nullptr; }

// The point is handed unchanged to the injected pointer, so it must stay in the coordinates that
// pointer uses.
std::optional<engine::Vector2> Senses::buttonOnScreen(std::string_view name) const {
    const engine::Object* button = active(world_, name);
    const engine::RectTransform* rect = button ? button->getComponent<engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    return rect->screenRect().center();
}

}  // namespace app::autoplay
