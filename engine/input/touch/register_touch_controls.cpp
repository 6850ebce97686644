#include "engine/input/touch/touch_button.h"
#include "engine/input/touch/touch_control.h"
#include "engine/input/touch/touch_zone.h"
#include "engine/input/touch/virtual_stick.h"

namespace engine {

// One place the app calls, so a static library never drops a registration.
void registerTouchControls() {
    registerComponent<VirtualStick>("VirtualStick");
    registerComponent<TouchButton>("TouchButton");
    registerComponent<TouchZone>("TouchZone");
}

}  // namespace engine
