/*
 * Gives the pool tests real templates to load without touching the game's content. The constructor
 * writes the JSON templates into the headless level's folder and points the global content root
 * there; the destructor puts the old root back. In between, loadPool builds a scene around one
 * pool, whose entries name those templates by path, and stores the pool that copy() reads, so it
 * has to run before copy().
 */
#include "tests/weapons/pool_fixture.h"

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/content_root.h"
#include "engine/core/object.h"

namespace weapons_test {
namespace {

struct TemplateFile {
    const char* path;
    const char* text;
};

// Paths are written as a pool entry's prefab field gives them, without the resources folder or the
// .json ending; the constructor adds both.
constexpr TemplateFile kTemplates[] = {
    {"Pool/OneShotAudio", R"({"objects": [{"id": "self", "name": "OneShotAudio", "components": [
        {"type": "AudioSource", "playOnAwake": false}, {"type": "TempAudioTimer", "aSource": "self"}]}]})"},
    {"Pool/Mark", R"({"objects": [{"name": "Mark", "children": [{"name": "Decal"}]}]})"},
    {"Pool/Shell", R"({"objects": [{"name": "Shell", "components": [{"type": "BoxCollider"}]}]})"},
    {"Pool/TimedMark", R"({"objects": [{"name": "Mark", "children": [
        {"name": "Decal", "components": [{"type": "FadeOutDecals"}]}]}]})"},
};

}  // namespace

// The old root is saved in the initializer list, before the body replaces it.
PoolFixture::PoolFixture() : previousContentRoot_(engine::contentRoot()) {
    std::filesystem::path root = headless.folder() / "content";
    for (const TemplateFile& t : kTemplates) {
        std::filesystem::path file = root / "resources" / (std::string(t.path) + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(file) << t.text;
    }
    engine::setContentRoot(root);
}

// The content root is shared by the whole process; left changed, it would point later tests at
// this fixture's folder.
PoolFixture::~PoolFixture() { engine::setContentRoot(previousContentRoot_); }

// Both arguments are pasted into the JSON as text. poolFields follows a comma, so it must hold at
// least one member; extraObjects gets its leading comma here, and further objects in it bring
// their own.
VeloObjectPool& PoolFixture::loadPool(std::string_view poolFields, std::string_view extraObjects) {
    std::string scene = R"({"objects": [{"name": "Pool", "position": [5, 0, 0], "rotation": [0, 90, 0],
        "components": [{"type": "VeloObjectPool", )" +
                        std::string(poolFields) + "}]}";
    if (!extraObjects.empty()) scene += "," + std::string(extraObjects);
    scene += "]}";
    std::vector<std::string> errors = headless.loadSceneJson(scene);
    // ASSERT macros need a function returning void, and this one returns a reference, so errors
    // are reported with EXPECT.
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    pool = headless.find("Pool")->getComponent<VeloObjectPool>();
    return *pool;
}

// Counts children and inactive objects as well, which is why hidden copies show up in the totals.
std::size_t PoolFixture::objectCount() const {
    std::size_t n = 0;
    for (const auto& scene : world.scenes()) n += scene->objects().size();
    return n;
}

// at() throws on a bad entry or index, so a wrong number in a test does not read past the end.
engine::Object& PoolFixture::copy(int entry, std::size_t index) const {
    return *pool->objRegistry.at(static_cast<std::size_t>(entry)).pooledObjs.at(index);
}

// Makes a clip of a chosen length, filled with one constant sample value: 0.1 s at a rate of 8000
// gives 800 samples. The second 8000 is that value, not the rate.
engine::AssetRef<engine::AudioClip> PoolFixture::clip(float seconds, std::string path) {
    const int rate = 8000;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate), 8000);
    return {std::move(path), engine::AudioClip::fromSamples(std::move(samples), 1, rate)};
}

}  // namespace weapons_test
