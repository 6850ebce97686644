#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// Runs its onClick bindings when released over itself after a press on itself.
class Button : public Selectable, public PointerClickHandler {
public:
    static void describe(TypeBuilder<Button>& t);

    Event onClick;

    void onPointerClick(const PointerEventData& event) override;
};

}  // namespace engine
