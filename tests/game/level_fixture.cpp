/*
 * Builds a playable level for the tests: scene text goes into a temporary content folder, a
 * headless world with input, UI and audio runs over it, and look-ups and clicks go through that
 * live world. The folder belongs to the world, so open() replaces the services first and writes
 * the content second. Preferences for a test go in between open() and startLevel(), as set-up
 * reads them when the level starts. A restart keeps the same headless object and rebuilds the
 * three systems around it, while mark() and at() share one stored moment from which timelines are
 * measured.
 */
#include "tests/game/level_fixture.h"

#include <fstream>
#include <stdexcept>

#include "engine/content/content_root.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace level_test {
namespace {

// Odd levels play in "Env1", even ones in "Env2"; level 3's total of 1 and the
// two entries past the first ten are there for the tests that need them.
constexpr const char* kGamePlay = R"({"objects": [
  {"id": "level", "name": "Level", "components": [{"type": "GameController",
    "EnvSp": ["env1", "env2"], "PausePannel": "pause", "CompletePannel": "complete", "FailedPannel": "failed",
    "MissionCompletenotifcation": "banner", "LoadingScreen": "loading", "dialogPanel": "dialog",
    "HeadShotPng": "headshot", "AutofireSprite": "autofire", "EnemykillCount": 7, "TotalEnemyText": "total",
    "KillCountEnemyText": "kills", "Player_Obj": "player", "SurvivL": "survival", "_PlayerWeapons": "weapons",
    "LoadingFill": "fill", "Reward": [100, 200, 300, 400, 500, 600], "RewardsText": "reward",
    "NotifcationText": "notice", "FBXPlayer": "body", "EnemyPrefab": ["Enemies/Rifleman", "Enemies/Gunner"],
    "NumberofEnemys": [4, 6, 1, 8, 3, 5, 7, 9, 2, 10, 99, 98]}]},
  {"id": "env1", "name": "Env Root 1", "active": false},
  {"id": "env2", "name": "Env Root 2", "active": false},
  {"id": "player", "name": "Player", "children": [
    {"id": "body", "name": "Player Body"},
    {"id": "weapons", "name": "Weapons", "components": [{"type": "PlayerWeapons",
        "weaponOrder": ["slot0", "slot1", "slot2", "slot3", "slot4", "slot5"]}], "children": [
      {"id": "slot0", "name": "Slot 0", "components": [{"type": "WeaponBehavior", "unarmed": true},
        {"type": "AudioSource"}, {"type": "AudioSource"}, {"type": "AudioSource"}]},
      {"id": "slot1", "name": "Slot 1", "components": [{"type": "WeaponBehavior"},
        {"type": "AudioSource"}, {"type": "AudioSource"}, {"type": "AudioSource"}]},
      {"id": "slot2", "name": "Slot 2", "components": [{"type": "WeaponBehavior"},
        {"type": "AudioSource"}, {"type": "AudioSource"}, {"type": "AudioSource"}]},
      {"id": "slot3", "name": "Slot 3", "components": [{"type": "WeaponBehavior"},
        {"type": "AudioSource"}, {"type": "AudioSource"}, {"type": "AudioSource"}]},
      {"id": "slot4", "name": "Slot 4", "components": [{"type": "WeaponBehavior"},
        {"type": "AudioSource"}, {"type": "AudioSource"}, {"type": "AudioSource"}]},
      {"id": "slot5", "name": "Slot 5", "components": [{"type": "WeaponBehavior"},
        {"type": "AudioSource"}, {"type": "AudioSource"}, {"type": "AudioSource"}]}]}]},
  {"name": "Spawn A", "tag": "PlayerSpawner", "position": [10, 0, 5], "rotation": [0, 90, 0]},
  {"name": "Spawn B", "tag": "PlayerSpawner", "position": [-10, 0, 5], "rotation": [0, -90, 0]},
  {"name": "Enemy Spawn 1", "tag": "enemyspawner", "position": [20, 0, 20], "rotation": [0, 180, 0]},
  {"name": "Enemy Spawn 2", "tag": "enemyspawner", "position": [-20, 0, 20], "rotation": [0, 150, 0]},
  {"name": "Enemy Spawn 3", "tag": "enemyspawner", "position": [0, 0, 40], "rotation": [0, 120, 0]},
  {"id": "survival", "name": "Survival", "active": false, "rotation": [0, 45, 0], "components": [
    {"type": "MyWaveManager", "EnemyPrefab": ["Enemies/Rifleman", "Enemies/Gunner", "Enemies/Sniper"],
     "TotalEnemyText": "waveTotal", "KillCountEnemyText": "waveKills"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Enemy Counter", "active": false, "children": [
      {"id": "total", "name": "Total Enemy Text", "components": [{"type": "Text"}]}]},
    {"id": "kills", "name": "Kill Count Text", "components": [{"type": "Text", "text": "untouched"}]},
    {"name": "Wave Counter", "active": false, "children": [
      {"id": "waveTotal", "name": "Wave Total Text", "components": [{"type": "Text"}]}]},
    {"id": "waveKills", "name": "Wave Kills Text", "components": [{"type": "Text"}]},
    {"id": "pause", "name": "Pause Panel", "active": false, "children": [
      {"name": "Resume Button", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [240, 90]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "level", "component": "GameController", "call": "OnResume"}]}]}]},
    {"id": "complete", "name": "Complete Panel", "active": false, "children": [
      {"id": "reward", "name": "Reward Text", "components": [{"type": "Text", "text": "-"}]}]},
    {"id": "failed", "name": "Failed Panel", "active": false},
    {"id": "banner", "name": "Mission Complete", "active": false},
    {"id": "loading", "name": "Loading Screen", "active": false, "children": [
      {"id": "fill", "name": "Loading Fill", "components": [{"type": "Image", "fillAmount": 0}]}]},
    {"id": "dialog", "name": "Dialog Panel", "active": false, "children": [
      {"name": "Dialog Frame", "children": [{"name": "Dialog Text", "components": [{"type": "Text"}]}]}]},
    {"id": "headshot", "name": "Head Shot", "active": false},
    {"id": "autofire", "name": "Auto Fire Sprite", "active": false},
    {"id": "notice", "name": "Notification Text", "components": [{"type": "Text"}]}
  ]}
]})";

