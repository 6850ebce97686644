/*
 * Drives the alpha of a full-screen image through per-frame routines. The caller gives colour,
 * length and direction; the cover object is switched on before the routine starts and off once it
 * ends. Fading out also reloads the active scene, but not before the cover is fully opaque.
 */
#include "player/level_load_fade.h"

#include "engine/content/scenes.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"
#include "state/layers.h"

ENGINE_REGISTER_COMPONENT(LevelLoadFade);

void LevelLoadFade::describe(engine::TypeBuilder<LevelLoadFade>& t) {
    t.field("fadeObj", &LevelLoadFade::fadeObj).field("fadeImage", &LevelLoadFade::fadeImage);
}

void LevelLoadFade::FadeAndLoadLevel(engine::Color color, float fadeLength, bool fadeIn) {
    if (!fadeObj) return;
    fadeObj->setLayer(layer::Fade);
    if (fadeImage) fadeImage->color = color;
    fadeObj->setActive(true);
    startRoutine(fadeIn ? fadeInRoutine(fadeLength) : fadeOutRoutine(fadeLength));
}

void LevelLoadFade::setAlpha(float alpha) {
    if (fadeImage) fadeImage->color.a = engine::mathf::clamp01(alpha);
}

engine::Routine LevelLoadFade::fadeInRoutine(float fadeLength) {
    for (float timer = 0;;) {
        // The timer stands still during the hold, so the whole fadeLength follows it: a 2 s fade
        // asked for at level start ends about 2.8 s after loading.
        if (engine::Time::timeSinceLevelLoad() > kFadeInHold) {
            timer += engine::Time::deltaTime();
            setAlpha(1 - timer / fadeLength);
            if (timer >= fadeLength) break;
        }
        co_await engine::nextFrame();
    }
    if (fadeObj) fadeObj->setActive(false);
}

engine::Routine LevelLoadFade::fadeOutRoutine(float fadeLength) {
    setAlpha(0);
    for (float timer = 0;;) {
        timer += engine::Time::deltaTime();
        setAlpha(timer / fadeLength);
        if (timer >= fadeLength) break;
        co_await engine::nextFrame();
    }
    engine::loadScene(engine::activeSceneName());
    co_await engine::waitSeconds(kReloadHold);
    if (fadeObj) fadeObj->setActive(false);
}
