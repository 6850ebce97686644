/*
 * Produces the process-wide named input state once per frame, from live devices or from a
 * recording. beginFrame opens the frame on the device and pointer tracking, lets the SDL pump fill
 * both, then either applies the next recorded frame or runs the pointer list and the mapper, and
 * last records the result. frameStep belongs before beginFrame, which uses up the step it left.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <optional>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_recording.h"
#include "engine/input/internal/device_state.h"
#include "engine/input/internal/input_mapper.h"
#include "engine/input/internal/input_state.h"
#include "engine/input/internal/pointer_tracker.h"
#include "engine/input/internal/sdl_pump.h"
#include "engine/log/log.h"

namespace engine {
namespace {
InputSystem* gCurrent = nullptr;

// Drives the named state to a recorded frame: held flags change through setHeld,
// so pressed and released fall on the same frames as in the recording.
void applyRecordedFrame(const InputFrame& frame, detail::InputState& s) {
    // Indexing adds names not seen before, so the next loop reaches them too; known names missing
    // from the frame stay in the map and get released.
    for (const std::string& name : frame.heldButtons) s.buttons[name];
    for (auto& [name, button] : s.buttons)
        detail::setHeld(button,
                        std::find(frame.heldButtons.begin(), frame.heldButtons.end(), name) != frame.heldButtons.end());
    // A frame lists only axes away from rest, so every known axis drops to zero first; otherwise
    // one that had returned to rest would keep its last value.
    for (auto& [name, axis] : s.axes) axis = {};
    for (const auto& a : frame.axes) s.axes[a.name] = {a.value, a.raw};
    s.pointers = frame.pointers;
    s.gamepadActive = frame.gamepadActive;
    s.touched = frame.touched;
}
}  // namespace

struct InputSystem::Impl {
    detail::InputMapper mapper;
    detail::DeviceState devices;
    detail::PointerTracker pointers;
    detail::SdlPump pump;
    std::optional<InputRecorder> recorder;
    std::optional<InputReplayer> replayer;
    std::optional<double> step;  // what frameStep() gave the coming frame
    bool quitAtReplayEnd = false;
};

InputSystem::InputSystem(World& world, InputSystemOptions options) : world_(world), impl_(std::make_unique<Impl>()) {
    if (gCurrent) log::error("a second input system was created while one exists; the new one becomes current");
    detail::resetInputState();
    // Has to follow the reset, which would wipe it.
    detail::inputState().touched = detail::SdlPump::touchScreenPlatform();
    impl_->mapper =
        detail::InputMapper(loadBindings(options.bindingsFile.empty() ? defaultBindingsFile() : options.bindingsFile));
    if (!options.recordFile.empty()) impl_->recorder.emplace(options.recordFile);
    if (!options.replayFile.empty()) {
        impl_->replayer.emplace(options.replayFile);
        if (!impl_->replayer->ok()) log::error("input replay: ", impl_->replayer->error());
    }
    impl_->quitAtReplayEnd = options.quitAtReplayEnd;
    world_.addSubsystem(*this);
    gCurrent = this;
}

InputSystem::~InputSystem() {
    // Relative mouse mode is SDL's own state and would outlast this object, so it is switched off
    // while the pump still remembers switching it on.
    impl_->pump.applyPointerLock(false);
    world_.removeSubsystem(*this);
    if (gCurrent == this) gCurrent = nullptr;
    detail::resetInputState();
}

InputSystem* InputSystem::current() { return gCurrent; }

const Bindings& InputSystem::bindings() const { return impl_->mapper.bindings(); }
void InputSystem::setBindings(Bindings bindings) { impl_->mapper = detail::InputMapper(std::move(bindings)); }

void InputSystem::addEventListener(std::function<void(const SDL_Event&)> listener) {
    impl_->pump.addListener(std::move(listener));
}

bool InputSystem::recording() const { return impl_->recorder && impl_->recorder->ok(); }
bool InputSystem::replaying() const { return impl_->replayer.has_value(); }

std::string InputSystem::replayError() const { return impl_->replayer ? impl_->replayer->error() : std::string(); }

double InputSystem::frameStep(double measured) {
    // With a recorded step of 0.02 and a measured 0.016 the result is 0.02; without a replay or a
    // kept step it is 0.016.
    const std::optional<double> recorded = impl_->replayer ? impl_->replayer->nextStep() : std::nullopt;
    impl_->step = recorded.value_or(measured);
    return *impl_->step;
}

void InputSystem::beginFrame() {
    Impl& m = *impl_;
    detail::InputState& s = detail::inputState();
    m.pump.applyPointerLock(s.pointerLocked);
    m.devices.beginFrame();
    m.pointers.beginFrame();
    // Runs during a replay as well, so window close, resizing and the listeners keep working while
    // the mapper leaves the devices unread.
    if (detail::SdlPump::available()) m.pump.pump(m.devices, m.pointers, s);

    if (m.replayer) {
        InputFrame frame;
        if (!m.replayer->next(frame)) {
            s.replayFinished = true;
            if (m.quitAtReplayEnd) s.quitRequested = true;
        }
        applyRecordedFrame(frame, s);
    } else {
        for (const detail::PointerEvent& e : s.injectedPointers) {
            m.pointers.event(e.id, e.position, e.phase);
            if (e.phase == PointerPhase::Began) {
                s.gamepadActive = false;
                s.touched = true;
            }
        }
        m.pointers.finishFrame(s.pointers);
        m.mapper.update(m.devices, world_.clock().unscaledDeltaTime, s);
    }
    // Cleared on both paths, so pointers injected during a replay are dropped instead of surfacing
    // later.
    s.injectedPointers.clear();
    // Derived from the pointer list after either path, so a replay needs only the recorded
    // pointers.
    s.pointerSummary = detail::summarizePointers(s.pointers, Screen::dpi());
    if (m.recorder) {
        InputFrame frame = captureInputFrame();
        // Worlds stepped without asking frameStep() (tests) keep the clock's own step.
        frame.step = m.step.value_or(world_.clock().unscaledDeltaTime);
        m.recorder->write(frame);
    }
    // A later frame that skips frameStep() then falls back to the clock instead of recording this
    // frame's length again.
    m.step.reset();
}

}  // namespace engine
