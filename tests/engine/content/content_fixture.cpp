#include "tests/engine/content/content_fixture.h"

#include <cstdlib>
#include <fstream>

#include "engine/content/content_root.h"
#include "engine/log/log.h"
#include "tests/engine/content/test_components.h"

namespace content_test {

ContentFixture::ContentFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fps-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    contentRoot = folder / "content";
    std::filesystem::create_directories(contentRoot / "scenes");
    std::filesystem::create_directories(folder / "assets");
    engine::setContentRoot(contentRoot);
    engine::log::setConsoleEnabled(false);
    world = std::make_unique<engine::World>(engine::WorldOptions{folder / "prefs.json", 1});
    scenes = std::make_unique<engine::SceneManager>(*world);
    hookJournal().clear();
}

ContentFixture::~ContentFixture() {
    scenes.reset();
    world.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void ContentFixture::write(const std::filesystem::path& relative, std::string_view text) const {
    std::filesystem::path file = (contentRoot / relative).lexically_normal();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void ContentFixture::frames(int count) {
    for (int i = 0; i < count; ++i) world->frame(1.0 / 60);
}

std::size_t ContentFixture::objectCount() const {
    std::size_t n = 0;
    for (const auto& scene : world->scenes()) n += scene->objects().size();
    return n;
}

}  // namespace content_test
