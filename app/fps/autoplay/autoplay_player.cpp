#include "app/fps/autoplay/autoplay_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"

namespace app::autoplay {
namespace {

// A person's thumb: a fast flick, a steadier aim, a reaction time before the first shot.
constexpr float kFlickDegreesPerSecond = 240;
constexpr float kWalkTurnDegreesPerSecond = 150;
constexpr float kScanSeconds = 1.5f;
constexpr float kReactionLow = 0.25f, kReactionHigh = 0.45f;
// Fire once the cross hairs sit this close to the soldier.
constexpr float kOnTargetDegrees = 1.2f;
constexpr float kBurstLow = 0.25f, kBurstHigh = 0.6f, kPauseLow = 0.15f, kPauseHigh = 0.4f;
// A finger pulling and letting go: this many frames down, as many up.
constexpr int kTapFrames = 4;
// Wounded below this it backs away from the fight for a while.
constexpr float kHurtHealth = 50;
// Below these it goes for the supplies it knows of.
constexpr float kWantHealth = 70;
constexpr int kWantRounds = 60;
constexpr float kUseReach = 1.6f;
constexpr float kCloseIn = 28, kPanicDistance = 8;
constexpr float kSettleSeconds = 0.4f;
// Beyond this a carbine's rounds go wide: no shooting, it closes in first.
constexpr float kEngageDistance = 40;
// In cover it waits this long for the soldiers to come round the corner into its sights.
constexpr float kCoverHoldSeconds = 4, kCoverRetrySeconds = 8;
constexpr float kReloadSeconds = 2.5f;
// A soldier last seen this long ago is looked for where it stood.
constexpr float kRememberSeconds = 20;
constexpr float kReplanSeconds = 1.5f;
constexpr float kCornerReached = 1.2f;
constexpr float kStuckSeconds = 2.5f, kStuckDistance = 0.5f, kUnstickSeconds = 1;
// A panel is read before its button is pressed.
constexpr float kReadPanelSeconds = 1.5f;

float yawOf(engine::Vector3 v) { return std::atan2(v.x, v.z) * engine::mathf::rad2Deg; }
float pitchOf(engine::Vector3 v) { return std::asin(std::clamp(v.normalized().y, -1.0f, 1.0f)) * engine::mathf::rad2Deg; }
float horizontalDistance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
// Two sightings of one kind within a metre are the same thing.
bool sameItem(const SeenItem& a, const SeenItem& b) { return a.kind == b.kind && (a.at - b.at).magnitude() < 1; }

// The look stick's feel, as a thumb learns it: nothing for the first fifth of its travel (on its
// square), then a turn growing with the square of the push up to the full rate.
constexpr float kStickDead = 0.2f;
float stickFor(float fraction) {
    if (std::fabs(fraction) < 0.005f) return 0;
    const float push = std::sqrt(kStickDead + (1 - kStickDead) * std::min(std::fabs(fraction), 1.0f));
    return std::copysign(push, fraction);
}
float fractionOf(float stick) { return std::copysign((stick * stick - kStickDead) / (1 - kStickDead), stick); }

}  // namespace

Player::Player(engine::World& world, std::uint64_t seed) : world_(world), senses_(world), random_(seed) {}

float Player::uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

void Player::beforeFrame() {
    clock_ = static_cast<float>(world_.clock().unscaledTime);
    move_ = view_ = {};
    fire_ = reload_ = jump_ = use_ = false;
    if (pressed_) {
        engine::Input::injectPointer(0, *pressed_, engine::PointerPhase::Ended);
        pressed_.reset();
    }
    usePanels(clock_);
    if (!won_ && !pressed_ && senses_.inLevel() && senses_.health() > 0) {
        learnLookRate(static_cast<float>(world_.clock().unscaledDeltaTime));
        const std::vector<SeenSoldier> seen = senses_.visibleSoldiers();
        rememberItems();
        if (!seen.empty() && !cover_ && senses_.health() < kHurtHealth && clock_ > coverRetryAt_) {
            cover_ = senses_.coverFrom(seen.front().aimPoint);
            coverRetryAt_ = clock_ + kCoverRetrySeconds;
            path_.clear();
        }
        // Hit by someone it cannot see: it spins round to find them, as the damage marker tells it to.
        if (seen.empty() && senses_.health() < lastHealth_ - 0.5f && clock_ > scanUntil_) {
            scanUntil_ = clock_ + kScanSeconds;
            scanSide_ = uniform(0, 1) < 0.5f ? -1.0f : 1.0f;
        }
        lastHealth_ = senses_.health();
        if (seen.empty() && clock_ < scanUntil_) {
            view_.x = stickFor(scanSide_ * kFlickDegreesPerSecond / yawPerStick_);
        } else if (cover_) {
            takeCover(seen, clock_);
        } else if (!seen.empty() && seen.front().distance <= kEngageDistance) {
            fight(seen.front(), clock_);
        } else if (fetchSupplies(clock_)) {
            firstSeenAt_ = -1;
        } else {
            // Too far to hit: walk over to where it stands, as to any soldier last seen.
            if (!seen.empty()) {
                lastSeen_ = seen.front().aimPoint;
                lastSeenAt_ = clock_;
            }
            firstSeenAt_ = -1;
            roam(clock_);
        }
    } else {
        haveLastView_ = false;
        lastHealth_ = 1e9f;
    }
    send();
}

void Player::usePanels(float now) {
    if (senses_.panelShown("Complete Panel")) {
        won_ = true;
        return;
    }
    if (!senses_.panelShown("Failed Panel")) {
        panelSeenAt_ = -1;
        return;
    }
    if (panelSeenAt_ < 0) panelSeenAt_ = now;
    if (now - panelSeenAt_ < kReadPanelSeconds) return;
    if (const auto restart = senses_.buttonOnScreen("Failed Restart Button")) {
        tap(*restart);
        panelSeenAt_ = -1;
        lastSeen_.reset();
        path_.clear();
    }
}

void Player::fight(const SeenSoldier& target, float now) {
    if (firstSeenAt_ < 0) firstSeenAt_ = now + uniform(kReactionLow, kReactionHigh);
    lastSeen_ = target.aimPoint;
    lastSeenAt_ = now;
    path_.clear();

    // Nobody holds a sight perfectly still: the aim drifts a hand's width about the chest.
    if (now > aimWobbleAt_) {
        aimWobble_ = {uniform(-0.08f, 0.08f), uniform(-0.1f, 0.1f), uniform(-0.08f, 0.08f)};
        aimWobbleAt_ = now + 0.5f;
    }
    const float offTarget = look(target.aimPoint + aimWobble_, kFlickDegreesPerSecond);

    reloadWhenEmpty(now);
    // The gun bobs with every step and tips with a jump: it closes in from afar, backs off from a
    // soldier on top of it, and otherwise stands still and lets the gun settle before it shoots.
    if (target.distance < kPanicDistance) {
        move_.y = -1;
    } else if (target.distance > kCloseIn) {
        move_.y = 1;
    }
    if (move_.x != 0 || move_.y != 0) stillSince_ = -1;
    else if (stillSince_ < 0) stillSince_ = now;
    const bool settled = target.distance < kPanicDistance || (stillSince_ >= 0 && now - stillSince_ > kSettleSeconds);

    const bool ready =
        now >= firstSeenAt_ && offTarget < kOnTargetDegrees && senses_.roundsInGun() > 0 && settled;
    if (now >= burstEndsAt_ && ready && now >= pauseEndsAt_) {
        burstEndsAt_ = now + uniform(kBurstLow, kBurstHigh);
        pauseEndsAt_ = burstEndsAt_ + uniform(kPauseLow, kPauseHigh);
    }
    // A gun that fires once a pull is tapped through the burst; an automatic one is held.
    const bool tapping = senses_.gunFiresOncePerPull();
    fire_ = now < burstEndsAt_ && (!tapping || (++tapFrames_ / kTapFrames) % 2 == 0);
}

engine::Vector3 Player::nextGoal() {
    const std::vector<engine::Vector3> spawns = senses_.spawnPoints();
    if (spawns.empty()) return senses_.position();
    goalIndex_ = (goalIndex_ + 1) % static_cast<int>(spawns.size());
    return spawns[static_cast<std::size_t>(goalIndex_)];
}

void Player::rememberItems() {
    for (const SeenItem& item : senses_.itemsInSight()) {
        const bool known = std::any_of(items_.begin(), items_.end(), [&](const SeenItem& k) { return sameItem(k, item); });
        if (!known) items_.push_back(item);
    }
}

bool Player::fetchSupplies(float now) {
    const bool hurt = senses_.health() < kWantHealth;
    const bool short_ = senses_.roundsInGun() + senses_.roundsToReload() < kWantRounds;
    const engine::Vector3 here = senses_.position();
    const SeenItem* nearest = nullptr;
    for (const SeenItem& item : items_) {
        const bool wanted = (item.kind == SeenItem::Kind::Health && hurt) || (item.kind == SeenItem::Kind::Ammunition && short_);
        if (wanted && (!nearest || (item.at - here).magnitude() < (nearest->at - here).magnitude())) nearest = &item;
    }
    if (!nearest) return false;
    const SeenItem target = *nearest;
    const auto forget = [&] {
        std::erase_if(items_, [&](const SeenItem& k) { return sameItem(k, target); });
        path_.clear();
    };
    const float away = horizontalDistance(target.at, here);
    if (target.kind == SeenItem::Kind::Health) {
        // Walking over a kit takes it; one not there any more is forgotten when reached.
        if (away < kCornerReached) {
            forget();
            return false;
        }
        walkTo(target.at, now);
        return true;
    }
    if (away > kUseReach) {
        walkTo(target.at, now);
        return true;
    }
    // Close enough: look at the box and tap the use button.
    move_ = {};
    const float off = look(target.at, kWalkTurnDegreesPerSecond);
    if (off < 4) use_ = (++useFrames_ % (2 * kTapFrames)) < kTapFrames;
    if (useFrames_ > 6 * kTapFrames) {
        useFrames_ = 0;
        forget();
    }
    return true;
}

void Player::reloadWhenEmpty(float now) {
    if (senses_.roundsInGun() == 0 && senses_.roundsToReload() > 0 && now - reloadedAt_ > kReloadSeconds) {
        reload_ = true;
        reloadedAt_ = now;
    }
}

void Player::roam(float now) {
    reloadWhenEmpty(now);
    const engine::Vector3 here = senses_.position();
    if (path_.empty() || corner_ >= path_.size() || now - plannedAt_ > kReplanSeconds) {
        if (lastSeen_ && now - lastSeenAt_ < kRememberSeconds && horizontalDistance(*lastSeen_, here) > 2) {
            goal_ = *lastSeen_;
        } else {
            lastSeen_.reset();
            const std::vector<engine::Vector3> spawns = senses_.spawnPoints();
            const bool arrived = spawns.empty() || goalIndex_ >= static_cast<int>(spawns.size()) ||
                                 horizontalDistance(spawns[static_cast<std::size_t>(goalIndex_)], here) < 3;
            if (arrived) {
                goal_ = nextGoal();
                // A place where soldiers come from: look all round before walking on.
                scanUntil_ = now + 360 / kFlickDegreesPerSecond * 1.6f;
                scanSide_ = uniform(0, 1) < 0.5f ? -1.0f : 1.0f;
            } else {
                goal_ = spawns[static_cast<std::size_t>(goalIndex_)];
            }
        }
    }
    walkTo(goal_, now);
}

void Player::takeCover(const std::vector<SeenSoldier>& seen, float now) {
    if (!walkTo(*cover_, now)) return;
    if (coverHeldFrom_ < 0) coverHeldFrom_ = now;
    // Arrived: shoot whoever comes round, and go back to the fight after a while.
    if (!seen.empty()) fight(seen.front(), now);
    else reloadWhenEmpty(now);
    move_ = {};
    if (now - coverHeldFrom_ > kCoverHoldSeconds) {
        cover_.reset();
        coverHeldFrom_ = -1;
        path_.clear();
    }
}

bool Player::walkTo(engine::Vector3 goal, float now) {
    const engine::Vector3 here = senses_.position();
    if (horizontalDistance(goal, here) < kCornerReached) return true;
    if (path_.empty() || corner_ >= path_.size() || now - plannedAt_ > kReplanSeconds) {
        path_ = senses_.walk(goal);
        corner_ = path_.size() > 1 ? 1 : 0;
        plannedAt_ = now;
    }
    while (corner_ < path_.size() && horizontalDistance(path_[corner_], here) < kCornerReached) ++corner_;
    if (!path_.empty() && corner_ >= path_.size()) return horizontalDistance(path_.back(), here) < kCornerReached;

    // Looks where it walks, at head height; off the walkable ground it heads straight for the goal.
    const engine::Vector3 next = path_.empty() ? goal : path_[corner_];
    const engine::Vector3 corner = next + engine::Vector3::up() * (senses_.viewPosition().y - here.y);
    const float offCourse = look(corner, kWalkTurnDegreesPerSecond);
    move_.y = offCourse < 35 ? 1.0f : 0.2f;

    if ((here - progressMark_).magnitude() > kStuckDistance) {
        progressMark_ = here;
        progressAt_ = now;
    } else if (now - progressAt_ > kStuckSeconds) {
        unstickUntil_ = now + kUnstickSeconds;
        backOffSide_ = uniform(0, 1) < 0.5f ? -1.0f : 1.0f;
        progressAt_ = now;
        path_.clear();
        if (cover_) cover_.reset();
        else goal_ = nextGoal();
    }
    if (now < unstickUntil_) {
        move_ = {backOffSide_, 0.5f};
        jump_ = true;
    }
    return false;
}

float Player::look(engine::Vector3 point, float degreesPerSecond) {
    const engine::Vector3 toPoint = point - senses_.viewPosition();
    const engine::Vector3 forward = senses_.viewForward();
    const float yawError = engine::mathf::deltaAngle(yawOf(forward), yawOf(toPoint));
    const float pitchError = pitchOf(toPoint) - pitchOf(forward);
    // A thumb slows down as the cross hairs come onto the point.
    const float yawRate = std::clamp(yawError * 6, -degreesPerSecond, degreesPerSecond);
    const float pitchRate = std::clamp(pitchError * 6, -degreesPerSecond, degreesPerSecond);
    view_.x = stickFor(yawRate / yawPerStick_);
    view_.y = stickFor(pitchRate / pitchPerStick_);
    return engine::Vector3::angle(forward, toPoint);
}

void Player::learnLookRate(float dt) {
    const engine::Vector3 forward = senses_.viewForward();
    const float yaw = yawOf(forward), pitch = pitchOf(forward);
    if (haveLastView_ && dt > 0) {
        // The stick sent last frame turned the view this much: learn how far a full stick goes.
        const float yawRate = engine::mathf::deltaAngle(lastYaw_, yaw) / dt, pitchRate = (pitch - lastPitch_) / dt;
        const float yawPush = fractionOf(sentView_.x), pitchPush = fractionOf(sentView_.y);
        if (std::fabs(yawPush) > 0.2f && std::fabs(yawRate) > 5)
            yawPerStick_ = std::clamp(yawPerStick_ * 0.8f + 0.2f * yawRate / yawPush, -720.0f, 720.0f);
        if (std::fabs(pitchPush) > 0.2f && std::fabs(pitchRate) > 5)
            pitchPerStick_ = std::clamp(pitchPerStick_ * 0.8f + 0.2f * pitchRate / pitchPush, -720.0f, 720.0f);
        if (std::fabs(yawPerStick_) < 20) yawPerStick_ = std::copysign(20.0f, yawPerStick_);
        if (std::fabs(pitchPerStick_) < 20) pitchPerStick_ = std::copysign(20.0f, pitchPerStick_);
    }
    lastYaw_ = yaw;
    lastPitch_ = pitch;
    haveLastView_ = true;
}

void Player::tap(engine::Vector2 at) {
    engine::Input::injectPointer(0, at, engine::PointerPhase::Began);
    pressed_ = at;
}

void Player::send() {
    engine::Input::setVirtualAxis("Joystick Move X", move_.x);
    engine::Input::setVirtualAxis("Joystick Move Y", move_.y);
    engine::Input::setVirtualAxis("Joystick Look X", view_.x);
    engine::Input::setVirtualAxis("Joystick Look Y", view_.y);
    engine::Input::setVirtualButton("Fire", fire_);
    engine::Input::setVirtualButton("Reload", reload_);
    engine::Input::setVirtualButton("Jump", jump_);
    engine::Input::setVirtualButton("Use", use_);
    sentView_ = view_;
}

}  // namespace app::autoplay
