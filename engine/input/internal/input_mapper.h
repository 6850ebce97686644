#pragma once
#include <vector>

#include "engine/input/bindings.h"
#include "engine/input/internal/device_state.h"
#include "engine/input/internal/input_state.h"

namespace engine::detail {

// Mouse motion reads as pixels x this per frame, the wheel as this per notch.
inline constexpr float kMouseAxisScale = 0.1f;

// Moves a name's held flag to this frame's value; down/up are true only on a change.
void setHeld(NamedButton& button, bool held);

// Turns device state and the on-screen controls' values into this frame's
// named buttons and axes, keeping each key axis's smoothing between frames.
class InputMapper {
public:
    explicit InputMapper(Bindings bindings = {});
    const Bindings& bindings() const { return bindings_; }

    // `seconds` is the real frame length the key axes move by.
    void update(const DeviceState& devices, float seconds, InputState& state);

private:
    float evaluate(const AxisBinding& binding, float& smoothed, const DeviceState& devices, float seconds,
                   float& raw) const;

    Bindings bindings_;
    std::vector<std::vector<float>> smoothed_;  // per axis name, per binding
    std::vector<NamedButton*> heldNow_;         // scratch of one update
};

}  // namespace engine::detail
