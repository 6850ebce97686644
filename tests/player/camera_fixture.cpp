/*
 * Writes a scene as text from the options, loads it into a headless world, runs one frame and then
 * keeps pointers to the components the tests drive. The player and the head are separate root
 * objects, tied together by ids, and the main camera is a child of the head. A scene that fails to
 * load throws its first error, so no test runs on half a rig.
 */
#include "tests/player/camera_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/time.h"
#include "engine/input/input_system.h"

namespace camera_test {

CameraRig::CameraRig(const RigOptions& o, const std::function<void()>& beforeLoad) {
    // Cleared before beforeLoad runs, so bindings set there survive into the load.
    world.input().setBindings({});
    if (beforeLoad) beforeLoad();
    // Both variants leave the components array open; the scene text below adds the shared
    // components and closes it. The live capsule, 2 high and centred at y = 1, has its foot at 0.
    const std::string body = o.liveWalker ? R"("position": [0, 1, 0], "components": [
            {"type": "Rigidbody", "mass": 80, "sleepThreshold": 0}, {"type": "CapsuleCollider", "radius": 0.5, "height": 2},)"
                                          : R"("components": [)";
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, right under the capsule.
    const std::string ground = o.liveWalker ? R"({"name": "Ground", "tag": "Dirt", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},)"
                                            : "";
    // The field options are pasted straight after a value, so a non-empty one must begin with a
    // comma. The extra objects must not, since their comma is added here.
    std::string scene = R"({"objects": [)" + ground + R"(
        {"id": "player", "name": "Player", "tag": "Player", "layer": 11, )" +
                        body + R"(
            {"type": "InputControl"},)" + std::string(o.withAim ? R"({"type": "Ironsights"},)" : "") + R"(
            {"type": "FPSPlayer", "_MainCamera": "camera")" + o.playerFields + R"(},
            {"type": "FPSRigidBodyWalker", "enabled": )" +
                        (o.liveWalker ? "true" : "false") + R"(, "mainObj": "player", "CameraObj": "head",
             "_MainCamera": "camera", "clipMask": 1)" +
                        o.walkerFields + R"(}]},
        {"id": "head", "name": "Head", "components": [{"type": "SmoothMouseLook")" +
                        o.lookFields + R"(}], "children": [
            {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "components": [
                {"type": "Camera"}, {"type": "CamAndWeapAnims"},
                {"type": "CameraControl", "playerObj": "player")" +
                        o.cameraFields + R"(},
                {"type": "Animator", "controller": "animation/Camera.controller.json"}]}]})" +
                        (o.extraObjects.empty() ? "" : "," + o.extraObjects) + "]}";
    const auto errors = world.loadSceneJson(scene);
    if (!errors.empty()) throw std::runtime_error(errors.front());
    frame();

    engine::Object* playerObject = world.find("Player");
    engine::Object* headObject = world.find("Head");
    engine::Object* cameraObject = world.find("Main Camera");
    player = playerObject->getComponent<FPSPlayer>();
    walker = playerObject->getComponent<FPSRigidBodyWalker>();
    // Null when the options leave the sights out, so tests check it or ask for aiming.
    aim = playerObject->getComponent<Ironsights>();
    look = headObject->getComponent<SmoothMouseLook>();
    camera = cameraObject->getComponent<CameraControl>();
    anims = cameraObject->getComponent<CamAndWeapAnims>();
    animator = cameraObject->getComponent<engine::Animator>();
    playerTransform = &playerObject->transform();
    head = &headObject->transform();
    view = &cameraObject->transform();
}

float CameraRig::now() const { return engine::Time::time(); }

}  // namespace camera_test
