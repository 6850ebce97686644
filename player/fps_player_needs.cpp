// Hunger and thirst: one rule, each need with its own settings and read-outs.
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "player/fps_player.h"
#include "player/hunger_text.h"
#include "player/player_hud.h"
#include "player/thirst_text.h"
#include "state/messages.h"

using engine::Time;

namespace {
// Needs count upwards, the reverse of health: exactly 65 keeps the normal colour, 66 is yellow and
// 86 is red.
constexpr float kNeedYellow = 65;
constexpr float kNeedRed = 85;
}  // namespace

// Holds pointers to members, not values, so one table entry serves any player and updateNeed can
// read and write the live fields through it.
struct FPSPlayer::Need {
    bool FPSPlayer::*used;
    float FPSPlayer::*points;
    float FPSPlayer::*maximum;
    float FPSPlayer::*interval;
    float FPSPlayer::*lastDamageTime;
    float FPSPlayer::*damageInterval;
    float FPSPlayer::*damageAmount;
    engine::Ref<engine::Object> FPSPlayer::*readout;
    engine::Ref<engine::Object> FPSPlayer::*shadow;
    float FPSPlayer::*lastStepTime;
    void (FPSPlayer::*step)(float);
    bool dieByMessage;  // starving tells every listener on the player; thirst only this component
};

// The entries are matched by position and many neighbours are plain floats, so two swapped ones
// would still compile. Keep the order of the struct.
const FPSPlayer::Need FPSPlayer::kHunger{
    &FPSPlayer::usePlayerHunger,   &FPSPlayer::hungerPoints,   &FPSPlayer::maxHungerPoints, &FPSPlayer::hungerInterval,
    &FPSPlayer::lastStarveTime,    &FPSPlayer::starveInterval, &FPSPlayer::starveDmgAmt,    &FPSPlayer::hungerUiObj,
    &FPSPlayer::hungerUiObjShadow, &FPSPlayer::lastHungerTime, &FPSPlayer::UpdateHunger,    true};

const FPSPlayer::Need FPSPlayer::kThirst{
    &FPSPlayer::usePlayerThirst, &FPSPlayer::thirstPoints,      &FPSPlayer::maxThirstPoints,
    &FPSPlayer::thirstInterval,  &FPSPlayer::lastThirstDmgTime, &FPSPlayer::thirstDmgInterval,
    &FPSPlayer::thirstDmgAmt,    &FPSPlayer::thirstUiObj,       &FPSPlayer::thirstUiObjShadow,
    &FPSPlayer::lastThirstTime,  &FPSPlayer::UpdateThirst,      false};

// Shows or hides the read-outs first, so that switching a need off also hides its display.
void FPSPlayer::updateNeed(const Need& need) {
    hud::setPairActive(this->*need.readout, this->*need.shadow, this->*need.used);
    if (!(this->*need.used)) return;
    const float now = Time::time();
    // Adds one point however late the frame is. With an interval of 7 and the last step at 20, the
    // next comes on the first frame past 27.
    if (now > this->*need.lastStepTime + this->*need.interval) (this->*need.step)(1);
    // The exact comparison works because stepNeed clamps the points to this same maximum.
    if (this->*need.points == this->*need.maximum && now > this->*need.lastDamageTime + this->*need.damageInterval &&
        !dead()) {
        // The amount is added to the hit points as it stands, so it takes a negative value to cost
        // health.
        HealPlayer(this->*need.damageAmount, true);
        startPainFlash(PainColor);
        // This route skips ApplyDamage and its death message, so death has to be raised here.
        if (dead()) {
            if (need.dieByMessage)
                object().sendMessage(message::Die);
            else
                Die();
        }
        // ApplyDamage would have set this; without it, regeneration could run between two
        // starvation hits.
        timeLastDamaged = now;
        this->*need.lastDamageTime = now;
    }
}

// A template because the hunger and thirst read-outs are different types, each with its own field
// for the shown number.
template <class Readout>
void FPSPlayer::stepNeed(const Need& need, float amount, float Readout::*shownValue,
                         const engine::Ref<Readout>& readout, const engine::Ref<Readout>& shadow,
                         const engine::Ref<engine::Text>& text) {
    if (dead()) return;
    float& points = this->*need.points;
    // With a maximum of 100, 98 + 5 stops at 100 and 10 - 40 stops at 0, so food and drink can
    // pass negative amounts.
    points = std::fmax(std::fmin(points + amount, this->*need.maximum), 0.0f);
    for (Readout* r : {readout.get(), shadow.get()})
        if (r) r->*shownValue = hud::readoutValue(points);
    if (text && readout) {
        if (points > kNeedRed)
            text->color = engine::Color::red();
        else if (points > kNeedYellow)
            text->color = engine::Color::yellow();
        else
            text->color = readout->textColor;
    }
    // Restarts the interval on every change, so eating or drinking also puts off the next timed
    // point.
    this->*need.lastStepTime = Time::time();
}

// Also the step that kHunger points to, so timed hunger and direct calls follow the same path.
void FPSPlayer::UpdateHunger(float hungerAmt) {
    stepNeed(kHunger, hungerAmt, &HungerText::hungerGui, HungerText1, HungerText2, HungerUIText);
}

void FPSPlayer::UpdateThirst(float thirstAmt) {
    stepNeed(kThirst, thirstAmt, &ThirstText::thirstGui, ThirstText1, ThirstText2, ThirstUIText);
}
