/*
 * Forwards game code's selection and pointer questions to whichever UI system is current; without
 * one, the queries answer null or false and a selection is dropped.
 */
#include "engine/ui/event_system.h"

#include "engine/ui/ui_system.h"

namespace engine {

Object* EventSystem::currentSelectedObject() {
    UiSystem* ui = UiSystem::current();
    return ui ? ui->selectedObject() : nullptr;
}

void EventSystem::setSelectedGameObject(Object* object) {
    if (UiSystem* ui = UiSystem::current()) ui->setSelectedObject(object);
}

bool EventSystem::isPointerOverGameObject(int pointerId) {
    UiSystem* ui = UiSystem::current();
    return ui && ui->isPointerOverUi(pointerId);
}

}  // namespace engine
