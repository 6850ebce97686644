#pragma once
// A platform that shuttles between two placements along the level's diagonal (+z and -x at once), turning
// back when its z passes either end. The player rides it (see the walker's platform contacts).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

class MovingPlatform : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MovingPlatform>& t);
    void onStart() override;

    engine::Ref<engine::Object> pointA;  // the end with the lower z
    engine::Ref<engine::Object> pointB;
    float speed = 1;  // metres per frame at 60 frames per second, along each of the two axes
    float direction = 1;
    engine::Transform* myTransform = nullptr;

private:
    engine::Routine Move();
    void step(float frameTime);
};
