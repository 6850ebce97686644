#pragma once
// A story level's bookkeeping for one soldier death: the kill count at once, and half a
// second later the next batch or the level's completion. It runs on the level controller,
// so it finishes even when the dead soldier's object is long gone.
// The level's kill effect, if it has one, plays where the soldier fell.
// Does nothing while the level has no controller.
#include "engine/math/vector3.h"

void startEnemyDeathWait(engine::Vector3 deathPosition);
