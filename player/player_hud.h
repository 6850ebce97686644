#pragma once
// Small helpers for the player's HUD objects, every one of which may be missing.
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace hud {

inline void setActive(const engine::Ref<engine::Object>& object, bool active) {
    if (object) object->setActive(active);
}

// A read-out and the shadow copy drawn behind it.
inline void setPairActive(const engine::Ref<engine::Object>& readout, const engine::Ref<engine::Object>& shadow,
                          bool active) {
    setActive(readout, active);
    setActive(shadow, active);
}

// HUD numbers round to the nearest whole number, halves to even.
inline float readoutValue(float value) { return std::nearbyint(value); }

template <class T>
T* componentOf(const engine::Ref<engine::Object>& object) {
    return object ? object->getComponent<T>() : nullptr;
}

// The player comes inside a wrapper object in its template: hand the children to
// the scene root and drop the wrapper.
void releaseChildrenOfParent(engine::Object& child);

}  // namespace hud
