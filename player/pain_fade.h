#pragma once
// The red flash over the whole screen when the player is hurt: it starts at the
// given colour's alpha and fades out, slightly faster than the length asked for.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"

namespace engine {
class Image;
}

class PainFade : public engine::Component {
public:
    static constexpr float kTimerRate = 1.15f;
    // The routine keeps running this many fade lengths, holding the image clear at the end.
    static constexpr float kRunLengths = 3;

    static void describe(engine::TypeBuilder<PainFade>& t);

    // Start it on this component; a newer flash replaces a running one.
    engine::Routine FadeIn(engine::Color color, float fadeLength);

    engine::Ref<engine::Image> painImage;
};
