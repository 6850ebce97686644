// The advertising controller is one object for the whole run: the first one
// created lives on across scene loads, and every later one removes itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/ads_controller.h"
#include "engine/content/content_root.h"
#include "engine/core/world.h"
#include "tests/support/headless_world.h"

namespace {

// The controller sits on a child object rather than a root, so the tests can see what happens to
// the branch above it.
constexpr const char* kMenuWithAds = R"({"objects": [
  {"name": "Menu Root"},
  {"name": "Ads Holder", "children": [{"name": "Menu Ads", "components": [{"type": "AdsController"}]}]}]})";

class Ads : public ::testing::Test {
protected:
    // The content root outlives a single test, so the old one is noted before it is pointed at a
    // scene folder written for this test.
    Ads() : previousRoot_(engine::contentRoot()) {
        const std::filesystem::path root = headless.folder() / "content";
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "scenes/MainMenu.json") << kMenuWithAds;
        engine::setContentRoot(root);
    }
    ~Ads() override { engine::setContentRoot(previousRoot_); }

    testing_support::HeadlessWorld headless;

private:
    std::filesystem::path previousRoot_;
};

TEST_F(Ads, TheFirstControllerLivesOnAcrossLoadsAndLaterOnesRemoveThemselves) {
    engine::World& world = headless.world();
    AdsController* first = world.createObject("Startup Ads").addComponent<AdsController>();
    EXPECT_EQ(AdsController::Instance.get().get(), first);
    // Being in the persistent scene is what keeps the object through the loads below.
    EXPECT_EQ(&first->object().scene(), &world.persistentScene());

    // Two rounds show that the first controller also survives a second load, and that duplicates
    // do not pile up.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(headless.loadScene("MainMenu"));
        // Gives the menu's own controller a frame to be gone before the count.
        headless.step();
        EXPECT_EQ(AdsController::Instance.get().get(), first);
        EXPECT_EQ(world.findAll<AdsController>(true).size(), 1u);
        // Proves that the menu really was loaded and that the duplicate left the rest of it alone.
        EXPECT_NE(world.find("Menu Root"), nullptr);
    }
    first->CompleteAds();  // nothing to show yet; it returns at once
}

TEST_F(Ads, AControllerCreatedInAChildObjectKeepsItsWholeBranch) {
    ASSERT_TRUE(headless.loadScene("MainMenu"));
    AdsController* live = AdsController::Instance.get().get();
    ASSERT_NE(live, nullptr);
    // The root moved along with its child: it is "Ads Holder" that must be in the persistent
    // scene.
    EXPECT_EQ(&headless.find("Ads Holder")->scene(), &headless.world().persistentScene());
    ASSERT_TRUE(headless.loadScene("MainMenu"));
    headless.step();
    EXPECT_EQ(AdsController::Instance.get().get(), live);
    EXPECT_EQ(headless.world().findAll<AdsController>(true).size(), 1u);
}

}  // namespace
