#pragma once
#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace engine {

// What every on-screen control shares: the finger that pressed it owns it
// until that finger lifts (others pressing it are ignored), and the control
// stays hidden and lets go until the layout is wanted (a phone, or a desktop whose
// screen was touched) and while a gamepad is in use, coming back on the next touch.
class TouchControl : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    bool owned() const { return owner_ >= 0; }
    int ownerPointer() const { return owner_; }
    bool hidden() const { return hidden_; }

    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    bool usesDragThreshold() const override { return false; }
    void onUpdate() override;
    void onDisable() override;

protected:
    virtual void pressed(const PointerEventData& event) = 0;
    virtual void dragged(const PointerEventData& event) = 0;
    // The owner lifted, the control was hidden or switched off: its names go back to rest.
    virtual void released() = 0;

private:
    void release();
    void setHidden(bool hidden);

    int owner_ = -1;
    bool hidden_ = false;
};

// Makes the touch controls loadable from content.
void registerTouchControls();

}  // namespace engine
