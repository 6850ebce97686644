#pragma once
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr EnumEntry entries[] = {
        {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
};

// A value between min and max set by pressing or dragging along the slider.
// The fill rectangle's anchors stretch to the value and the handle's follow
// it; onValueChanged receives the new value as a float.
class Slider : public Selectable, public DragHandler {
public:
    static void describe(TypeBuilder<Slider>& t);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event onValueChanged;

    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    void onEnable() override;
    void onPointerDown(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    bool usesDragThreshold() const override { return false; }

private:
    void set(float value, bool notify);
    void followPointer(Vector2 screenPosition);
    void updateVisuals();

    float value_ = 0;
};

}  // namespace engine
