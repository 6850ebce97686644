/*
 * Sets up animation tests on a headless world whose folder serves as the content root, so that
 * clips and controllers written by a test load by bare file name. A test first writes its files,
 * then has rigWith or animated load them onto an object named Rig, and finally steps the world and
 * reads the pose.
 */
#include "tests/engine/animation/animation_fixture.h"

#include <fstream>

#include "engine/content/content_root.h"
#include "engine/core/asset.h"

namespace animation_test {

ENGINE_REGISTER_COMPONENT(FootstepCounter);

// The old root is saved in the initialiser list, before the body replaces it, so the destructor
// can put it back for later tests.
AnimationFixture::AnimationFixture() : previousContentRoot_(engine::contentRoot()) {
    engine::setContentRoot(world.folder());
}

AnimationFixture::~AnimationFixture() { engine::setContentRoot(previousContentRoot_); }

std::string AnimationFixture::write(std::string_view name, std::string_view text) {
    std::ofstream(world.folder() / name) << text;
    return std::string(name);
}

// The suffix is added here: "Ten" gives Ten.clip.json. One key at time 0 is enough to hold x for
// the whole length.
std::string AnimationFixture::writeHoldClip(std::string_view name, float x) {
    return write(std::string(name) + ".clip.json",
                 R"({"length": 1, "wrapMode": "loop", "curves": [{"path": "", "property": "position",
                     "keys": [{"time": 0, "value": [)" +
                     std::to_string(x) + R"(, 0, 0]}]}]})");
}

engine::Animator& AnimationFixture::rigWith(std::string_view controllerFile) {
    std::string error;
    auto controller = engine::loadAsset<engine::AnimatorController>(controllerFile, error);
    EXPECT_TRUE(controller) << error;
    auto* animator = world.create("Rig").addComponent<engine::Animator>();
    animator->setController(controller);
    return *animator;
}

engine::Animation& AnimationFixture::animated(const std::vector<std::string>& clipFiles) {
    engine::Object& rig = world.create("Rig");
    rig.addComponent<FootstepCounter>();
    auto* animation = rig.addComponent<engine::Animation>();
    // Nothing plays until the test asks for it.
    animation->setPlayAutomatically(false);
    for (const std::string& file : clipFiles) {
        std::string error;
        auto clip = engine::loadAsset<engine::AnimationClip>(file, error);
        EXPECT_TRUE(clip) << error;
        animation->addClip(clip.asset);
    }
    return *animation;
}

}  // namespace animation_test
