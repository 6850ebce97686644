// Names called by name that no class of the game or the engine handles: the engine logs each
// once, the content check lists those content names, and test stand-ins never count.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/clip_event_check.h"
#include "engine/content/content_check.h"
#include "engine/core/handled_names.h"
#include "engine/core/object.h"
#include "game/game_controller.h"
#include "state/messages.h"
#include "tests/support/game_world.h"

namespace {

// A stand-in whose operation no game class has.
class ListenerStandIn : public engine::Component {
public:
    // Registering the operation is what lets a message reach this class by name. The name exists
    // on no game class, so a report of it shows that test handlers are left out of the count.
    static void describe(engine::TypeBuilder<ListenerStandIn>& t) {
        t.operation("OnlyAStandInHearsThis", &ListenerStandIn::OnlyAStandInHearsThis);
    }
    void OnlyAStandInHearsThis() { ++heard; }
    int heard = 0;
};
ENGINE_REGISTER_COMPONENT(ListenerStandIn);

// Keeps the order in which the reports come, and the tests compare whole lists, so both a
// duplicate and a changed order fail.
std::vector<std::string> reportedNames() {
    std::vector<std::string> names;
    for (const auto& report : engine::takeUnhandledNameReports()) names.push_back(report.name);
    return names;
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    // An output stream does not create folders, so the parents come first; folders that already
    // exist are fine.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a check reads the file.
    std::ofstream(file) << text;
}

class UnhandledNames : public ::testing::Test {
protected:
    // The members initialise in declaration order: the level needs the world and the controller
    // needs the level, so these three lines cannot be reordered.
    testing_support::GameWorld w;
    engine::Object& level = w.create("Level");
    GameController& controller = *level.addComponent<GameController>();
};

TEST_F(UnhandledNames, AMisspeltNameIsReportedOnceInEveryFormAndARealOneNever) {
    level.sendMessage(message::Die);
    level.sendMessageUpwards(message::PickUpItem, &level);
    // PlayerSpwan is the spelling that is handled here, so it must raise no report; the usual
    // spelling is one of the unknown names further down.
    controller.invoke("PlayerSpwan", 10);
    EXPECT_EQ(reportedNames(), std::vector<std::string>{});

    level.sendMessage("Dye");
    level.sendMessage("Dye");
    controller.call("OnPuase");
    // The world is never stepped in this test, so the name is checked when the delayed call is
    // requested, not when its delay of 10 runs out.
    controller.invoke("PlayerSpawn", 10);
    controller.startRoutine(engine::Name("CompleteLevl"));
    // Dye was sent twice but is listed once, and the names stand in the order of their first use.
    EXPECT_EQ(reportedNames(), (std::vector<std::string>{"Dye", "OnPuase", "PlayerSpawn", "CompleteLevl"}));
}

TEST_F(UnhandledNames, AHandlerOnlyATestRegistersDoesNotCount) {
    auto* standIn = level.addComponent<ListenerStandIn>();
    level.sendMessage("OnlyAStandInHearsThis");
    EXPECT_EQ(standIn->heard, 1) << "the stand-in still receives it";
    EXPECT_EQ(reportedNames(), std::vector<std::string>{"OnlyAStandInHearsThis"});
}

TEST_F(UnhandledNames, TheContentCheckListsBindingsAndClipEventsThatNameNoOperation) {
    // Writes a small content tree with one button binding and one clip event, and returns its
    // root. The folder is named after the call, so the good and the bad tree stay apart. Each raw
    // string stops just after a JSON opening quote, and the next one starts with the closing
    // quote.
    const auto writeContent = [&](const std::string& call, const std::string& event) {
        const std::filesystem::path root = w.folder() / ("content-" + call);
        writeFile(root / "scenes/Menu.json", R"({"objects": [{"id": "level", "name": "Level"},
            {"name": "Pause", "components": [{"type": "Button", "onClick": [
              {"target": "level", "component": "GameController", "call": ")" + call + R"("}]}]}]})");
        writeFile(root / "animation/Walk.clip.json", R"({"wrapMode": "loop", "length": 1, "curves": [],
            "events": [{"time": 0.5, "call": ")" + event + R"("}]})");
        return root;
    };
    const std::filesystem::path good = writeContent("OnPause", "FootstepSfx");
    EXPECT_EQ(engine::checkAllContent(good), std::vector<std::string>{});
    EXPECT_EQ(engine::checkClipEvents(good), std::vector<std::string>{});

    const std::filesystem::path bad = writeContent("OnPuase", "FootstepSfxx");
    // This tree has a wrong binding and a wrong clip event, yet a single entry is expected: clip
    // events are left to checkClipEvents.
    const std::vector<std::string> bindings = engine::checkAllContent(bad);
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_NE(bindings[0].find("OnPuase"), std::string::npos) << bindings[0];
    const std::vector<std::string> events = engine::checkClipEvents(bad);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("Walk.clip.json: event 'FootstepSfxx'"), std::string::npos) << events[0];
    EXPECT_EQ(reportedNames(), std::vector<std::string>{}) << "checking content calls nothing";
}

}  // namespace
