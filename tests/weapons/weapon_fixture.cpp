/*
 * Builds the scene that the weapon tests play in and drives it through virtual buttons and
 * simulated time. load() has to come first: it writes the scene as JSON text, loads it and fills
 * the component pointers that the tests and the other helpers rely on. From then on select()
 * switches guns through the inventory's own routine, while hold() and tap() press buttons that
 * take effect as frames are stepped. Lookups by name throw when nothing matches, so a misspelt
 * name ends the test at once.
 */
#include "tests/weapons/weapon_fixture.h"

#include <stdexcept>

#include "engine/input/input.h"

namespace weapons_test {

void WeaponFixture::load(std::string_view extraObjects) {
    // With no bindings left, input comes from the virtual buttons that the tests set.
    world.input().setBindings({});
    world.navigation().setIncludedLayers(0);
    std::string slots;
    std::string order;
    for (std::size_t i = 0; i < std::size(kSlots); ++i) {
        // The position in kSlots makes the id, the place in the weapon order and the number that
        // select() takes, so the three agree. Index 3 gives "slot3", named "Carbon", from the
        // template "Weapons/Carbon".
        const std::string id = "slot" + std::to_string(i);
        slots += std::string(i ? ",\n" : "") + R"({"id": ")" + id + R"(", "name": ")" + kSlots[i] +
                 R"(", "template": "Weapons/)" + kSlots[i] + R"(", "active": false})";
        order += std::string(i ? ", " : "") + "\"" + id + "\"";
    }
    // Some slot numbers are written out in this text: firstWeapon 3 is the Carbon, and slot14 and
    // slot15 are the two grenades. Reordering kSlots means changing them too. The ground's top
    // lies at height 0, so the player's 2 m capsule, centred at 1, stands on it.
    std::string scene = R"({"objects": [
        {"name": "Ground", "tag": "Dirt", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
        {"name": "Pool", "components": [{"type": "VeloObjectPool", "objRegistry": [
            {"prefab": "Effects/OneShotAudio", "poolSize": 8},
            {"prefab": "Effects/Marks/MarkDirt", "poolSize": 2}, {"prefab": "Effects/Marks/MarkMetal", "poolSize": 2},
            {"prefab": "Effects/Marks/MarkWood", "poolSize": 2}, {"prefab": "Effects/Marks/MarkStone", "poolSize": 2},
            {"prefab": "Effects/Marks/MarkGlass", "poolSize": 2}, {"prefab": "Effects/Marks/GougeDirt", "poolSize": 2},
            {"prefab": "Effects/Marks/GougeMetal", "poolSize": 2}, {"prefab": "Effects/Marks/GougeWood", "poolSize": 2},
            {"prefab": "Effects/RifleShell", "poolSize": 8, "ignorePlayerCollision": true},
            {"prefab": "Effects/PistolShell", "poolSize": 8, "ignorePlayerCollision": true},
            {"prefab": "Effects/ShotgunShell", "poolSize": 4, "ignorePlayerCollision": true},
            {"prefab": "Effects/Arrow", "poolSize": 4, "ignorePlayerCollision": true},
            {"prefab": "Effects/FragGrenade", "poolSize": 3, "ignorePlayerCollision": true},
            {"prefab": "Effects/DemolitionCharge", "poolSize": 2, "ignorePlayerCollision": true}]}]},
        {"id": "player", "name": "Player", "tag": "Player", "layer": 11, "position": [0, 1, 0], "components": [
            {"type": "Rigidbody", "mass": 80, "sleepThreshold": 0},
            {"type": "CapsuleCollider", "radius": 0.5, "height": 2},
            {"type": "InputControl"}, {"type": "Ironsights"}, {"type": "FPSPlayer"},
            {"type": "FPSRigidBodyWalker", "CameraObj": "camera", "_MainCamera": "camera", "clipMask": 1}]},
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1.9, 0],
         "components": [{"type": "Camera"}, {"type": "AudioListener"}], "children": [
            {"id": "weapons", "name": "Weapons", "components": [
                {"type": "PlayerWeapons", "firstWeapon": 3, "weaponOrder": [)" + order + R"(],
                 "grenadeOrder": ["slot14", "slot15"]},
                {"type": "AudioSource", "playOnAwake": false}, {"type": "AudioSource", "playOnAwake": false}],
             "children": [)" + slots + R"(]}]})";
    // The comma is added here, so the caller passes one or more complete JSON objects, separated
    // by commas but with none at either end.
    if (!extraObjects.empty()) scene += std::string(",") + std::string(extraObjects);
    scene += "]}";
    const auto errors = world.loadSceneJson(scene);
    // A failure returns from load() alone and leaves the pointers below null. Called from SetUp(),
    // it also keeps the test body from running.
    ASSERT_TRUE(errors.empty()) << errors.front();
    engine::Object& p = object("Player");
    player = p.getComponent<FPSPlayer>();
    walker = p.getComponent<FPSRigidBodyWalker>();
    sights = p.getComponent<Ironsights>();
    inventory = object("Weapons").getComponent<PlayerWeapons>();
    seconds(2.5);
}

int WeaponFixture::slotOf(std::string_view gun) const {
    for (std::size_t i = 0; i < std::size(kSlots); ++i)
        if (gun == kSlots[i]) return static_cast<int>(i);
    throw std::runtime_error("no slot for " + std::string(gun));
}

WeaponBehavior& WeaponFixture::select(int slot) {
    inventory->startRoutine(inventory->SelectWeapon(slot, false, false));
    seconds(1.5);  // the switch, then the ready time
    WeaponBehavior* w = inventory->CurrentWeaponBehaviorComponent.get();
    // Both the component and the slot number are checked, so a refused or unfinished switch throws
    // here and does not hand the test the wrong gun.
    if (!w || inventory->currentWeapon != slot) throw std::runtime_error("slot " + std::to_string(slot) + " not selected");
    return *w;
}

// The button keeps this state over the following frames until it is set again, so a test must let
// go of what it holds.
void WeaponFixture::hold(const char* button, bool held) { engine::Input::setVirtualButton(button, held); }

void WeaponFixture::tap(const char* button) {
    hold(button, true);
    frames(1);
    hold(button, false);
    frames(1);
}

engine::Object& WeaponFixture::object(std::string_view name) {
    engine::Object* o = world.find(name);
    if (!o) throw std::runtime_error("no object " + std::string(name));
    return *o;
}

}  // namespace weapons_test
