#pragma once
// A scripted player that plays the real game the way a person does, through the named inputs only:
// the move and look sticks, fire, reload, jump, and taps on panel buttons. It walks the ground to
// where soldiers are or come from, turns to the ones it sees at a human speed, fires in bursts,
// reloads, backs off when hurt and restarts a failed level from its panel. It knows only what the
// screen shows (Senses) and draws its whims from a generator of its own, never the game's.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "app/fps/autoplay/autoplay_senses.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace app::autoplay {

class Player {
public:
    Player(engine::World& world, std::uint64_t seed);

    // Reads what the last frame showed and sets this frame's touches and sticks; called before the frame.
    void beforeFrame();
    // The level-complete panel came up.
    bool won() const { return won_; }

private:
    struct Stick {
        float x = 0, y = 0;
    };

    void fight(const SeenSoldier& target, float now);
    void roam(float now);
    void takeCover(const std::vector<SeenSoldier>& seen, float now);
    // Follows the ground toward `goal`; true once there.
    bool walkTo(engine::Vector3 goal, float now);
    void reloadWhenEmpty(float now);
    void rememberItems();
    // Walks to a health kit or an ammunition box it needs and knows of; false when it needs none.
    bool fetchSupplies(float now);
    void usePanels(float now);
    // Turns the view toward `point` no faster than `degreesPerSecond`; returns the angle still to go.
    float look(engine::Vector3 point, float degreesPerSecond);
    void learnLookRate(float dt);
    void tap(engine::Vector2 at);
    void send();
    float uniform(float low, float high);
    engine::Vector3 nextGoal();

    engine::World& world_;
    Senses senses_;
    std::mt19937_64 random_;

    // What goes out this frame.
    Stick move_, view_, sentView_;
    bool fire_ = false, reload_ = false, jump_ = false, use_ = false;
    std::optional<engine::Vector2> pressed_;  // a finger down last frame, lifted this one

    // Memory.
    float clock_ = 0;
    bool won_ = false;
    float firstSeenAt_ = -1;
    std::optional<engine::Vector3> lastSeen_;
    float lastSeenAt_ = -100;
    float burstEndsAt_ = 0, pauseEndsAt_ = 0;
    int tapFrames_ = 0;
    float stillSince_ = -1;
    float reloadedAt_ = -100;
    float backOffSide_ = 1;
    std::optional<engine::Vector3> cover_;
    float coverHeldFrom_ = -1, coverRetryAt_ = -1;
    engine::Vector3 goal_;
    std::vector<SeenItem> items_;  // supplies it has seen and not yet taken
    int useFrames_ = 0;
    float aimWobbleAt_ = -1;
    engine::Vector3 aimWobble_;
    std::vector<engine::Vector3> path_;
    std::size_t corner_ = 0;
    float plannedAt_ = -100;
    int goalIndex_ = 0;
    engine::Vector3 progressMark_;
    float progressAt_ = 0;
    float unstickUntil_ = -1;
    float panelSeenAt_ = -1;
    float lastHealth_ = 1e9f;
    float scanUntil_ = -1, scanSide_ = 1;
    // The view's turn for a full stick, learnt as it plays (sensitivity differs from setting to setting).
    float yawPerStick_ = 120, pitchPerStick_ = 60;
    float lastYaw_ = 0, lastPitch_ = 0;
    bool haveLastView_ = false;
};

}  // namespace app::autoplay
