/*
 * Polls the engine's input once per frame and stores the results in the component's public fields.
 * Direction buttons are read first, then the sticks, which are merged with them into moveX and
 * moveY; triggers, d-pad, wheel and the table of plain buttons follow. Reading depends on a player
 * component that is not restarting. The d-pad has no press event of its own here, so presses are
 * worked out from flags remembered between frames.
 */
#include "player/input_control.h"

#include <cmath>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "player/fps_player.h"

using engine::Input;

ENGINE_REGISTER_COMPONENT(InputControl);

namespace {

// One row of the button table: the input name, the query to make about it, and the field that
// receives the answer.
struct ButtonRead {
    std::string_view name;
    bool (*read)(std::string_view);
    bool InputControl::*field;
};

constexpr auto held = &Input::getButton;
constexpr auto pressed = &Input::getButtonDown;
constexpr auto released = &Input::getButtonUp;

// A button may have several rows, one per query, as Use does for held, pressed and released. Fire
// and Zoom have no held row because onUpdate combines those with the analog triggers; a row here
// would overwrite that result, since the table is read last.
constexpr ButtonRead kButtons[] = {
    {"Fire", pressed, &InputControl::firePress},
    {"Zoom", pressed, &InputControl::zoomPress},
    {"Reload", pressed, &InputControl::reloadPress},
    {"Fire Mode", pressed, &InputControl::fireModePress},
    {"Jump", held, &InputControl::jumpHold},
    {"Jump", pressed, &InputControl::jumpPress},
    {"Crouch", held, &InputControl::crouchHold},
    {"Prone", held, &InputControl::proneHold},
    {"Sprint", held, &InputControl::sprintHold},
    {"Lean Left", held, &InputControl::leanLeftHold},
    {"Lean Right", held, &InputControl::leanRightHold},
    {"Use", held, &InputControl::useHold},
    {"Use", pressed, &InputControl::usePress},
    {"Use", released, &InputControl::usePressUp},
    {"Toggle Camera", held, &InputControl::toggleCameraHold},
    {"Toggle Camera", pressed, &InputControl::toggleCameraDown},
    {"Throw Grenade", held, &InputControl::grenadeHold},
    {"Melee Attack", pressed, &InputControl::meleePress},
    {"Toggle Flashlight", pressed, &InputControl::flashlightPress},
    {"Holster Weapon", pressed, &InputControl::holsterPress},
    {"Drop Weapon", pressed, &InputControl::dropPress},
    {"Bullet Time", pressed, &InputControl::bulletTimePress},
    {"Toggle Deadzone Aiming", pressed, &InputControl::deadzonePress},
    {"Help", pressed, &InputControl::helpPress},
    {"Main Menu", pressed, &InputControl::menuPress},
    {"Pause", pressed, &InputControl::pausePress},
    {"Select Next Weapon", pressed, &InputControl::selectNextPress},
    {"Select Previous Weapon", pressed, &InputControl::selectPrevPress},
    {"Select Next Grenade", pressed, &InputControl::selectGrenPress},
    {"Select Weapon 1", pressed, &InputControl::selectWeap1Press},
    {"Select Weapon 2", pressed, &InputControl::selectWeap2Press},
    {"Select Weapon 3", pressed, &InputControl::selectWeap3Press},
    {"Select Weapon 4", pressed, &InputControl::selectWeap4Press},
    {"Select Weapon 5", pressed, &InputControl::selectWeap5Press},
    {"Select Weapon 6", pressed, &InputControl::selectWeap6Press},
    {"Select Weapon 7", pressed, &InputControl::selectWeap7Press},
    {"Select Weapon 8", pressed, &InputControl::selectWeap8Press},
    {"Select Weapon 9", pressed, &InputControl::selectWeap9Press},
    {"Select Weapon 0", pressed, &InputControl::selectWeap0Press},
};

// One d-pad direction's held flag, press flag and edge memory.
struct DpadDirection {
    bool InputControl::*hold;
    bool InputControl::*press;
    bool InputControl::*state;
};

constexpr DpadDirection kDpadLeft{&InputControl::xboxDpadLeftHold, &InputControl::xboxDpadLeftPress,
                                  &InputControl::xbdpLstate};
constexpr DpadDirection kDpadRight{&InputControl::xboxDpadRightHold, &InputControl::xboxDpadRightPress,
                                   &InputControl::xbdpRstate};
// Down is the negative end of the vertical axis and up the positive one, matching the argument
// order of readDpadAxis.
constexpr DpadDirection kDpadDown{&InputControl::xboxDpadDownHold, &InputControl::xboxDpadDownPress,
                                  &InputControl::xbdpDstate};
constexpr DpadDirection kDpadUp{&InputControl::xboxDpadUpHold, &InputControl::xboxDpadUpPress,
                                &InputControl::xbdpUstate};

// -1 when only the negative button is held, +1 when only the positive one, else 0.
float buttonAxis(bool negative, bool positive) {
    if (negative == positive) return 0;
    return positive ? 1.0f : -1.0f;
}

// A press is reported on the first frame a direction is entered, also when the
// pad swings straight across from the opposite one.
void readDpadAxis(InputControl& c, float value, const DpadDirection& negative, const DpadDirection& positive) {
    // Clearing the edge memory as well is what lets the next entry into this direction count as a
    // new press.
    auto release = [&c](const DpadDirection& d) {
        c.*d.hold = false;
        c.*d.press = false;
        c.*d.state = false;
    };
    auto enter = [&c](const DpadDirection& d) {
        c.*d.hold = true;
        // This must read the memory before the next line sets it, otherwise no press would ever be
        // reported. Over three held frames press is true, false, false while hold stays true.
        c.*d.press = !(c.*d.state);
        c.*d.state = true;
    };
    if (value > 0) {
        release(negative);
        enter(positive);
    } else if (value < 0) {
        release(positive);
        enter(negative);
    } else {
        release(negative);
        release(positive);
    }
}

}  // namespace

