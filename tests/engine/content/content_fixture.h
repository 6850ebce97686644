#pragma once
// A world over a throw-away content folder: content/ for scenes and templates,
// assets/ beside it, a scene manager, a quiet console and an empty hook journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/content/scene_manager.h"
#include "engine/core/world.h"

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

    std::filesystem::path folder;
    std::filesystem::path contentRoot;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::SceneManager> scenes;
};

}  // namespace content_test
