#pragma once
// A gameplay level as the game runs it: a headless world with input, UI and
// audio, a throw-away content folder holding small "GamePlay", "Env1", "Env2"
// and "MainMenu" scenes and two enemy templates, a weapon inventory of six
// bare slots, and a recorder for analytics.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/ui/ui_system.h"
#include "game/game_controller.h"
#include "platform/analytics/analytics.h"
#include "tests/support/headless_world.h"

namespace level_test {

class RecordingAnalytics : public platform::Analytics {
public:
    void customEvent(std::string_view name) override { events.emplace_back(name); }
    std::vector<std::string> events;
};

// Stands in for the weapon inventory: records the slots it is asked to select.

class LevelFixture : public ::testing::Test {
protected:
    LevelFixture();
    ~LevelFixture() override;

    // A fresh world (empty store, statics reset) over a fresh content folder.
    void open(std::uint64_t seed = 1);
    // Loads "GamePlay" and runs its first frame.
    void startLevel();
    // The game quits and starts again on the same preference file and content.
    void restartGame() { services_->restart(); }

    engine::World& world() { return services_->headless.world(); }
    testing_support::HeadlessWorld& headless() { return services_->headless; }
    GameController& level();
    engine::Object& object(std::string_view name);
    bool active(std::string_view name) { return object(name).activeInHierarchy(); }
    std::string text(std::string_view name);
    std::vector<engine::Object*> enemies() { return world().findAllWithTag("Enemy"); }
    bool sceneLoaded(std::string_view name) { return world().findScene(name) != nullptr; }

    // Timelines: mark() a moment, then step until `seconds` of real time have passed since it.
    void mark();
    void at(double seconds);
    // Presses and releases over an object's screen rectangle, a frame each.
    void click(std::string_view name);

    RecordingAnalytics analytics;
    engine::log::Capture log;

private:
    struct Services {
        explicit Services(std::uint64_t seed);
        void start();
        void restart();
        testing_support::HeadlessWorld headless;
        std::optional<engine::InputSystem> input;
        std::optional<engine::UiSystem> ui;
        std::optional<engine::AudioSystem> audio;
    };

    void writeContent() const;

    std::filesystem::path previousContentRoot_;
    std::unique_ptr<Services> services_;
    double mark_ = 0;
};

// Real seconds a frame of the headless world lasts; timeline checks sit this far either side of a moment.
inline constexpr double kFrame = testing_support::HeadlessWorld::kFrameSeconds;
inline constexpr double kMargin = 2 * kFrame;

}  // namespace level_test
