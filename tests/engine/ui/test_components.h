#pragma once
// Components the UI tests bind to and listen with.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace ui_test {

// Bound from buttons, sliders and toggles: each call is written to the journal
// with the object the UI had selected at that moment.
class Recorder : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Recorder>& t);
    void level(int value);
    void volume(float value);
    void say(const std::string& value);
    void target(engine::Object* value);
    void flag(bool value);

private:
    void note(const std::string& what);
};

// Writes every pointer event it receives as "Object:event".
class EventLog : public engine::Component,
                 public engine::PointerEnterHandler,
                 public engine::PointerExitHandler,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::PointerClickHandler,
                 public engine::DragHandler {
public:
    void onPointerEnter(const engine::PointerEventData&) override { note("enter"); }
    void onPointerExit(const engine::PointerEventData&) override { note("exit"); }
    void onPointerDown(const engine::PointerEventData&) override { note("down"); }
    void onPointerUp(const engine::PointerEventData&) override { note("up"); }
    void onPointerClick(const engine::PointerEventData&) override { note("click"); }
    void onBeginDrag(const engine::PointerEventData&) override { note("beginDrag"); }
    void onDrag(const engine::PointerEventData&) override { note("drag"); }
    void onEndDrag(const engine::PointerEventData&) override { note("endDrag"); }

private:
    void note(const char* event);
};

// Handles clicks only, so every other event passes it by on the way up.
class ClickLog : public engine::Component, public engine::PointerClickHandler {
public:
    void onPointerClick(const engine::PointerEventData&) override;
};

}  // namespace ui_test
