#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

// A control the pointer can use: it tints its target graphic by state
// (normal, highlighted under the pointer, pressed, disabled) and ignores
// presses while not interactable.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    static void describe(TypeBuilder<Selectable>& t);

    Ref<Graphic> targetGraphic;  // unset: the graphic on this object
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f};
    Color pressedColor{0.78f, 0.78f, 0.78f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // Interactable, active and enabled: whether a press does anything.
    bool isInteractable() const { return interactable_ && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return hovered_; }
    Graphic* target() const;

    void onEnable() override;
    void onDisable() override;
    void onPointerEnter(const PointerEventData& event) override;
    void onPointerExit(const PointerEventData& event) override;
    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;

protected:
    void applyTint();

private:
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine
