/*
 * Moves the lift vertically, one step per frame, from a routine that runs without end. The only
 * state carried between steps is the position and the direction.
 */
#include "player/volumes/moving_elevator.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

ENGINE_REGISTER_COMPONENT(MovingElevator);

void MovingElevator::describe(engine::TypeBuilder<MovingElevator>& t) {
    t.field("pointB", &MovingElevator::pointB)
        .field("speed", &MovingElevator::speed)
        .field("direction", &MovingElevator::direction);
}

void MovingElevator::onStart() {
    myTransform = &transform();
    // Must be stored before the routine starts, because step compares against it.
    pointA = myTransform->position();
    startRoutine(Move());
}

engine::Routine MovingElevator::Move() {
    for (;;) {
        step(engine::Time::deltaTime());
        co_await engine::nextFrame();
    }
}

void MovingElevator::step(float frameTime) {
    engine::Vector3 position = myTransform->position();
    if (position.y > pointA.y)
        direction = -1;
    else if (pointB && position.y < pointB->transform().position().y)
        direction = 1;
    position.y += 60 * frameTime * speed * direction;
    myTransform->setPosition(position);
}
