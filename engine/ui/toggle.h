#pragma once
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

// An on/off control. Its checkmark graphic shows while on; onValueChanged
// receives the new state as a bool, also when code sets it (unless told not to).
class Toggle : public Selectable, public PointerClickHandler {
public:
    static void describe(TypeBuilder<Toggle>& t);

    Ref<Graphic> graphic;  // the checkmark
    Event onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    ToggleGroup* group() const;
    void setGroup(ToggleGroup* group);

    void onEnable() override;
    void onDisable() override;
    void onPointerClick(const PointerEventData& event) override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showCheckmark();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
