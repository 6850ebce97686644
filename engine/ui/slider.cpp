/*
 * Maps a pointer position to a value and the value back to the anchors of the fill and the handle.
 * Presses and drags turn the position into a fraction of the track, and setNormalizedValue turns
 * that into a value. Code and pointer changes alike end in set, which limits the value, moves the
 * visuals and reports the change.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/object.h"

namespace engine {

namespace {
bool vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
float& axisOf(Vector2& v, bool verticalAxis) { return verticalAxis ? v.y : v.x; }

// The rectangle the pointer moves along: the handle's or the fill's container, else the slider itself.
const RectTransform* trackOf(const Slider& s, const RectTransform* handle, const RectTransform* fill) {
    // The handle's parent is preferred to the fill's; a part whose parent has no RectTransform is
    // passed over.
    for (const RectTransform* part : {handle, fill})
        if (part && part->transform().parent())
            if (auto* track = part->transform().parent()->object().getComponent<RectTransform>()) return track;
    return s.object().getComponent<RectTransform>();
}
}  // namespace

void Slider::describe(TypeBuilder<Slider>& t) {
    t.inherit<Selectable>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .operation("SetValue", &Slider::setValue);
}

void Slider::setValue(float value) { set(value, true); }
void Slider::setValueWithoutNotify(float value) { set(value, false); }

float Slider::normalizedValue() const { return mathf::inverseLerp(minValue, maxValue, value_); }
void Slider::setNormalizedValue(float normalized) { setValue(mathf::lerp(minValue, maxValue, normalized)); }

void Slider::set(float value, bool notify) {
    // The bounds are sorted first, so a minValue above maxValue still gives a valid range.
    float v = mathf::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    // An unchanged value sends no event and leaves the anchors alone, so a drag within one whole
    // number stays quiet.
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    // Comes last, so listeners find the new value and the moved visuals in place.
    if (notify) onValueChanged.invoke(Argument(value_));
}

void Slider::updateVisuals() {
    const bool vert = vertical(direction);
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The anchors of the other axis
        // are not touched.
        if (reversed(direction)) {
            axisOf(fill->anchorMin, vert) = 1 - n;
            axisOf(fill->anchorMax, vert) = 1;
        } else {
            axisOf(fill->anchorMin, vert) = 0;
            axisOf(fill->anchorMax, vert) = n;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed(direction) ? 1 - n : n;
        axisOf(handle->anchorMin, vert) = at;
        axisOf(handle->anchorMax, vert) = at;
    }
}

void Slider::followPointer(Vector2 p) {
    const RectTransform* track = trackOf(*this, handleRect.get(), fillRect.get());
    if (!track) return;
    // For a vertical track 200 pixels high with its top at y 100, a pointer at y 150 gives (100 +
    // 200 - 150) / 200 = 0.75, which TopToBottom turns into 0.25 below. A track without size
    // counts as 0 rather than dividing by zero, and a pointer beyond the ends is clamped to them.
    const UiRect r = track->screenRect();
    // Screen y grows downwards, so "bottom to top" reads from the rectangle's lower edge.
    float n = vertical(direction) ? (r.height > 0 ? (r.y + r.height - p.y) / r.height : 0)
                                  : (r.width > 0 ? (p.x - r.x) / r.width : 0);
    n = mathf::clamp01(n);
    if (reversed(direction)) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::onEnable() {
    Selectable::onEnable();
    set(value_, false);
    // Needed besides set, which returns early when the value is already in range and would leave
    // the anchors as they were.
    updateVisuals();
}

void Slider::onPointerDown(const PointerEventData& event) {
    // Runs first for the pressed state and tint; a press on a control that is not interactable
    // then leaves the value alone.
    Selectable::onPointerDown(event);
    if (isInteractable()) followPointer(event.position);
}

void Slider::onDrag(const PointerEventData& event) {
    if (isInteractable()) followPointer(event.position);
}

}  // namespace engine
