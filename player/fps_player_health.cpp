// Health, damage, pain, death, healing, regeneration, hunger and thirst.
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "platform/damage_indicator/damage_indicator.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/health_text.h"
#include "player/pain_fade.h"
#include "player/player_hud.h"
#include "state/level_events.h"
#include "state/messages.h"

using engine::Time;

namespace {

constexpr float kPainFlashLength = 0.75f;
constexpr float kPainFlashExtraAlpha = 0.1f;
// Both limits are strict and read after the hit is taken off: 31 damage, or 39 points left, picks
// the big pain clip, while 30 damage with 40 left picks the little one.
constexpr float kBigPainDamage = 30;
constexpr float kBigPainHealth = 40;
constexpr float kPainSoundGapMin = 0.5f;
constexpr float kPainSoundGapMax = 0.75f;
constexpr float kMaxViewKick = 0.15f;
constexpr float kBlockedViewKick = 0.025f;
constexpr float kZoomedViewKickDivisor = 3;
constexpr float kHealthRed = 25;
constexpr float kHealthYellow = 40;

// A kick angle never lands close to 0: small draws are pushed out to 50 degrees.
float kickAngle() {
    // Draws of 50 and beyond in either direction pass unchanged: 37 becomes 50, -12 becomes -50
    // and 73 stays 73.
    const int value = engine::Random::range(-99, 101);
    if (value >= 1 && value <= 49) return 50;
    if (value >= -49 && value <= -1) return -50;
    return static_cast<float>(value);
}

}  // namespace

// Takes the hit off first, so the log, read-out and choice of pain clip below all work from the
// reduced health. Flash, sound, view kick and direction indicator follow, and the death message
// goes out last.
void FPSPlayer::ApplyDamage(float damage, engine::Transform* attacker, bool isMeleeAttack) {
    (void)isMeleeAttack;  // only a blocking melee weapon tells melee from ranged hits
    // A hit on a dead player returns here, so it gives no effects and cannot send a second death
    // message.
    if (dead()) {
        if (!showHpUnderZero) hitPoints = 0;
        return;
    }

    // Stamped even when invulnerable, so a hit that costs no health still postpones regeneration.
    timeLastDamaged = Time::time();
    if (!invulnerable) hitPoints -= damage;
    level_events::record("player hit: ", damage, " by ", attacker ? attacker->object().name() : std::string("the world"),
                         ", ", hitPoints, " left");
    showHealthReadout();

    // The alpha is added to a copy, so PainColor keeps its own value and the random extra does not
    // build up from hit to hit.
    if (!blockState) {
        painFadeColor = PainColor;
        painFadeColor.a += engine::Random::range(0.0f, kPainFlashExtraAlpha);
        startPainFlash(painFadeColor);
    }

    // The drowning clip comes before the ordinary ones and sounds even while blocking. Without
    // that clip the ordinary choice below still applies.
    const bool underWater = FPSWalkerComponent && FPSWalkerComponent->holdingBreath;
    if (underWater && Time::time() > gotHitTimer && painDrown) {
        playPain(painDrown);
    } else if (!blockState && Time::time() > gotHitTimer && painBig && painLittle) {
        playPain(damage > kBigPainDamage || hitPoints < kBigPainHealth ? painBig : painLittle);
    }

    kickView(damage);

    if (attacker)
        if (platform::DamageIndicator* indicator = platform::damageIndicator())
            indicator->showToward(attacker->object());

    // True only for the hit that killed, because a player who was already dead left at the top.
    if (dead()) object().sendMessage(message::Die);
}

// Every pain clip shares gotHitTimer, so rapid hits stay silent until 0.5 to 0.75 seconds have
// passed since the last one.
void FPSPlayer::playPain(const engine::AssetRef<engine::AudioClip>& clip) {
    playOnce(otherfx, clip);
    gotHitTimer = Time::time() + engine::Random::range(kPainSoundGapMin, kPainSoundGapMax);
}

// Death and restart leave no stick deflection or sprint running into the next life.
void FPSPlayer::stopMovement() {
    if (!FPSWalkerComponent) return;
    FPSWalkerComponent->inputX = 0;
    FPSWalkerComponent->inputY = 0;
    FPSWalkerComponent->cancelSprint = true;
}

// Turns the view only part of the way to a random target. With painScreenKickAmt at 10, 20 damage
// gives 20 / 100 = 0.2, capped to 0.15; zoomed, it gives about 0.067.
void FPSPlayer::kickView(float damage) {
    if (!MainCamera_) return;
    engine::Transform& view = MainCamera_->transform();
    const float pitch = kickAngle();
    const float yaw = kickAngle();
    const engine::Quaternion target =
        engine::Quaternion::euler(view.localEulerAngles() - engine::Vector3{pitch, yaw, 0});
    float fraction = damage / (painScreenKickAmt * 10);
    if (zoomed) fraction /= kZoomedViewKickDivisor;
    // Comes after the zoom division so that a blocked hit gives the same small kick whatever the
    // damage or zoom.
    if (blockState) fraction = kBlockedViewKick;
    fraction = engine::mathf::clamp(fraction, 0, kMaxViewKick);
    view.setLocalRotation(engine::Quaternion::slerp(view.localRotation(), target, fraction));
}

void FPSPlayer::showHealthReadout() {
    const float shown = hud::readoutValue(hitPoints);
    for (HealthText* readout : {HealthText1.get(), HealthText2.get()})
        if (readout) readout->healthGui = shown;
    if (!healthUiText) return;
    if (hitPoints <= kHealthRed)
        healthUiText->color = engine::Color::red();
    else if (hitPoints <= kHealthYellow)
        healthUiText->color = engine::Color::yellow();
    else if (HealthText1)
        healthUiText->color = HealthText1->textColor;
}

void FPSPlayer::startPainFlash(engine::Color color) {
    hud::setActive(painFadeObj, true);
    if (!painFadeComponent) return;
    // A new flash replaces the running one; otherwise two fades would run at once.
    painFadeComponent->stopRoutine(painFlash_);
    painFlash_ = painFadeComponent->startRoutine(painFadeComponent->FadeIn(color, kPainFlashLength));
}

// Negative amounts are harm. Ordinary harm goes through ApplyDamage, which sends the death message
// itself; the hunger and thirst branch only changes the number, so its caller must check for
// death.
void FPSPlayer::HealPlayer(float healAmt, bool isHungryThirsty) {
    if (dead()) return;
    if (hitPoints + healAmt > maximumHitPoints)
        hitPoints = maximumHitPoints;
    else if (healAmt >= 0 || isHungryThirsty)
        hitPoints += healAmt;  // starvation and thirst bypass blocks, pain and invulnerability
    else
        ApplyDamage(-healAmt);
    showHealthReadout();
}

// Can be reached by message or by a direct call; the flag lets only the first call start the
// level's failure routine.
void FPSPlayer::Die() {
    if (failureStarted_) return;
    failureStarted_ = true;
    bulletTimeActive = false;
    playOnce(otherfx, FPSWalkerComponent && FPSWalkerComponent->drowning ? dieDrown : die);
    stopMovement();
    if (GameController* level = GameController::Instance_.get().get()) startRoutine(level->FailedLevel());
}

// The rate is per second: 5 over a 0.02 second frame adds 0.1. HealPlayer refuses the dead, whose
// low health would pass this test.
void FPSPlayer::updateRegeneration() {
    if (regenerateHealth && hitPoints < maxRegenHealth && Time::time() > timeLastDamaged + healthRegenDelay)
        HealPlayer(healthRegenRate * Time::deltaTime());
}
