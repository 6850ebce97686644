#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "tests/support/headless_world.h"

namespace animation_test {

// Records the footsteps a clip's events send.
class FootstepCounter : public engine::Component {
public:
    static void describe(engine::TypeBuilder<FootstepCounter>& t) {
        t.operation("Footstep", &FootstepCounter::Footstep);
    }
    void Footstep(int foot) { feet.push_back(foot); }
    std::vector<int> feet;
};

// A headless world with a folder for clip and controller files, which is the content root meanwhile.
class AnimationFixture : public ::testing::Test {
protected:
    AnimationFixture();
    ~AnimationFixture() override;

    // Writes the file into the test's folder and gives its asset path.
    std::string write(std::string_view name, std::string_view text);
    // A clip holding the local position at x for a second.
    std::string writeHoldClip(std::string_view name, float x);
    engine::Animator& rigWith(std::string_view controllerFile);
    engine::Animation& animated(const std::vector<std::string>& clipFiles);
    float x(std::string_view object = "Rig") const { return world.find(object)->transform().localPosition().x; }

    testing_support::HeadlessWorld world;

private:
    std::filesystem::path previousContentRoot_;
};

}  // namespace animation_test
