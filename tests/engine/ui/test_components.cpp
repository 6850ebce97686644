/*
 * Turns UI callbacks into journal lines that tests compare as ordered lists. Recorder's operations
 * are published by name in describe; each formats its argument and hands it to note, which adds
 * the object selected at that moment. EventLog and ClickLog put their own object's name first
 * instead, so a line tells which object handled the event.
 */
#include "tests/engine/ui/test_components.h"

#include <sstream>

#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {

void Recorder::describe(engine::TypeBuilder<Recorder>& t) {
    t.operation("Level", &Recorder::level)
        .operation("Volume", &Recorder::volume)
        .operation("Say", &Recorder::say)
        .operation("Target", &Recorder::target)
        .operation("Flag", &Recorder::flag);
}

void Recorder::level(int value) { note("Level " + std::to_string(value)); }

// A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
void Recorder::volume(float value) {
    std::ostringstream s;
    s << "Volume " << value;
    note(s.str());
}

void Recorder::say(const std::string& value) { note("Say " + value); }
void Recorder::target(engine::Object* value) { note("Target " + (value ? value->name() : std::string("none"))); }
void Recorder::flag(bool value) { note(std::string("Flag ") + (value ? "true" : "false")); }

void Recorder::note(const std::string& what) {
    engine::Object* selected = engine::EventSystem::currentSelectedObject();
    journal().push_back(what + " by " + (selected ? selected->name() : std::string("nothing")));
}

void EventLog::note(const char* event) { journal().push_back(object().name() + ":" + event); }

void ClickLog::onPointerClick(const engine::PointerEventData&) { journal().push_back(object().name() + ":click"); }

ENGINE_REGISTER_COMPONENT(Recorder);
ENGINE_REGISTER_COMPONENT(EventLog);
ENGINE_REGISTER_COMPONENT(ClickLog);

}  // namespace ui_test
