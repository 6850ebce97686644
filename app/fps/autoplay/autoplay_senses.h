#pragma once
// What the scripted player can know, as a person at the screen would: its own place, view, health
// and ammunition (the HUD), the soldiers it can see (in the view and in the line of sight, never
// through a wall), the level's spawn points (map knowledge a player learns), the walkable ground,
// and the panels on the screen.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace app::autoplay {

struct SeenItem {
    enum class Kind { Health, Ammunition };
    Kind kind;
    engine::Vector3 at;
};

struct SeenSoldier {
    engine::Vector3 aimPoint;  // the middle of the body it can see
    float distance = 0;
};

class Senses {
public:
    explicit Senses(engine::World& world) : world_(world) {}

    bool inLevel() const;  // a player body and a view to look through
    engine::Vector3 position() const;
    engine::Vector3 viewPosition() const;
    engine::Vector3 viewForward() const;
    float health() const;
    int roundsInGun() const;   // -1 with no gun in hand
    int roundsToReload() const;
    // The gun in hand fires once a pull (the player knows the feel of the gun it holds).
    bool gunFiresOncePerPull() const;

    // Hostile soldiers within view and line of sight, nearest first.
    std::vector<SeenSoldier> visibleSoldiers() const;
    std::vector<engine::Vector3> spawnPoints() const;
    // Health kits (taken by walking in) and ammunition boxes (taken with the use action) in sight.
    std::vector<SeenItem> itemsInSight() const;
    // The nearest place a short walk away from which `threat` cannot be seen (the walls a player sees), if any.
    std::optional<engine::Vector3> coverFrom(engine::Vector3 threat) const;
    // Corners of a walk over the ground to `to`, empty when the ground does not lead there.
    std::vector<engine::Vector3> walk(engine::Vector3 to) const;

    // The centre of a button on screen, when the panel holding it is up.
    std::optional<engine::Vector2> buttonOnScreen(std::string_view name) const;
    bool panelShown(std::string_view name) const;

private:
    // In the view and not behind a wall.
    bool inSight(engine::Vector3 point, const engine::Object& thing) const;

    engine::World& world_;
};

}  // namespace app::autoplay
