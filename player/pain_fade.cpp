/*
 * Runs the flash as a routine that sets the image's colour once and then lowers its alpha frame by
 * frame.
 */
#include "player/pain_fade.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"

ENGINE_REGISTER_COMPONENT(PainFade);

void PainFade::describe(engine::TypeBuilder<PainFade>& t) { t.field("painImage", &PainFade::painImage); }

engine::Routine PainFade::FadeIn(engine::Color color, float fadeLength) {
    if (!painImage) co_return;
    painImage->color = {color.r, color.g, color.b, 0};
    const float startAlpha = engine::mathf::clamp01(color.a);
    float timer = 0;
    // With fadeLength 2 the image is clear after about 1.74 s (2 / 1.15) and the loop ends after
    // about 5.2 s. A length of 0 skips the loop and leaves the image clear.
    while (timer < kRunLengths * fadeLength) {
        timer += kTimerRate * engine::Time::deltaTime();
        // The image may have gone while the routine waited for the frame.
        if (!painImage) co_return;
        painImage->color.a = engine::mathf::clamp01(1 - timer / fadeLength) * startAlpha;
        co_await engine::nextFrame();
    }
}
