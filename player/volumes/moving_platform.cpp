/*
 * Moves the platform diagonally, one step per frame, from an endless routine that keeps its
 * direction between steps.
 */
#include "player/volumes/moving_platform.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

ENGINE_REGISTER_COMPONENT(MovingPlatform);

void MovingPlatform::describe(engine::TypeBuilder<MovingPlatform>& t) {
    t.field("pointA", &MovingPlatform::pointA)
        .field("pointB", &MovingPlatform::pointB)
        .field("speed", &MovingPlatform::speed)
        .field("direction", &MovingPlatform::direction);
}

void MovingPlatform::onStart() {
    myTransform = &transform();
    startRoutine(Move());
}

engine::Routine MovingPlatform::Move() {
    for (;;) {
        step(engine::Time::deltaTime());
        co_await engine::nextFrame();
    }
}

// Only z decides when to turn; x merely follows, so the x of the two placements is not used. An
// unset end is skipped, and the platform does not turn there.
void MovingPlatform::step(float frameTime) {
    engine::Vector3 position = myTransform->position();
    if (pointA && position.z < pointA->transform().position().z)
        direction = 1;
    else if (pointB && position.z > pointB->transform().position().z)
        direction = -1;
    // At speed 0.05 and a frame of 1/60 second this is 0.05: z gains it and x loses it.
    const float amount = 60 * frameTime * speed * direction;
    position.z += amount;
    position.x -= amount;
    myTransform->setPosition(position);
}
