/*
 * Answers input queries by name from one shared InputState and takes in values from on-screen
 * controls and injected pointers. The setters for virtual controls and pointers write to
 * containers of their own, not to the ones the getters read, so a value set here does not change
 * what a getter returns straight away. The pointer lock is the exception, as it is read and
 * written directly.
 */
#include "engine/input/input.h"

#include "engine/core/process_static.h"
#include "engine/input/internal/input_state.h"

namespace engine {
namespace detail {

// The initialiser runs only on the first call, so the reset is registered once however often the
// state is used. The reset calls back into this function, so it must not run during registration,
// while the static is still being initialised.
InputState& inputState() {
    static InputState* state = [] {
        static InputState instance;
        registerStaticReset([] { resetInputState(); });
        return &instance;
    }();
    return *state;
}

// Assigns over the same object, so references to the state itself stay valid, but pointers to its
// entries and spans over its pointers do not.
void resetInputState() { inputState() = InputState{}; }

}  // namespace detail

namespace {
// Searches without inserting, so asking for an unbound name leaves the map as it was and gives
// null.
template <class Map>
const typename Map::mapped_type* lookUp(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

bool Input::getButton(std::string_view name) {
    auto* b = lookUp(detail::inputState().buttons, name);
    return b && b->held;
}

bool Input::getButtonDown(std::string_view name) {
    auto* b = lookUp(detail::inputState().buttons, name);
    return b && b->down;
}

bool Input::getButtonUp(std::string_view name) {
    auto* b = lookUp(detail::inputState().buttons, name);
    return b && b->up;
}

float Input::getAxis(std::string_view name) {
    auto* a = lookUp(detail::inputState().axes, name);
    return a ? a->value : 0.0f;
}

float Input::getAxisRaw(std::string_view name) {
    auto* a = lookUp(detail::inputState().axes, name);
    return a ? a->raw : 0.0f;
}

bool Input::pointerLocked() { return detail::inputState().pointerLocked; }
void Input::setPointerLocked(bool locked) { detail::inputState().pointerLocked = locked; }

// A view into the shared state, not a copy; don't keep it beyond the frame.
std::span<const Pointer> Input::pointers() { return detail::inputState().pointers; }

void Input::setVirtualButton(std::string_view name, bool held) {
    auto& buttons = detail::inputState().virtualButtons;
    auto it = buttons.find(name);
    // The std::string key is built only for a name not seen before. Releasing stores false and
    // keeps the entry.
    if (it == buttons.end()) it = buttons.emplace(std::string(name), false).first;
    it->second = held;
}

void Input::setVirtualAxis(std::string_view name, float value) {
    auto& axes = detail::inputState().virtualAxes;
    auto it = axes.find(name);
    if (it == axes.end()) it = axes.emplace(std::string(name), 0.0f).first;
    it->second = value;
}

void Input::injectPointer(int id, Vector2 position, PointerPhase phase) {
    detail::inputState().injectedPointers.push_back({id, position, phase});
}

bool Input::quitRequested() { return detail::inputState().quitRequested; }
PointerSummary Input::pointerSummary() { return detail::inputState().pointerSummary; }
bool Input::gamepadActive() { return detail::inputState().gamepadActive; }
bool Input::touchLayoutShown() { return detail::inputState().touched && !detail::inputState().gamepadActive; }
bool Input::replayFinished() { return detail::inputState().replayFinished; }

}  // namespace engine
