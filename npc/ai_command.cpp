// A friendly soldier the player orders about by using it: follow, stay, and a joke for the impatient.
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "npc/ai.h"

using engine::Time;

namespace {
constexpr float kCommandGap = 0.5f;
constexpr float kJokeTapGap = 0.5f;
constexpr float kCommandTurnSpeed = 10;
constexpr float kCommandTurnTime = 2;
}  // namespace

// A joke started at 10 s with a 4 s clip counts as playing up to 14 s.
bool AI::jokePlayingNow() const { return jokeFx && jokePlaying + jokeFx->length() >= Time::time(); }

// Keeps quiet while a joke plays, so the answer does not cut it off. If the clip drawn is unset,
// the other one is used.
void AI::sayOneOf(const engine::AssetRef<engine::AudioClip>& first, const engine::AssetRef<engine::AudioClip>& second) {
    if ((!first && !second) || jokePlayingNow()) return;
    const bool pickFirst = engine::Random::value() > 0.5f;
    playVoice(pickFirst ? (first ? first : second) : (second ? second : first), vocalVol);
}

// Each use feeds two clocks: one toggles following at most once per kCommandGap, the other counts
// quick taps toward the joke.
void AI::CommandNPC() {
    if (factionNum != 1 || !followOnUse) return;
    const float now = Time::time();
    if (commandedTime + kCommandGap < now) {
        orderedMove = false;
        cancelRotate = false;
        commandedTime = now;
        if (attackFinished && !turning && playerObj)
            startTurn(playerObj->transform().position(), kCommandTurnSpeed, kCommandTurnTime, false);
        if (followPlayer) {
            // The spot where it is told to stay becomes its post; otherwise it would walk back to
            // the old one.
            startPosition = transform().position();
            followPlayer = false;
            sayOneOf(stayFx1, stayFx2);
        } else {
            followPlayer = true;
            sayOneOf(followFx1, followFx2);
        }
    }
    if (!jokeFx) return;
    // The first tap opens its own window, and each later one must come within kJokeTapGap of the
    // last. With jokeActivate 33, the 34th tap in a row plays the joke.
    if (jokeCount == 0) talkedTime = now;
    if (talkedTime + kJokeTapGap > now) {
        talkedTime = now;
        ++jokeCount;
        if (jokeCount > jokeActivate) {
            const bool second = jokeFx2 && engine::Random::value() <= 0.5f;
            playVoice(second ? jokeFx2 : jokeFx, vocalVol);
            jokePlaying = now;
            jokeCount = 0;
        }
    } else {
        jokeCount = 0;
    }
}
