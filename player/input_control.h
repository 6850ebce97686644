#pragma once
// The one place the player's controls are read. Once per frame, ahead of every
// other game component, the named buttons and axes of the touch controls (and a
// gamepad or mouse under the same names) become plain fields that the player and
// weapon components read.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

class FPSPlayer;

class InputControl : public engine::Component {
public:
    static constexpr int kExecutionOrder = -1000;
    // Triggers are analog: anything up to this much pull counts as released.
    static constexpr float kTriggerThreshold = 0.1f;

    static void describe(engine::TypeBuilder<InputControl>& t);
    void onStart() override;
    void onUpdate() override;

    // The look stick's response: quadratic with the sign kept, scaled by the
    // frame time so a held stick turns as fast at any frame rate as at 60.
    static float AccelerateInput(float input);

    // Radial, for both sticks; the movement, aiming and character components use it too.
    float deadzone = 0.2f;
    engine::Ref<FPSPlayer> FPSPlayerComponent;

    bool fireHold = false;
    bool firePress = false;
    bool reloadPress = false;
    bool fireModePress = false;
    bool zoomHold = false;
    bool zoomPress = false;
    bool jumpHold = false;
    bool jumpPress = false;
    bool crouchHold = false;
    bool proneHold = false;
    bool sprintHold = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    bool useHold = false;
    bool usePress = false;
    bool usePressUp = false;
    bool toggleCameraHold = false;
    bool toggleCameraDown = false;
    bool grenadeHold = false;
    bool meleePress = false;
    bool flashlightPress = false;
    bool holsterPress = false;
    bool dropPress = false;
    bool bulletTimePress = false;
    bool deadzonePress = false;
    bool helpPress = false;
    bool menuPress = false;
    bool pausePress = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;
    bool selectGrenPress = false;
    bool selectWeap1Press = false;
    bool selectWeap2Press = false;
    bool selectWeap3Press = false;
    bool selectWeap4Press = false;
    bool selectWeap5Press = false;
    bool selectWeap6Press = false;
    bool selectWeap7Press = false;
    bool selectWeap8Press = false;
    bool selectWeap9Press = false;
    bool selectWeap0Press = false;
    float mouseWheel = 0;

    bool leftHold = false;
    bool rightHold = false;
    bool forwardHold = false;
    bool backHold = false;
    float moveXButton = 0;  // -1, 0 or 1
    float moveYButton = 0;
    engine::Vector2 moveInput;
    engine::Vector2 lookInput;
    float moveX = 0;  // -1 ... 1
    float moveY = 0;
    float lookX = 0;  // degrees of turn this frame, before sensitivity
    float lookY = 0;

    bool xboxDpadLeftHold = false;
    bool xboxDpadRightHold = false;
    bool xboxDpadUpHold = false;
    bool xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false;  // the direction was newly entered this frame
    bool xboxDpadRightPress = false;
    bool xboxDpadUpPress = false;
    bool xboxDpadDownPress = false;
    bool xbdpLstate = false;  // the direction was already held last frame
    bool xbdpRstate = false;
    bool xbdpUstate = false;
    bool xbdpDstate = false;

private:
    void readDirectionButtons();
    void readSticks();
    void readButtons();
    engine::Vector2 applyDeadzone(engine::Vector2 stick) const;
};
