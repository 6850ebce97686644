/*
 * Gives each test its own content folder on disk and points the engine's content root at it, then
 * puts the earlier root back when the test ends.
 */
#include "tests/engine/content/content_fixture.h"

#include <fstream>

#include "engine/content/content_root.h"
#include "tests/engine/content/test_components.h"

namespace content_test {

// The old root is read in the initialiser list, before the body replaces it.
ContentFixture::ContentFixture() : previousContentRoot_(engine::contentRoot()) {
    std::filesystem::create_directories(contentRoot / "scenes");
    std::filesystem::create_directories(folder / "assets");
    engine::setContentRoot(contentRoot);
    hookJournal().clear();
}

ContentFixture::~ContentFixture() { engine::setContentRoot(previousContentRoot_); }

void ContentFixture::write(const std::filesystem::path& relative, std::string_view text) const {
    // Normalising turns "content/../assets/a.txt" into "assets/a.txt", so parent folders are made
    // on the real path.
    std::filesystem::path file = (contentRoot / relative).lexically_normal();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void ContentFixture::frames(int count) { headless.step(count); }

std::size_t ContentFixture::objectCount() const {
    std::size_t n = 0;
    for (const auto& scene : world->scenes()) n += scene->objects().size();
    return n;
}

}  // namespace content_test
