#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/subsystem.h"
#include "engine/input/bindings.h"
#include "engine/input/input.h"

union SDL_Event;

namespace engine {

class World;

struct InputSystemOptions {
    std::filesystem::path bindingsFile;  // empty: content/input/bindings.json under the content root
    std::filesystem::path recordFile;    // when set, every frame's named state is written here
    std::filesystem::path replayFile;    // when set, the named state comes from this recording instead of devices
    bool quitAtReplayEnd = false;        // a finished replay asks the game to quit
};

// Reads the devices once per frame and publishes the named state Input reads.
// Create it before any other service so its beginFrame runs first. With SDL's
// video or game-controller subsystem up it takes every SDL event (others hear
// them through addEventListener); otherwise only on-screen controls, injected
// pointers and replays move the state.
class InputSystem : public Subsystem {
public:
    explicit InputSystem(World& world, InputSystemOptions options = {});
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    ~InputSystem() override;

    static InputSystem* current();

    const Bindings& bindings() const;
    void setBindings(Bindings bindings);

    // Called with every SDL event after the input system has taken it (the developer menu's UI needs them).
    void addEventListener(std::function<void(const SDL_Event&)> listener);

    bool recording() const;
    bool replaying() const;
    // Why the replay file cannot be replayed at all; empty when there is none or it is fine.
    std::string replayError() const;

    // The real length the coming frame should advance: the replay's recorded step when
    // it kept one, else `measured`. A recording keeps what this returned.
    double frameStep(double measured);

    void beginFrame() override;

private:
    struct Impl;
    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
