/*
 * Drives a headless world for the UI tests. Loading a scene runs one frame, and each pointer
 * helper injects one phase and then steps, so a tap takes two frames. Positions are screen pixels,
 * which is what centreOf returns.
 */
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/rect_transform.h"

namespace ui_test {

// The journal is static and outlives each fixture, so every test starts by emptying it.
UiFixture::UiFixture() { journal().clear(); }

void UiFixture::load(std::string_view json) {
    auto errors = world.loadSceneJson(json);
    // A failure returns from load alone; the calling test goes on to its next line.
    ASSERT_TRUE(errors.empty()) << errors.front();
    world.step();
}

engine::Object& UiFixture::object(std::string_view name) {
    engine::Object* o = world.find(name);
    if (!o) throw std::runtime_error("no object " + std::string(name));
    return *o;
}

void UiFixture::down(engine::Vector2 p, int id) {
    engine::Input::injectPointer(id, p, engine::PointerPhase::Began);
    world.step();
}

void UiFixture::moveTo(engine::Vector2 p, int id) {
    engine::Input::injectPointer(id, p, engine::PointerPhase::Moved);
    world.step();
}

void UiFixture::up(engine::Vector2 p, int id) {
    engine::Input::injectPointer(id, p, engine::PointerPhase::Ended);
    world.step();
}

void UiFixture::tap(engine::Vector2 p, int id) {
    down(p, id);
    up(p, id);
}

engine::Vector2 UiFixture::centreOf(std::string_view name) {
    return object(name).getComponent<engine::RectTransform>()->screenRect().center();
}

ScopedScreen::ScopedScreen(int width, int height, float dpi) {
    engine::Screen::setSize(width, height);
    engine::Screen::setDpi(dpi);
}

ScopedScreen::~ScopedScreen() {
    engine::Screen::setSize(1280, 720);
    engine::Screen::setDpi(160);
}

std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

}  // namespace ui_test
