#pragma once
// A lift that travels down from where it starts to the height of `pointB` and back up, over and over.
// The player rides it (see the walker's platform contacts).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

class MovingElevator : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MovingElevator>& t);
    void onStart() override;

    engine::Vector3 pointA;              // its start position: the top of its travel
    engine::Ref<engine::Object> pointB;  // the bottom of its travel
    float speed = 1;                     // metres per frame at 60 frames per second
    // Starting at the top, a lift with no direction would never move: it sets off upward and turns at once.
    float direction = 1;
    engine::Transform* myTransform = nullptr;

private:
    engine::Routine Move();
    void step(float frameTime);
};
