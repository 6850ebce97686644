/*
 * Loads a scene with a camera, a player and a complete HUD, steps two frames so that both have
 * started, and keeps the player pointer. The player's fields refer to the HUD objects by id, while
 * the lookups here go by display name, so "pain" in the text is "Pain" in a test. object() is the
 * base of the readers: text() and imageAlpha() reach their component through it and throw if the
 * object or component is not there. load() has to run before any of them.
 */
#include "tests/player/player_fixture.h"

#include <stdexcept>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"

namespace player_test {
// The HUD, the pain image and the level fade are written as inactive, so a test that finds one of
// them active knows that something switched it on during play.
void PlayerFixture::load(std::string_view playerFields, std::string_view extraObjects) {
    std::string scene = R"({"objects": [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, 0],
         "components": [{"type": "Camera"}, {"type": "AudioListener"}]},
        {"id": "player", "name": "Player", "tag": "Player", "layer": 11, "components": [
            {"type": "InputControl"},
            {"type": "FPSPlayer", "_MainCamera": "camera", "painFadeObj": "pain", "levelLoadFadeObj": "fade",
             "canvasObj": "hud", "healthUiObj": "health", "healthUiObjShadow": "healthShadow",
             "hungerUiObj": "hunger", "hungerUiObjShadow": "hungerShadow", "thirstUiObj": "thirst",
             "thirstUiObjShadow": "thirstShadow", "waveUiObj": "wave", "waveUiObjShadow": "waveShadow",
             "warmupUiObj": "warmup", "warmupUiObjShadow": "warmupShadow", "crosshairUiObj": "crosshair",
             "hitmarkerUiObj": "hitmarker", "aimingReticle": "ui/aim.png", "pickupReticle": "ui/hand.png")";
    // The FPSPlayer entry is still open here, so the fields must start with a comma, as in `,
    // "hitPoints": 75.5`; the text that follows closes the entry.
    scene += playerFields;
    scene += R"(},
            {"type": "AudioSource", "playOnAwake": false}, {"type": "AudioSource", "playOnAwake": false}]},
        {"id": "hud", "name": "HUD", "active": false, "components": [{"type": "Canvas"}], "children": [
            {"id": "health", "name": "Health", "components": [{"type": "RectTransform"}, {"type": "Text"},
                {"type": "HealthText", "textColor": [0.2, 0.8, 1]}]},
            {"id": "healthShadow", "name": "Health Shadow", "components": [{"type": "RectTransform"},
                {"type": "Text"}, {"type": "HealthText", "textColor": [0, 0, 0]}]},
            {"id": "hunger", "name": "Hunger", "components": [{"type": "RectTransform"}, {"type": "Text"},
                {"type": "HungerText", "textColor": [0.2, 0.8, 1]}]},
            {"id": "hungerShadow", "name": "Hunger Shadow", "components": [{"type": "RectTransform"},
                {"type": "Text"}, {"type": "HungerText"}]},
            {"id": "thirst", "name": "Thirst", "components": [{"type": "RectTransform"}, {"type": "Text"},
                {"type": "ThirstText", "textColor": [0.2, 0.8, 1]}]},
            {"id": "thirstShadow", "name": "Thirst Shadow", "components": [{"type": "RectTransform"},
                {"type": "Text"}, {"type": "ThirstText"}]},
            {"id": "wave", "name": "Wave", "components": [{"type": "RectTransform"}, {"type": "Text"},
                {"type": "WaveText", "textColor": [1, 0.85, 0.3]}]},
            {"id": "waveShadow", "name": "Wave Shadow", "components": [{"type": "RectTransform"},
                {"type": "Text"}, {"type": "WaveText"}]},
            {"id": "warmup", "name": "Warmup", "components": [{"type": "RectTransform"}, {"type": "Text"},
                {"type": "WarmupText", "textColor": [1, 0.85, 0.3]}]},
            {"id": "warmupShadow", "name": "Warmup Shadow", "components": [{"type": "RectTransform"},
                {"type": "Text"}, {"type": "WarmupText"}]},
            {"id": "pain", "name": "Pain", "active": false, "components": [{"type": "RectTransform"},
                {"type": "Image", "color": [0.8, 0, 0, 0.5]}, {"type": "PainFade"}]},
            {"id": "fade", "name": "Fade", "active": false, "components": [{"type": "RectTransform"},
                {"type": "Image"}, {"type": "LevelLoadFade"}]},
            {"id": "crosshair", "name": "Crosshair", "components": [{"type": "RectTransform"},
                {"type": "Image", "color": [1, 1, 1, 0.6]}]},
            {"id": "hitmarker", "name": "Hitmarker", "components": [{"type": "RectTransform"}, {"type": "Image"}],
             "children": [{"name": "Hitmarker Tick", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
        ]})";
    // The separating comma is added here, so the extra objects must not start with one; several of
    // them are separated by commas of their own.
    if (!extraObjects.empty()) scene += std::string(",") + std::string(extraObjects);
    scene += "]}";
    const auto errors = headless.loadSceneJson(scene);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    frame(2);  // the player starts, then the HUD it switched on
    player = object("Player").getComponent<FPSPlayer>();
    ASSERT_NE(player, nullptr);
}

// Tries the world's lookup by name first and walks the active scene's objects only when that finds
// nothing. If several inactive objects share a name, the first in the scene's order is returned.
engine::Object& PlayerFixture::object(std::string_view name) {
    engine::Object* o = headless.find(name);
    if (!o) {
        // Inactive objects are not found by name; look through the scene's objects.
        for (const auto& candidate : headless.world().activeScene()->objects())
            if (candidate->name() == name) return *candidate;
        // Callers get a reference, so there is no null to hand back; the exception makes a
        // misspelt name fail the test at the lookup.
        throw std::runtime_error("no object " + std::string(name));
    }
    return *o;
}

// Refers to the component's own string, so a reference kept across frames shows the later text,
// and it must not outlive the scene.
const std::string& PlayerFixture::text(std::string_view name) { return component<engine::Text>(name).text; }

// Reads the colour alone: an image that is disabled or on an inactive object still reports its
// alpha.
float PlayerFixture::imageAlpha(std::string_view name) { return component<engine::Image>(name).color.a; }

// Holds the button while the given time passes, then lets it go and runs one more frame. Without
// that last frame the release would go unseen, and a second press straight after would look like
// one long hold.
void PlayerFixture::press(const char* button, double seconds) {
    engine::Input::setVirtualButton(button, true);
    headless.advance(seconds);
    engine::Input::setVirtualButton(button, false);
    frame();
}

}  // namespace player_test