// Parent folders are made first because std::ofstream does not create them. Binary mode keeps the
// line ends as they are in the literals, and the temporary stream closes before the function
// returns.
void writeFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The name is pasted into the JSON without escaping, so it must hold no quotes or backslashes. The
// "Enemy" tag is what the fixture's enemies() searches for.
std::string enemyTemplate(std::string_view name) {
    return R"({"objects": [{"name": ")" + std::string(name) + R"(", "tag": "Enemy"}]})";
}

}  // namespace

LevelFixture::Services::Services(std::uint64_t seed) : headless(seed) { start(); }

// Each system is built in place over the current world. Both restart() and the members' own
// destruction release them in the reverse order: audio, UI, input, and the world after them.
void LevelFixture::Services::start() {
    input.emplace(headless.world());
    ui.emplace(headless.world());
    audio.emplace(headless.world(), engine::AudioOptions{.loopback = true});
}

// The systems were built on the world, so they go before it restarts. start() asks for the world
// again afterwards, so the new systems attach to the one the restart leaves in place.
void LevelFixture::Services::restart() {
    audio.reset();
    ui.reset();
    input.reset();
    headless.restart();
    start();
}

// The recorder is a member, already constructed when its address is handed over, and it is
// installed before open() creates the first world.
LevelFixture::LevelFixture() : previousContentRoot_(engine::contentRoot()) {
    platform::setAnalytics(&analytics);
    open();
}

// The services go first, while the recorder and the content root are still in place for whatever
// runs during their teardown. The analytics pointer must be cleared here, because the recorder is
// destroyed right after this body and the platform would keep a dangling address.
LevelFixture::~LevelFixture() {
    services_.reset();
    engine::setContentRoot(previousContentRoot_);
    platform::setAnalytics(nullptr);
}

void LevelFixture::open(std::uint64_t seed) {
    // Without this reset, make_unique would construct the new world while the old one was still
    // alive, since assignment frees the old object last.
    services_.reset();
    services_ = std::make_unique<Services>(seed);
    writeContent();
    // Clearing comes last, so nothing recorded while the old services closed or the new ones
    // opened counts towards the test.
    analytics.events.clear();
    log.clear();
}

void LevelFixture::writeContent() const {
    const std::filesystem::path root = services_->headless.folder() / "content";
    writeFile(root / "scenes/GamePlay.json", kGamePlay);
    writeFile(root / "scenes/Env1.json", R"({"objects": [{"name": "Env One Ground"}]})");
    writeFile(root / "scenes/Env2.json", R"({"objects": [{"name": "Env Two Ground"}]})");
    writeFile(root / "scenes/MainMenu.json", R"({"objects": [{"name": "Menu Root"}]})");
    // The file names must match the scene's EnemyPrefab entries: "Enemies/Rifleman" there is
    // resources/Enemies/Rifleman.json here.
    for (const char* name : {"Rifleman", "Gunner", "Sniper"})
        writeFile(root / "resources/Enemies" / (std::string(name) + ".json"), enemyTemplate(name));
    std::filesystem::create_directories(services_->headless.folder() / "assets");
    engine::setContentRoot(root);
}

// ASSERT_TRUE returns from this helper only. A failed load skips the step and records a fatal
// failure, but the calling test goes on to its next line.
void LevelFixture::startLevel() {
    ASSERT_TRUE(headless().loadScene("GamePlay"));
    headless().step();
}

// It returns a reference, so a missing controller is reported by throwing, where an ASSERT could
// not be used. Call it once a level has started.
GameController& LevelFixture::level() {
    GameController* controller = GameController::Instance_.get().get();
    if (!controller) throw std::runtime_error("no level controller");
    return *controller;
}

// Every loaded scene is searched, so objects from an additively loaded environment are found as
// well. Objects waiting to be destroyed are passed over, and with duplicate names the first match
// wins.
engine::Object& LevelFixture::object(std::string_view name) {
    for (const auto& scene : world().scenes())
        for (const auto& o : scene->objects())
            if (o->name() == name && !o->destroyPending()) return *o;
    throw std::runtime_error("no object " + std::string(name));
}

std::string LevelFixture::text(std::string_view name) { return object(name).getComponent<engine::Text>()->text; }

void LevelFixture::mark() { mark_ = world().clock().unscaledTime; }

// Unscaled time is used, so a timeline does not depend on the game's time scale. The tiny
// allowance absorbs rounding in the summed frame times, which could otherwise cost an extra frame.
// Times count from mark(), not from the previous call: at(1) then at(3) steps about two more
// seconds, and a moment already past steps nothing.
void LevelFixture::at(double seconds) {
    while (world().clock().unscaledTime < mark_ + seconds - 1e-9) headless().step();
}

// The centre is worked out once, before the press, so the release lands on the same point even if
// the press moves or hides the object. The object needs a RectTransform.
void LevelFixture::click(std::string_view name) {
    engine::Vector2 centre = object(name).getComponent<engine::RectTransform>()->screenRect().center();
    engine::Input::injectPointer(0, centre, engine::PointerPhase::Began);
    headless().step();
    engine::Input::injectPointer(0, centre, engine::PointerPhase::Ended);
    headless().step();
}

}  // namespace level_test
