#pragma once
// A clip: curves on the transforms below an animated object, and events at times.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/vector_curve.h"
#include "engine/core/argument.h"
#include "engine/core/asset.h"
#include "engine/core/field.h"
#include "engine/core/name.h"

namespace engine {

// What happens past the clip's length.
enum class WrapMode { Once, Loop, ClampForever, PingPong };

template <>
struct EnumNames<WrapMode> {
    static constexpr EnumEntry entries[] = {{"once", 0}, {"loop", 1}, {"clampForever", 2}, {"pingPong", 3}};
};

enum class AnimatedProperty {
    Position,  // local position
    Rotation,  // local rotation, keyed as euler degrees
    Scale,     // local scale
    Field,     // a Vector3 field of one of the target's components
};

struct ClipCurve {
    std::string path;  // child path from the animated object; empty for the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    std::string component;  // Field curves: the component's type name and its field
    std::string field;
    VectorCurve curve;
};

// Calls an operation by name on the animated object's components when its time is passed.
struct ClipEvent {
    float time = 0;
    Name operation;
    Argument argument;
};

class AnimationClip : public Asset {
public:
    static constexpr std::string_view assetType = "animationClip";

    std::string name;
    float length = 1;  // above zero
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // sorted by time

    bool loops() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    // Where in the clip a play time (seconds since the start, counting every loop) lands.
    float sampleTime(double playTime) const;

    // Every event passed while the play time went from `from` to `to`: once per pass of the
    // clip, in the order they are met. `from` itself counts only when `includeFrom` (a fresh start).
    template <class Fn>
    void forEachEventBetween(double from, double to, bool includeFrom, Fn&& fn) const;

private:
    double eventPlayTime(const ClipEvent& e, long pass) const;
    bool skipsTurningPoint(const ClipEvent& e, long pass) const;
};

template <class Fn>
void AnimationClip::forEachEventBetween(double from, double to, bool includeFrom, Fn&& fn) const {
    if (events.empty() || to < from) return;
    // A frame this long has lost any meaning for footsteps; the last passes are enough.
    constexpr long kMaxPasses = 8;
    long first = 0, last = 0;
    if (loops()) {
        first = static_cast<long>(from / length);
        last = static_cast<long>(to / length);
        if (last - first >= kMaxPasses) {
            first = last - kMaxPasses + 1;
            includeFrom = true;
            from = first * static_cast<double>(length);
        }
    }
    for (long pass = first; pass <= last; ++pass) {
        const bool backwards = wrapMode == WrapMode::PingPong && pass % 2 != 0;
        for (std::size_t n = 0; n < events.size(); ++n) {
            const ClipEvent& e = events[backwards ? events.size() - 1 - n : n];
            if (skipsTurningPoint(e, pass)) continue;
            const double at = eventPlayTime(e, pass);
            if ((at > from || (includeFrom && at == from)) && at <= to) fn(e);
        }
    }
}

}  // namespace engine
