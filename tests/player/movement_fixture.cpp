/*
 * Composes one scene text around the given feet position, loads it into the headless world and
 * keeps pointers to the player's components for the helpers to read. The helpers work on those
 * pointers, so build(), or load() which calls it and then lets a second pass, has to run first.
 * Sticks and buttons go into the static engine::Input and take effect as the world is stepped.
 * Positions and speeds are read back live from the walker and the rigid body.
 */
#include "tests/player/movement_fixture.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "player/input_control.h"

namespace movement_test {
namespace {

constexpr float kDeadzone = 0.2f;
constexpr const char* kButtons[] = {"Jump", "Crouch", "Prone", "Sprint", "Fire", "Zoom", "Lean Left", "Lean Right"};

// Puts the camera at the walker's stance height at once, so the stance rules see a risen camera.
class StanceCamera : public engine::Component {
public:
    engine::Ref<FPSRigidBodyWalker> walker;
    void onLateUpdate() override {
        // The component is added before its walker is assigned, so an empty reference means there
        // is nothing to follow yet.
        if (!walker) return;
        transform().setPosition(walker->transform().position() + engine::Vector3::up() * walker->midPos);
    }
};

std::string vec(engine::Vector3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

}  // namespace

float stickFor(float moveValue) {
    if (moveValue == 0) return 0;
    return std::copysign(std::fabs(moveValue) * (1 - kDeadzone) + kDeadzone, moveValue);
}

void MovementFixture::load(engine::Vector3 feet, std::string_view walkerFields, std::string_view extraObjects) {
    build(feet, walkerFields, extraObjects);
    // Stance heights start half a second after the level loads and the first prone toggle waits out its
    // delay; the body settles meanwhile.
    seconds(1);
}

void MovementFixture::build(engine::Vector3 feet, std::string_view walkerFields, std::string_view extraObjects) {
    world.input().setBindings({});
    // Movement needs no navigation mesh, and one over the wide ground would cost more than the test.
    world.navigation().setIncludedLayers(0);
    // The capsule is 2 high, so its middle lies 1 above the feet: feet at y = 0 put the body at y
    // = 1.
    const engine::Vector3 centre = feet + engine::Vector3{0, 1, 0};
    std::string scene = R"({"objects": [
        {"id": "ground", "name": "Ground", "tag": "Dirt", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": )" +
                        vec(centre + engine::Vector3{0, 0.89f, 0}) + R"(,
         "components": [{"type": "Camera"})" +
                        cameraComponents + R"(]},
        {"id": "player", "name": "Player", "tag": "Player", "layer": 11, "position": )" +
                        vec(centre) + R"(, "components": [
            {"type": "Rigidbody", "mass": 80, "sleepThreshold": 0},
            {"type": "CapsuleCollider", "radius": 0.5, "height": 2},
            {"type": "InputControl"},
            {"type": "FPSPlayer"},
            {"type": "FPSRigidBodyWalker", "CameraObj": "camera", "_MainCamera": "camera", "clipMask": 1)";
    // The walker's entry is still open here, so the fields must bring their own leading comma. The
    // next line closes the entry, the component list and the player.
    scene += walkerFields;
    scene += "}]}";
    if (!extraObjects.empty()) scene += std::string(",") + std::string(extraObjects);
    scene += "]}";
    const auto errors = world.loadSceneJson(scene);
    ASSERT_TRUE(errors.empty()) << errors.front();
    engine::Object& playerObject = object("Player");
    walker = playerObject.getComponent<FPSRigidBodyWalker>();
    player = playerObject.getComponent<FPSPlayer>();
    body = playerObject.getComponent<engine::Rigidbody>();
    footsteps = object("Main Camera").getComponent<Footsteps>();
    ASSERT_NE(walker, nullptr);
    // Added after loading because it needs the walker pointer found just above.
    object("Main Camera").addComponent<StanceCamera>()->walker = walker;
}

void MovementFixture::hold(const char* button, bool held) { engine::Input::setVirtualButton(button, held); }

void MovementFixture::stick(float x, float y) {
    engine::Input::setVirtualAxis("Joystick Move X", stickFor(x));
    engine::Input::setVirtualAxis("Joystick Move Y", stickFor(y));
}

void MovementFixture::releaseAll() {
    stick(0, 0);
    // Only the listed buttons are let go; another one, such as "Bullet Time", keeps its state.
    for (const char* b : kButtons) hold(b, false);
}

float MovementFixture::feetHeight() const {
    const auto* capsule = walker->capsule.get();
    // The lower end of the capsule as it is now, so a change of its height or centre is followed:
    // body at 1, centre 0, height 2 gives 1 + 0 - 1 = 0.
    return walker->transform().position().y + capsule->center().y - capsule->height() * 0.5f;
}

float MovementFixture::horizontalSpeed() const {
    engine::Vector3 v = body->velocity();
    // Falling or jumping must not count: a velocity of (3, -5, 4) gives 5.
    v.y = 0;
    return v.magnitude();
}

engine::Vector3 MovementFixture::position() const { return walker->transform().position(); }

engine::Object& MovementFixture::object(std::string_view name) {
    engine::Object* o = world.find(name);
    if (!o) throw std::runtime_error("no object " + std::string(name));
    return *o;
}

}  // namespace movement_test
