/*
 * Holds an on/off state, shows it by fading the checkmark, and keeps it in step with an optional
 * group. Clicks and code both go through set, which asks the group's rule first and then switches
 * the other members off. Membership follows enabling: a toggle joins its group in onEnable and
 * leaves it in onDisable, keeping its state.
 */
#include "engine/ui/toggle.h"

#include "engine/core/object.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::describe(TypeBuilder<Toggle>& t) {
    t.inherit<Selectable>()
        .field("isOn", &Toggle::isOn_)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group_)
        .field("onValueChanged", &Toggle::onValueChanged)
        .operation("SetIsOn", &Toggle::setIsOn);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->remove(*this);
    group_ = group;
    // A disabled toggle just remembers the group; onEnable joins it later.
    if (group && isActiveAndEnabled()) {
        group->add(*this);
        if (isOn_) group->switchOthersOff(*this, true);
    }
}

void Toggle::set(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle on in a group that cannot be empty stays on.
    if (grouped && !on && isOn_ && !g->allowSwitchOff && g->activeToggles().size() == 1) return;
    if (on == isOn_) return;
    // Set before the others are switched off: the group then counts two toggles on, so the
    // previous one is not held back by the rule above as the last.
    isOn_ = on;
    showCheckmark();
    if (grouped && on) g->switchOthersOff(*this, notify);
    // Sent after the others have changed, so their off events come before this on event.
    if (notify) onValueChanged.invoke(Argument(isOn_));
}

void Toggle::showCheckmark() {
    if (Graphic* g = graphic.get()) g->setFade(isOn_ ? 1.0f : 0.0f);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    if (ToggleGroup* g = group_.get()) {
        // Joins before switching the others off, so that this toggle already counts as one that is
        // on.
        g->add(*this);
        if (isOn_) g->switchOthersOff(*this, false);
    }
    showCheckmark();
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (ToggleGroup* g = group_.get()) g->remove(*this);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace engine
