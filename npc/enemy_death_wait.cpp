#include "npc/enemy_death_wait.h"

#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "game/distortion_effect.h"
#include "game/game_controller.h"
#include "state/level_events.h"

namespace {

constexpr float kNextBatchDelay = 0.5f;

// A plain function, not a member: its frame holds only values and weak references,
// nothing of the soldier it counts.
engine::Routine EnemyDeathWait(engine::Ref<GameController> controller) {
    --GameController::enemiesActive;
    ++controller->EnemykillCount;
    if (controller->KillCountEnemyText)
        controller->KillCountEnemyText->setText(std::to_string(controller->EnemykillCount));
    --GameController::enemiesLeft;
    level_events::record("level: soldier killed, ", GameController::enemiesActive.get(), " to kill");

    co_await engine::waitSeconds(kNextBatchDelay);

    if (!controller) co_return;
    if (GameController::enemiesActive >= 1) {
        if (GameController::enemiesLeft <= 0) {
            controller->InstantiateEnemy();
            GameController::enemiesLeft = GameController::kBatchSize;
        }
    } else {
        // Every death that finds the quota met reports the win; the controller runs its sequence once.
        controller->startRoutine("CompleteLevel", controller->CompleteLevel());
    }
}

}  // namespace

void startEnemyDeathWait(engine::Vector3 deathPosition) {
    GameController* controller = GameController::Instance_.get().get();
    if (!controller) return;
    if (distortion_effect* effect = distortion_effect::Instance.get().get()) {
        effect->transform().setPosition(deathPosition);
        effect->playEffect();
    }
    controller->startRoutine("EnemyDeathWait", EnemyDeathWait(controller));
}
