#pragma once
// The headless world over a throw-away content folder: content/ for scenes and
// templates, assets/ beside it, and an empty hook journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/content/scene_manager.h"
#include "engine/core/world.h"
#include "tests/support/headless_world.h"

namespace content_test {

class ContentFixture : public ::testing::Test {
protected:
    ContentFixture();
    ~ContentFixture() override;

    // `relative` is under content/ (e.g. "scenes/A.json") or, starting with "../assets/", under assets/.
    void write(const std::filesystem::path& relative, std::string_view text) const;
    void frames(int count);
    // Objects of every scene, the kept-across-loads one included.
    std::size_t objectCount() const;
    engine::Object* find(std::string_view path) const { return world->find(path); }

    testing_support::HeadlessWorld headless;
    std::filesystem::path folder = headless.folder();
    std::filesystem::path contentRoot = folder / "content";
    engine::World* world = &headless.world();
    engine::SceneManager* scenes = &headless.scenes();

private:
    std::filesystem::path previousContentRoot_;
};

}  // namespace content_test
