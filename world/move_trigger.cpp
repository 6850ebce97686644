#include "world/move_trigger.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "npc/ai.h"

ENGINE_REGISTER_COMPONENT(MoveTrigger);

namespace {
constexpr float kWaitTurnSpeed = 10;
constexpr float kWaitTurnSeconds = 2;
}  // namespace

void MoveTrigger::describe(engine::TypeBuilder<MoveTrigger>& t) {
    t.field("npcToMove", &MoveTrigger::npcToMove)
        .field("movePosition", &MoveTrigger::movePosition)
        .field("runToGoal", &MoveTrigger::runToGoal)
        .field("nextMoveTrigger", &MoveTrigger::nextMoveTrigger)
        .field("isStartingTrigger", &MoveTrigger::isStartingTrigger)
        .field("followSnds", &MoveTrigger::followSnds)
        .field("followVol", &MoveTrigger::followVol);
}

void MoveTrigger::onStart() {
    // Later legs wait, hidden, for the leg before them.
    if (!isStartingTrigger) object().setActive(false);
    if (AI* escort = npcToMove.get()) {
        escort->leadPlayer = true;
        escort->followOnUse = false;
    }
}

void MoveTrigger::onTriggerStay(engine::Collider& other) {
    AI* escort = npcToMove.get();
    if (!escort || !escort->enabled() || !other.object().compareTag("Player") || moved || escort->followed) return;
    if (engine::Object* goal = movePosition.get()) escort->GoToPosition(goal->transform().position(), runToGoal);
    if (!followSnds.empty())
        escort->playVoice(followSnds[engine::Random::range(0, static_cast<int>(followSnds.size()))], followVol);
    if (MoveTrigger* next = nextMoveTrigger.get()) {
        next->object().setActive(true);
        next->moved = false;
        next->rotated = false;
    }
    escort->followed = true;
    moved = true;
}

void MoveTrigger::onUpdate() {
    if (!moved || rotated) return;
    AI* escort = npcToMove.get();
    engine::Object* goal = movePosition.get();
    if (!escort || !goal) return;
    const float toGoal = engine::Vector3::distance(escort->transform().position(), goal->transform().position());
    if (toGoal >= escort->pickNextDestDist) return;
    escort->cancelRotate = false;
    if (engine::Object* player = escort->playerObj.get())
        escort->startTurn(player->transform().position(), kWaitTurnSpeed, kWaitTurnSeconds, false);
    escort->followed = false;
    rotated = true;
    object().setActive(false);
}
