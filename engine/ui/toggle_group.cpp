/*
 * Keeps the list of toggles that exclude each other and switches off the rest when one goes on.
 * The toggles add and remove themselves and decide when to call switchOthersOff.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::describe(TypeBuilder<ToggleGroup>& t) { t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (Toggle* toggle = t.get(); toggle && toggle->isOn()) on.push_back(toggle);
    return on;
}

void ToggleGroup::add(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&toggle)) == toggles_.end())
        toggles_.push_back(&toggle);
}

void ToggleGroup::remove(Toggle& toggle) {
    // References whose toggle is gone are dropped along the way.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::switchOthersOff(const Toggle& on, bool notify) {
    // Loops over a copy, because a listener run by set may add or remove toggles and invalidate
    // the iteration.
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* other = t.get(); other && other != &on && other->isOn()) other->set(false, notify);
}

}  // namespace engine
