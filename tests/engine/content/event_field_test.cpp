// Button-style event fields: bindings set in a scene run in order with their
// argument, switch objects, and broken bindings are refused at load.
#include <gtest/gtest.h>

#include "engine/content/scene_loader.h"
#include "engine/core/event.h"
#include "engine/log/log.h"
#include "tests/engine/content/content_fixture.h"

namespace content_test {
namespace {

class PressableButton : public engine::Component {
public:
    // The name given here is the key a scene uses for the field, and it also appears in load
    // errors.
    static void describe(engine::TypeBuilder<PressableButton>& t) { t.field("onClick", &PressableButton::onClick); }
    engine::Event onClick;
};
ENGINE_REGISTER_COMPONENT(PressableButton);

class MenuListener : public engine::Component {
public:
    // A binding's "call" is matched against these names. Each operation takes a different
    // parameter type, so one listener covers an int, a string and an object argument.
    static void describe(engine::TypeBuilder<MenuListener>& t) {
        t.operation("SelectLevel", &MenuListener::SelectLevel);
        t.operation("Action", &MenuListener::Action);
        t.operation("Pressed", &MenuListener::Pressed);
    }
    void SelectLevel(int level) { calls.push_back("SelectLevel " + std::to_string(level)); }
    void Action(const std::string& what) { calls.push_back("Action " + what); }
    // The pointer may be null, which is recorded as "none" instead of being followed.
    void Pressed(engine::Object* by) { calls.push_back("Pressed by " + (by ? by->name() : std::string("none"))); }
    std::vector<std::string> calls;
};
ENGINE_REGISTER_COMPONENT(MenuListener);

using EventFields = ContentFixture;

TEST_F(EventFields, BindingsRunInOrderWithTheirArguments) {
    // The bindings name their targets by id ("menu"), while find() below goes by object name
    // ("Menu"). The button also passes itself as an argument through its own id.
    auto errors = engine::buildSceneText(*world->activeScene(), R"({"objects": [
        {"id": "menu", "name": "Menu", "components": [{"type": "MenuListener"}]},
        {"id": "panel", "name": "Panel", "active": false},
        {"id": "button", "name": "Level3Button", "components": [{"type": "PressableButton", "onClick": [
            {"target": "menu", "component": "MenuListener", "call": "SelectLevel", "argument": 3},
            {"target": "panel", "setActive": true},
            {"target": "menu", "component": "MenuListener", "call": "Pressed", "argument": {"object": "button"}},
            {"target": "menu", "component": "MenuListener", "call": "Action"}
        ]}]}
    ]})", "content/scenes/Menu.json");
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* button = find("Level3Button")->getComponent<PressableButton>();
    auto* menu = find("Menu")->getComponent<MenuListener>();

    button->onClick.invoke(engine::Argument(std::string("Open")));  // the last binding takes the caller's argument
    // The journal has three entries for four bindings, because the setActive one calls no
    // operation. Fixed arguments win over the caller's "Open": SelectLevel still gets 3 and
    // Pressed still gets the button.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"SelectLevel 3", "Pressed by Level3Button", "Action Open"}));
    EXPECT_NE(find("Panel"), nullptr);
}

TEST_F(EventFields, BrokenBindingsAreRefusedAtLoad) {
    // The binding is the JSON of one binding, and the problem is the end of the message, after the
    // part that names file, object, component and field.
    struct Case {
        const char* binding;
        const char* problem;
    } cases[] = {
        {R"({"target": "ghost", "setActive": true})", "binding 0: no object with id \"ghost\" in this file"},
        {R"({"target": "menu", "component": "Nope", "call": "Go"})", "binding 0: unknown component type 'Nope'"},
        {R"({"target": "menu", "component": "MenuListener", "call": "Fly"})",
         "binding 0: MenuListener has no operation 'Fly' for that argument"},
        {R"({"target": "menu", "component": "MenuListener", "call": "SelectLevel", "argument": [1]})",
         "binding 0: argument: expected bool, number, string or {\"object\": id}, got array of 1"},
    };
    for (const Case& c : cases) {
        // The case's text becomes the sole entry of the onClick list, which is why each expected
        // problem starts with "binding 0".
        std::string scene = R"({"objects": [{"id": "menu", "name": "Menu", "components": [{"type": "MenuListener"}]},
            {"name": "B", "components": [{"type": "PressableButton", "onClick": [)" + std::string(c.binding) + "]}]}]}";
        engine::log::Capture log;
        auto errors = engine::buildSceneText(*world->activeScene(), scene, "content/scenes/Menu.json");
        // This has to be fatal because the next line reads errors[0]. Exactly one error also means
        // that a bad binding does not set off follow-up messages.
        ASSERT_EQ(errors.size(), 1u) << c.binding;
        EXPECT_EQ(errors[0], std::string("content/scenes/Menu.json: object 'B' component 'PressableButton' field "
                                         "'onClick': ") + c.problem);
    }
}

}  // namespace
}  // namespace content_test
