#include "tests/npc/soldier_fixture.h"

#include <fstream>

#include "engine/content/content_root.h"
#include "engine/content/template_store.h"
#include "engine/core/world.h"

namespace npc_test {
namespace {



void writeFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Searches depth first, parent before children, and keeps the first match. The caller must pass
// found as null; once it is set, the remaining calls return at once.
void findNamed(engine::Object& o, std::string_view name, engine::Object*& found) {
    if (found) return;
    if (o.name() == name) {
        found = &o;
        return;
    }
    for (engine::Transform* child : o.transform().children()) findNamed(child->object(), name, found);
}

}  // namespace

std::string SoldierFixture::storyLevel(std::string_view playerChildren) {
    std::string level = R"({"objects": [
  {"name": "Level", "components": [{"type": "GameController", "EnemyPrefab": ["Test/Reinforcement"],
      "KillCountEnemyText": "kills", "HeadShotPng": "badge", "NumberofEnemys": [2]}]},
  {"id": "badge", "name": "HeadShot Badge", "active": false},
  {"name": "Spawner", "tag": "enemyspawner", "position": [40, 0, 40]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "kills", "name": "Kill Count", "components": [{"type": "Text", "text": "0"}]}]},
  {"name": "Pool", "components": [
    {"type": "VeloObjectPool", "objRegistry": [{"prefab": "Test/OneShotAudio", "poolSize": 8}]}]},
  {"name": "Ground", "components": [{"type": "BoxCollider", "size": [200, 1, 200], "center": [0, -0.5, 0]}]},
  {"name": "Player", "tag": "Player", "layer": 11, "position": [0, 1, -10], "components": [
    {"type": "FPSPlayer"}, {"type": "FPSRigidBodyWalker"}, {"type": "Rigidbody", "isKinematic": true},
    {"type": "CapsuleCollider", "height": 2, "radius": 0.4}])";
    level += playerChildren.empty() ? "" : ", \"children\": [" + std::string(playerChildren) + "]";
    return level + "}\n]}";
}

SoldierFixture::SoldierFixture(Navigation withNavigation) : SoldierFixture(storyLevel(), {}, withNavigation) {}

SoldierFixture::SoldierFixture(std::string_view level, const std::function<void()>& beforeLoad,
                               Navigation withNavigation)
    : previousContentRoot_(engine::contentRoot()) {
    if (withNavigation == Navigation::On) {
        navigation.emplace(world);
        navigation->setCacheEnabled(false);
    }
    const std::filesystem::path source = engine::contentRoot();
    const std::filesystem::path root = headless.folder() / "content";
    std::filesystem::create_directories(root / "resources");
    std::filesystem::copy(source / "resources/Soldiers", root / "resources/Soldiers");
    std::filesystem::copy(source / "materials", root / "materials");
    std::filesystem::copy(source / "animation", root / "animation");
    writeFile(root / "scenes/Env1.json", R"({"objects": []})");
    writeFile(root / "scenes/Env2.json", R"({"objects": []})");
    writeFile(root / "resources/Test/Reinforcement.json", R"({"objects": [{"name": "Reinforcement"}]})");
    writeFile(root / "resources/Test/OneShotAudio.json",
              R"({"objects": [{"id": "self", "name": "OneShotAudio", "components": [
                  {"type": "AudioSource", "playOnAwake": false}, {"type": "TempAudioTimer", "aSource": "self"}]}]})");
    engine::setContentRoot(root);

    if (beforeLoad) beforeLoad();
    std::vector<std::string> errors = headless.loadSceneJson(level);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    player = headless.find("Player");
    fpsPlayer = player->getComponent<FPSPlayer>();
    headless.step();
}

// Without this the next fixture would take this test's folder for the real content and copy from
// it.
SoldierFixture::~SoldierFixture() { engine::setContentRoot(previousContentRoot_); }

engine::Object& SoldierFixture::spawnSoldier(std::string_view templatePath, engine::Vector3 position) {
    std::vector<std::string> errors;
    engine::TemplateRef source = engine::loadTemplate(templatePath, errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    engine::Object* soldier = engine::spawn(source, position, engine::Quaternion::identity());
    if (!soldier) throw std::runtime_error("no soldier from " + std::string(templatePath));
    // The fixture stands in for the level that sent the soldier in.
    if (AI* brain = soldier->getComponent<AI>()) brain->countsTowardQuota = true;
    headless.step();
    return *soldier;
}

float SoldierFixture::bulletTimeHeld() {
    if (!fpsPlayer->bulletTimeActive) return 0;
    const double start = world.clock().time;
    for (int frame = 0; frame < 1000 && fpsPlayer->bulletTimeActive; ++frame) headless.step();
    return static_cast<float>(world.clock().time - start);
}

// Throws for an unknown name, so a misspelt part ends the test with a clear message and not with a
// null access.
engine::Object& SoldierFixture::part(engine::Object& soldier, std::string_view name) {
    engine::Object* found = nullptr;
    findNamed(soldier, name, found);
    if (!found) throw std::runtime_error("no part " + std::string(name));
    return *found;
}

// Objects already marked for destruction are left out, so a destroyed one counts as gone before it
// is really deleted. Inactive objects are included, which is how tests find the hidden badge. The
// scenes keep ownership of what is returned.
std::vector<engine::Object*> SoldierFixture::named(std::string_view name) const {
    std::vector<engine::Object*> out;
    for (const auto& scene : world.scenes())
        for (const auto& o : scene->objects())
            if (o->name() == name && !o->destroyPending()) out.push_back(o.get());
    return out;
}

}  // namespace npc_test