void InputControl::describe(engine::TypeBuilder<InputControl>& t) {
    t.field("deadzone", &InputControl::deadzone)
        .field("FPSPlayerComponent", &InputControl::FPSPlayerComponent)
        .executionOrder(kExecutionOrder);
}

void InputControl::onStart() { FPSPlayerComponent = object().getComponent<FPSPlayer>(); }

// Without a player component nothing is read, just as during a restart.
void InputControl::onUpdate() {
    // A restarting level must not keep a gun firing; everything else stays as it was.
    if (!FPSPlayerComponent || FPSPlayerComponent->restarting) {
        fireHold = false;
        return;
    }
    // Has to come before readSticks, which adds moveXButton and moveYButton to the stick.
    readDirectionButtons();
    readSticks();
    fireHold = Input::getAxisRaw("Xbox R Trigger") > kTriggerThreshold || Input::getButton("Fire");
    zoomHold = Input::getAxisRaw("Xbox L Trigger") > kTriggerThreshold || Input::getButton("Zoom");
    readDpadAxis(*this, Input::getAxis("Xbox Dpad X"), kDpadLeft, kDpadRight);
    readDpadAxis(*this, Input::getAxis("Xbox Dpad Y"), kDpadDown, kDpadUp);
    mouseWheel = Input::getAxis("Mouse Scroll Wheel");
    readButtons();
}

// Multiplying by the absolute value squares the input without losing its sign. At a smoothed 60
// frames per second, 0.5 gives 0.25 and -0.5 gives -0.25; at 30 the same 0.5 gives 0.5, as each
// frame covers twice the time.
float InputControl::AccelerateInput(float input) {
    return input * std::fabs(input) * engine::Time::smoothDeltaTime() * 60.0f;
}

void InputControl::readDirectionButtons() {
    leftHold = Input::getButton("Left");
    rightHold = Input::getButton("Right");
    forwardHold = Input::getButton("Forward");
    backHold = Input::getButton("Back");
    moveXButton = buttonAxis(leftHold, rightHold);
    moveYButton = buttonAxis(backHold, forwardHold);
}

void InputControl::readSticks() {
    moveInput = applyDeadzone({Input::getAxis("Joystick Move X"), Input::getAxis("Joystick Move Y")});
    lookInput = applyDeadzone(
        {AccelerateInput(Input::getAxis("Joystick Look X")), AccelerateInput(Input::getAxis("Joystick Look Y"))});
    // Buttons and stick add up, so a held button with the stick at 0.6 the same way would reach
    // 1.6 without the clamp. Pulling against each other they partly cancel: -1 and 0.6 give -0.4.
    // Each axis is limited separately, so a diagonal can still be 1 on both.
    moveX = engine::mathf::clamp(moveXButton + moveInput.x, -1.0f, 1.0f);
    moveY = engine::mathf::clamp(moveYButton + moveInput.y, -1.0f, 1.0f);
    // Mouse and stick are summed without a clamp, so a fast mouse movement is not cut short.
    lookX = Input::getAxisRaw("Mouse X") + lookInput.x;
    lookY = Input::getAxisRaw("Mouse Y") + lookInput.y;
}

// Rescales what lies outside the dead zone so the output starts at 0 on its edge
// and reaches 1 at full deflection.
engine::Vector2 InputControl::applyDeadzone(engine::Vector2 stick) const {
    // Measuring the whole stick rather than each axis keeps its direction unchanged by the dead
    // zone.
    const float length = stick.magnitude();
    // The second test avoids dividing by zero for a centred stick when the dead zone is 0, the
    // third when the dead zone is 1.
    if (length < deadzone || length <= 0 || deadzone >= 1) return engine::Vector2::zero();
    // With a dead zone of 0.2, a stick at (0.6, 0) becomes (0.5, 0), because 0.4 of the remaining
    // 0.8 is used. A stick reporting a length above 1 in a corner also comes out longer than 1.
    return stick / length * ((length - deadzone) / (1 - deadzone));
}

// Writes through the member pointers of the table, so a further plain button needs only a field
// and a row.
void InputControl::readButtons() {
    for (const ButtonRead& b : kButtons) this->*b.field = b.read(b.name);
}
