#pragma once
// The headless world the behaviour tests run in: a fresh world with a temporary
// preference file, a fixed seed, a fixed 1/60 s frame and every process-wide
// value put back to where the process started.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/scene_manager.h"
#include "engine/core/world.h"

namespace testing_support {

class HeadlessWorld {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // The game's tests set it (their main does): a name called that no game or engine class
    // handles then fails the test that called it.
    static inline bool failOnUnhandledNames = false;

    explicit HeadlessWorld(std::uint64_t seed = 1);
    HeadlessWorld(const HeadlessWorld&) = delete;
    ~HeadlessWorld();

    engine::World& world() { return *world_; }
    const std::filesystem::path& prefsFile() const { return prefsFile_; }
    const std::filesystem::path& folder() const { return folder_; }

    void step(int frames = 1);
    // Frames until at least `seconds` of unscaled time have passed.
    void advance(double seconds);

    engine::SceneManager& scenes() { return *scenes_; }
    // Builds scene text into a new active scene at once; the errors, empty on success.
    std::vector<std::string> loadSceneJson(std::string_view json, const std::string& name = "Test");
    // A scene of content/scenes by name, applied at the end of one frame as in the game.
    bool loadScene(const std::string& name);

    engine::Object* find(std::string_view name) const { return world_->find(name); }
    engine::Object& create(std::string_view name) { return world_->createObject(std::string(name)); }

    // A name whose handler comes with a class not written yet: its report does not fail the test.
    void allowUnhandledName(std::string name) { allowedUnhandled_.push_back(std::move(name)); }

    // Ends this world and starts another on the same preference file, as a restart of the game would.
    void restart();

private:
    std::uint64_t seed_;
    std::vector<std::string> allowedUnhandled_;
    std::filesystem::path folder_;
    std::filesystem::path prefsFile_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::SceneManager> scenes_;
};

}  // namespace testing_support
