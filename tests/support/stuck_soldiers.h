#pragma once
// Watches every soldier of a world frame by frame: how long the worst one that had somewhere to go
// stood without budging, and whether any position turned to NaN. Tests and the soak benchmark share it.
#include <map>
#include <string>

#include "engine/math/vector3.h"

namespace engine {
class World;
}
class AI;

namespace testing_support {

class StuckSoldiers {
public:
    // Closer than this to where it is going a soldier may stand: it has arrived.
    static constexpr float kArrived = 1.5f;
    // Moving less than this is standing still.
    static constexpr float kBudged = 0.3f;

    void watch(engine::World& world);  // once a frame

    double worstStandSeconds() const { return worstStand_; }
    const std::string& worstSoldier() const { return worst_; }
    int soldiersSeen() const { return seen_; }
    bool sawNaN() const { return !nan_.empty(); }
    const std::string& firstNaN() const { return nan_; }

private:
    struct Watch {
        engine::Vector3 anchor;
        double since = 0;
    };
    std::map<const AI*, Watch> watched_;
    int seen_ = 0;
    double worstStand_ = 0;
    std::string worst_;
    std::string nan_;
};

}  // namespace testing_support
