#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_system.h"

namespace engine {

// One place, called by the UI system: any program that makes one links this file, and then
// the types are registered from start-up on, before any scene loads.
void registerUiComponents() {
    registerComponent<Canvas>("Canvas");
    registerComponent<RectTransform>("RectTransform");
    registerComponent<Image>("Image");
    registerComponent<Text>("Text");
    registerComponent<Button>("Button");
    registerComponent<Slider>("Slider");
    registerComponent<Toggle>("Toggle");
    registerComponent<ToggleGroup>("ToggleGroup");
}

namespace {
[[maybe_unused]] const bool registeredAtStartUp = (registerUiComponents(), true);
}

}  // namespace engine
