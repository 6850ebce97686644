#include "game/game_object_off.h"

#include "engine/core/object.h"

void GameObjectOff::describe(engine::TypeBuilder<GameObjectOff>& t) { t.field("Time", &GameObjectOff::Time); }

// Switching the object off ends the wait, so each switch-on starts a fresh one.
void GameObjectOff::onEnable() { startRoutine(switchOffLater()); }

engine::Routine GameObjectOff::switchOffLater() {
    co_await engine::waitSeconds(Time);
    object().setActive(false);
}

ENGINE_REGISTER_COMPONENT(GameObjectOff);
