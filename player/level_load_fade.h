#pragma once
// The full-screen cover at level start (fading in from a colour) and on restart
// (fading out to a colour, then reloading the level).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

class LevelLoadFade : public engine::Component {
public:
    // The fade-in holds the cover this long after the scene loaded, while the level settles.
    static constexpr float kFadeInHold = 0.8f;
    // The cover stays up this long after the reload is asked for.
    static constexpr float kReloadHold = 1;

    static void describe(engine::TypeBuilder<LevelLoadFade>& t);

    void FadeAndLoadLevel(engine::Color color, float fadeLength, bool fadeIn);

    engine::Ref<engine::Object> fadeObj;
    engine::Ref<engine::Image> fadeImage;

private:
    engine::Routine fadeInRoutine(float fadeLength);
    engine::Routine fadeOutRoutine(float fadeLength);
    void setAlpha(float alpha);
};
