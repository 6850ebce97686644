/*
 * Resolves bindings and virtual values into named buttons first, then named axes, once per update.
 * Button edges come from the held flag left by the previous update, so the same InputState has to
 * be passed in frame after frame. Axes are rebuilt from zero each time, and the strongest
 * contribution to a name wins. Key smoothing lives in smoothed_, whose indices run parallel to
 * bindings_.axes and its entries.
 */
#include "engine/input/internal/input_mapper.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine::detail {
namespace {

// Builds a std::string only when the name is new. The returned reference survives later insertions
// because std::map nodes do not move, which heldNow_ relies on.
template <class Map>
auto& ensure(Map& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(std::string(name), typename Map::mapped_type{}).first;
    return it->second;
}

// Two sources of one name: the stronger deflection wins, whatever its sign.
float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

// Both edges are worked out from the old held flag, so it must be overwritten last.
void setHeld(NamedButton& button, bool held) {
    button.down = held && !button.held;
    button.up = !held && button.held;
    button.held = held;
}

InputMapper::InputMapper(Bindings bindings) : bindings_(std::move(bindings)) {
    for (const auto& [name, entries] : bindings_.axes) smoothed_.emplace_back(entries.size(), 0.0f);
}

float InputMapper::evaluate(const AxisBinding& b, float& smoothed, const DeviceState& devices, float seconds,
                            float& raw) const {
    const float sign = b.invert ? -1.0f : 1.0f;
    switch (b.kind) {
        case AxisBinding::Kind::Buttons: {
            float target = 0;
            if (b.positive && devices.held(*b.positive)) target += 1;
            if (b.negative && devices.held(*b.negative)) target -= 1;
            target *= sign;
            raw = target;
            if (target != 0) {
                // With smoothed at 0.6 and a target of -1, snapping restarts from 0 instead of
                // first travelling back through 0.6.
                if (b.snap && smoothed * target < 0) smoothed = 0;
                // The step is a rate times time: sensitivity 3 over 0.1 s moves the value by 0.3.
                smoothed = mathf::moveTowards(smoothed, target, b.sensitivity * seconds);
            } else {
                smoothed = mathf::moveTowards(smoothed, 0, b.gravity * seconds);
            }
            return smoothed;
        }
        case AxisBinding::Kind::Mouse: {
            float pixels = b.mouseAxis == MouseAxis::X   ? devices.mouseMotion.x
                           : b.mouseAxis == MouseAxis::Y ? -devices.mouseMotion.y
                                                         : devices.wheel;
            // Not scaled by seconds, since motion is already an amount per frame: 20 pixels at
            // sensitivity 1 read as 2.
            raw = pixels * kMouseAxisScale * b.sensitivity * sign;
            return raw;
        }
        case AxisBinding::Kind::GamepadAxis: {
            float v = devices.gamepadAxis(b.gamepadAxis);
            // The rest of the range is not rescaled, so the value jumps from 0 straight to the
            // dead zone's edge.
            if (std::fabs(v) < b.deadZone) v = 0;
            raw = v * b.sensitivity * sign;
            return raw;
        }
    }
    return raw = 0;
}

void InputMapper::update(const DeviceState& devices, float seconds, InputState& state) {
    // Only names that are held or deflected are looked up; the rest just go to rest.
    heldNow_.clear();
    for (const auto& [name, sources] : bindings_.buttons)
        if (std::any_of(sources.begin(), sources.end(), [&](const InputSource& s) { return devices.held(s); }))
            heldNow_.push_back(&ensure(state.buttons, name));
    for (const auto& [name, held] : state.virtualButtons)
        if (held) heldNow_.push_back(&ensure(state.buttons, name));
    // Walks every known name, not just the held ones, so that a name dropped this frame gets its
    // up edge.
    for (auto& [name, button] : state.buttons)
        setHeld(button, std::find(heldNow_.begin(), heldNow_.end(), &button) != heldNow_.end());

    for (auto& [name, axis] : state.axes) axis = {};
    for (std::size_t a = 0; a < bindings_.axes.size(); ++a) {
        const auto& entries = bindings_.axes[a].second;
        NamedAxis combined;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            float raw = 0;
            combined.value = stronger(combined.value, evaluate(entries[i], smoothed_[a][i], devices, seconds, raw));
            combined.raw = stronger(combined.raw, raw);
        }
        if (combined.value != 0 || combined.raw != 0) ensure(state.axes, bindings_.axes[a].first) = combined;
    }
    // On equal magnitudes the bound device's value stays, because stronger() replaces it only for
    // a strictly larger one.
    for (const auto& [name, value] : state.virtualAxes) {
        if (value == 0) continue;
        NamedAxis& axis = ensure(state.axes, name);
        axis.value = stronger(axis.value, value);
        axis.raw = stronger(axis.raw, value);
    }
}

}  // namespace engine::detail
