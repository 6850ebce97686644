// The gameplay scene as the game plays it, over every service: it loads cleanly, brings the environment of the
// level with its navigation mesh, places the player and the first soldiers at the environment's spawn points,
// wins when every soldier is dead, fails when the player dies, pauses from its button and runs survival waves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/touch/touch_button.h"
#include "engine/input/touch/touch_control.h"
#include "engine/input/touch/touch_zone.h"
#include "engine/input/touch/virtual_stick.h"
#include "engine/log/log.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/game_controller.h"
#include "game/main_menu_controller.h"
#include "game/my_wave_manager.h"
#include "npc/ai.h"
#include "npc/character_damage.h"
#include "npc/location_damage.h"
#include "player/cam_and_weap_anims.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "state/layers.h"
#include "state/pref_store.h"
#include "tests/support/game_world.h"
#include "weapons/ammo_pickup.h"
#include "weapons/arrow_object.h"
#include "weapons/explosive_object.h"
#include "weapons/player_weapons.h"
#include "weapons/shell_ejection.h"
#include "weapons/third_person_weapons.h"
#include "weapons/velo_object_pool.h"
#include "weapons/weapon_behavior.h"
#include "weapons/weapon_pivot.h"

namespace {

using engine::Vector3;

// Shared ground for the tests below. Each test gets its own fixture, sets any preference or mode
// first, then calls startLevel, which loads the scene, keeps a copy of the log and proves that the
// two singletons exist. After that a test looks objects up by name, feeds input or damage in,
// moves time on with step or advance, and reads the result back from components, HUD texts and
// preferences.
class GamePlayScene : public ::testing::Test {
protected:
    // Loads the level and runs until the environment scene has come in and the first soldiers have started.
    void startLevel() {
        // An ASSERT in a helper returns from the helper alone, so callers wrap this in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well. Whatever chooses the level, the gun or
        // the mode has to be written before this load.
        ASSERT_TRUE(w.loadScene("GamePlay"));
        w.step(3);
        // Copied now, so that messages logged later in a test don't count as load messages.
        loadErrors = log.lines(engine::log::Level::Error);
        loadWarnings = log.lines(engine::log::Level::Warning);
        // level() and player() dereference these without a check of their own, so both are proved
        // here once.
        ASSERT_NE(GameController::Instance_.get().get(), nullptr);
        ASSERT_NE(FPSPlayer::Instance_.get().get(), nullptr);
    }

    // Valid after startLevel has passed; before that the instance may be null.
    GameController& level() { return *GameController::Instance_.get(); }
    FPSPlayer& player() { return *FPSPlayer::Instance_.get(); }

    // Searches the objects of every loaded scene, inactive ones included, which is what lets
    // active() answer false for a panel that is switched off. With duplicate names the first match
    // wins. Objects waiting to be destroyed are passed over, since they are still in the list for
    // a while.
    engine::Object& object(std::string_view name) {
        for (const auto& scene : w.world().scenes())
            for (const auto& o : scene->objects())
                if (o->name() == name && !o->destroyPending()) return *o;
        // A missing name is recorded as a failure that doesn't stop the test. The new object keeps
        // the returned reference valid, but it lacks the component a caller expects, so a
        // getComponent on it that is dereferenced unchecked would be a null access.
        ADD_FAILURE() << "no object " << name;
        return w.create("missing");
    }
    // Asks about the whole chain of parents: an object that is switched on under a hidden panel
    // counts as inactive.
    bool active(std::string_view name) { return object(name).activeInHierarchy(); }
    std::string text(std::string_view name) {
        // An object without a Text gives a readable marker in the failed comparison instead of a
        // null access.
        const engine::Text* t = object(name).getComponent<engine::Text>();
        return t ? t->text : "(no text)";
    }

    // The living soldiers the player fights (a friendly one stands by in the first environment).
    std::vector<CharacterDamage*> livingSoldiers() {
        // Three conditions: hit points left, an AI attached, and a faction other than 1, the
        // friendly one. The vector is a snapshot, so a caller can kill soldiers while it walks the
        // list.
        std::vector<CharacterDamage*> out;
        for (CharacterDamage* c : w.world().findAll<CharacterDamage>())
            if (c->hitPoints > 0 && c->AIComponent && c->AIComponent->factionNum != 1) out.push_back(c);
        return out;
    }

    // The limit itself is excluded: at the default tolerance a distance of exactly 0.01 is not
    // near.
    static bool near(const Vector3& a, const Vector3& b, float tolerance = 0.01f) {
        return Vector3::distance(a, b) < tolerance;
    }
    // True if one point of the list is near enough. An empty list gives false and null references
    // are skipped, so missing spawn points make the check fail rather than pass.
    static bool atOneOf(const Vector3& p, const std::vector<engine::Ref<engine::Object>>& points,
                        float tolerance = 0.01f) {
        return std::any_of(points.begin(), points.end(),
                           [&](const auto& s) { return s && near(p, s->transform().position(), tolerance); });
    }
    // A soldier's agent stands it on the navigation mesh, a cell above or beside the spawn point.
    static bool soldierAtOneOf(const Vector3& p, const std::vector<engine::Ref<engine::Object>>& points) {
        return atOneOf(p, points, 0.5f);
    }

    // Presses and lifts a finger over an element, a frame each, as the level's buttons are used.
    void tap(std::string_view name) {
        // The element needs a RectTransform, as the result is used unchecked. Press and lift go in
        // on separate frames, both at the centre measured before the press, so an element that
        // moves or hides on the press doesn't shift the lift. It works with the game paused too,
        // as the Resume Button is tapped at time scale 0.
        const engine::Vector2 centre = object(name).getComponent<engine::RectTransform>()->screenRect().center();
        engine::Input::injectPointer(0, centre, engine::PointerPhase::Began);
        w.step();
        engine::Input::injectPointer(0, centre, engine::PointerPhase::Ended);
        w.step();
    }

    // Declared before the log capture, so the world is built first and is still there when the
    // capture is destroyed.
    testing_support::GameWorld w;
    engine::log::Capture log;
    std::vector<std::string> loadErrors;
    std::vector<std::string> loadWarnings;
};

TEST_F(GamePlayScene, LevelOneStartsInTheFirstEnvironmentWithTheFirstBatchAtItsSpawnPoints) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    EXPECT_EQ(loadErrors, std::vector<std::string>{});
    EXPECT_EQ(loadWarnings, std::vector<std::string>{});
    ASSERT_NE(w.world().findScene("Env1"), nullptr);
    EXPECT_EQ(w.world().findScene("Env2"), nullptr);
    EXPECT_TRUE(w.navigation().hasMesh());

    GameController& gc = level();
    // Only the first environment's points count: the second's stay switched off.
    ASSERT_EQ(gc.PlayerSpawner.size(), 3u);
    ASSERT_EQ(gc.EnemySpawner.size(), 6u);
    // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
    // test: "Env1 A" gives 0, while "Env2 A" gives npos and fails.
    for (const auto& s : gc.EnemySpawner) EXPECT_EQ(s->name().rfind("Env1 ", 0), 0u) << s->name();
    // This counts the whole level and not the soldiers standing now: 4 in total, of which the 2
    // found below are the first batch. The later batches bring the rest.
    EXPECT_EQ(GameController::enemiesActive, 4);
    EXPECT_EQ(text("Total Enemy Text"), "/4");
    EXPECT_TRUE(active("Enemy Counter"));

    const std::vector<CharacterDamage*> soldiers = livingSoldiers();
    ASSERT_EQ(soldiers.size(), 2u);
    for (CharacterDamage* s : soldiers)
        EXPECT_TRUE(soldierAtOneOf(s->transform().position(), gc.EnemySpawner)) << s->object().name();

    // Placed at a spawn and still standing on the environment's ground a while later.
    const Vector3 start = player().transform().position();
    // The tight default tolerance applies here, because the player stands on the point itself,
    // unlike a soldier, whom the navigation mesh may shift.
    EXPECT_TRUE(atOneOf(start, gc.PlayerSpawner)) << "player at " << start.x << ", " << start.y << ", " << start.z;
    w.advance(2.0);
    // Only the height is compared. The absolute value catches a fall through the ground as well as
    // a push upwards out of it.
    EXPECT_LT(std::fabs(player().transform().position().y - start.y), 0.1f) << "the player fell or was pushed";

    // The view and the HUD the player sees.
    ASSERT_NE(engine::Camera::main(), nullptr);
    // Taken relative to the player, so the checks hold at whichever of the three spawn points was
    // used.
    const Vector3 eye = engine::Camera::main()->transform().position() - player().transform().position();
    EXPECT_LT(std::fabs(eye.x) + std::fabs(eye.z), 0.05f) << "the view stays over the player";
    EXPECT_GT(eye.y, 0.5f) << "the view sits at head height";
    EXPECT_TRUE(active("HUD Canvas"));
    EXPECT_EQ(text("Health Text"), "100");
    EXPECT_FALSE(object("Crosshair").getComponent<engine::Image>()->sprite.empty());
}

TEST_F(GamePlayScene, SoldiersHoldThePlayersCapsuleAndACloseHeadShotKillStartsBulletTime) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    std::vector<CharacterDamage*> soldiers = livingSoldiers();
    // Both [0] and [1] are used below: one soldier for the chest, the other for the head.
    ASSERT_GE(soldiers.size(), 2u);
    const engine::CapsuleCollider* capsule = player().object().getComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // Compares addresses: each soldier must hold this very component, not an equal one from
    // another object.
    for (CharacterDamage* soldier : soldiers) EXPECT_EQ(soldier->AIComponent->playerCapsule(), capsule);

    // Hits from 5 m in front of the part: a kill through the chest has no slow-motion chance in the
    // soldier templates, a kill through the head always has.
    const auto killThrough = [&](CharacterDamage& soldier, std::string_view partName) {
        // Looks the part up by name among the soldier's children and hits the first match. If none
        // matches, the loop ends and the failure below it is recorded, so a renamed part can't
        // pass unnoticed.
        for (LocationDamage* part : soldier.object().getComponentsInChildren<LocationDamage>(true))
            if (part->object().name() == partName) {
                const Vector3 at = part->transform().position();
                // The damage is far beyond a soldier's health, so one hit kills. The direction is
                // +z and the origin lies 5 back along it: a part at z = 12 is hit from z = 7,
                // which keeps direction and origin consistent and the range short.
                part->ApplyDamage(1000, {0, 0, 1}, at - Vector3{0, 0, 5}, &player().transform(), true, false);
                return;
            }
        ADD_FAILURE() << "no part " << partName;
    };
    // The chest has to come first. After the head shot the flag would already be set, and the
    // check for false would say nothing about the chest.
    killThrough(*soldiers[0], "Chest");
    EXPECT_FALSE(player().bulletTimeActive);
    killThrough(*soldiers[1], "Head");
    EXPECT_TRUE(player().bulletTimeActive);
    w.advance(0.5);
    EXPECT_LT(engine::Time::timeScale(), 0.5f) << "the player slows the game while it lasts";
    // With the half second above this makes 3.5 seconds since the head shot, by when the effect
    // must have ended by itself.
    w.advance(3);
    EXPECT_FALSE(player().bulletTimeActive);
}

TEST_F(GamePlayScene, TheGunChosenInTheMenuIsInHandWhenTheLevelStarts) {
    const char* guns[] = {"Carbon",      "SMG",         "AssaultRifle", "BattleRifle",   "MachineGun",
                          "PumpShotgun", "SniperRifle", "Revolver",     "MachinePistol", "MarksmanRifle"};
    // The index in the array is the id the menu stores, so the order of the names matters. The
    // level is loaded again for each gun within the same world.
    for (int gunId = 0; gunId < static_cast<int>(std::size(guns)); ++gunId) {
        SCOPED_TRACE(guns[gunId]);
        // Written before the load, because the level picks the gun while it starts.
        pref::write(pref::GunID, gunId);
        ASSERT_NO_FATAL_FAILURE(startLevel());
        // Looked up anew on each pass, since the reload replaces the objects of the previous one.
        const PlayerWeapons& weapons = *object("Weapons").getComponent<PlayerWeapons>();
        // The ids count from 0, but the guns sit behind other weapons in the slots, so slot = id +
        // kFirstGunSlot. Id 0 is the first gun slot itself.
        EXPECT_EQ(weapons.currentWeapon, gunId + GameController::kFirstGunSlot);
        ASSERT_NE(weapons.CurrentWeaponBehaviorComponent.get(), nullptr);
        EXPECT_EQ(weapons.CurrentWeaponBehaviorComponent->object().name(), guns[gunId]);
        EXPECT_TRUE(weapons.CurrentWeaponBehaviorComponent->object().activeInHierarchy());
        // Built from the gun's own numbers, so it holds for any magazine size: 30 loaded and 90 in
        // reserve must read "30 / 90".
        EXPECT_EQ(text("Ammo Text"), std::to_string(weapons.CurrentWeaponBehaviorComponent->bulletsLeft) + " / " +
                                         std::to_string(weapons.CurrentWeaponBehaviorComponent->ammo));
    }
}

// Guns and arms draw in the weapon camera over a cleared depth, so they never sink into a wall
// the player stands against; a weapon part the world camera also drew would.
TEST_F(GamePlayScene, EveryWeaponPartDrawsInTheWeaponCameraAlone) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    w.advance(0.5);
    const engine::Camera* world = engine::Camera::main();
    const engine::Camera* weapon = object("Weapon Camera").getComponent<engine::Camera>();
    ASSERT_NE(weapon, nullptr);
    // The greater depth puts the weapon camera after the world camera, and clearing depth alone
    // keeps the world's picture beneath the gun.
    EXPECT_GT(weapon->depth(), world->depth());
    EXPECT_EQ(weapon->clearFlags(), engine::CameraClear::DepthOnly);
    // The two angles must stay 20 degrees apart: a world view of 60 goes with a weapon view of 40.
    EXPECT_NEAR(weapon->fieldOfView(), world->fieldOfView() - 20, 0.01f) << "the sights drive both cameras";

    int parts = 0;
    // The true argument takes in inactive children as well, so the weapons that are not in hand
    // are checked too.
    for (engine::MeshRenderer* r : object("Weapons").getComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Object& part = r->object();
        SCOPED_TRACE(part.transform().parent()->object().name() + "/" + part.name());
        EXPECT_TRUE(weapon->seesLayer(part.layer()));
        // Both checks are needed: a layer that both cameras see would pass the first one and still
        // be drawn in the world.
        EXPECT_FALSE(world->seesLayer(part.layer()));
        ++parts;
    }
    // Without a lower bound the loop would also pass if it found no renderers at all.
    EXPECT_GT(parts, 16) << "every slot's model, its arms and muzzle flashes";
}

// Weapons name the level pool's entries by position; a reordered pool would hand a gun the wrong copies.
TEST_F(GamePlayScene, EveryPoolEntryAWeaponNamesHoldsWhatItSpawns) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    VeloObjectPool* pool = VeloObjectPool::instance.get().get();
    ASSERT_NE(pool, nullptr);
    int named = 0;
    for (WeaponBehavior* weapon : object("Weapons").getComponentsInChildren<WeaponBehavior>(true)) {
        SCOPED_TRACE(weapon->object().name());
        // An index of 0 stands for no entry here, so a weapon without shells is passed over and
        // not counted.
        if (weapon->shellRBPoolIndex > 0) {
            engine::Object* shell = pool->SpawnPooledObj(weapon->shellRBPoolIndex, {}, engine::Quaternion::identity());
            ASSERT_NE(shell, nullptr);
            EXPECT_NE(shell->getComponentInChildren<ShellEjection>(true), nullptr);
            ++named;
        }
        if (weapon->projectilePoolIndex > 0) {
            // The copy is really taken from the pool, so this checks what the index delivers and
            // not just that it is in range.
            engine::Object* thrown = pool->SpawnPooledObj(weapon->projectilePoolIndex, {}, engine::Quaternion::identity());
            ASSERT_NE(thrown, nullptr);
            // An arrow picked up again, or a spent grenade, goes back to the entry it came from.
            const AmmoPickup* arrow = thrown->getComponent<ArrowObject>() ? thrown->getComponent<AmmoPickup>() : nullptr;
            const ExplosiveObject* blast = thrown->getComponent<ExplosiveObject>();
            // One of the two must exist, as the next line reads blast whenever arrow is null.
            ASSERT_TRUE(arrow || blast);
            // The spawned object carries its own pool index, and that has to equal the one the
            // weapon used. If the weapon names entry 7, the object must say 7 as well.
            EXPECT_EQ(arrow ? arrow->objectPoolIndex : blast->objectPoolIndex, weapon->projectilePoolIndex);
            ++named;
        }
    }
    // Weapons whose index is 0 are skipped silently above, so this floor is what notices indices
    // that have been lost.
    EXPECT_GE(named, 14) << "the guns' shells, the bow's arrows and both grenades";
}

TEST_F(GamePlayScene, TouchControlsWriteTheNamesThePlayerReadsAndSitWhereThumbsReach) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    std::vector<std::string> buttons;
    for (engine::TouchButton* b : w.world().findAll<engine::TouchButton>()) {
        buttons.push_back(b->button);
        // In pixels of a 1280 by 720 screen, the bounds used below. 56 pixels at 160 per inch are
        // 0.35 inch, or 8.9 mm.
        const engine::UiRect r = b->object().getComponent<engine::RectTransform>()->screenRect();
        // At least about 9 mm on a 160 dpi reference screen, and wholly on the screen.
        EXPECT_GE(std::min(r.width, r.height), 56.0f) << b->button;
        EXPECT_GE(r.x, 0.0f) << b->button;
        EXPECT_GE(r.y, 0.0f) << b->button;
        EXPECT_LE(r.x + r.width, 1280.0f) << b->button;
        EXPECT_LE(r.y + r.height, 720.0f) << b->button;
    }
    // Sorted so that the order in which the world returns the buttons doesn't matter. Whole lists
    // are compared, so a missing, an extra or a doubled button fails, and a new name must be
    // entered in its sorted place.
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"Crouch", "Drop Weapon", "Fire", "Fire Mode", "Jump", "Lean Left",
                                                 "Lean Right", "Melee Attack", "Prone", "Reload", "Select Next Weapon",
                                                 "Select Previous Weapon", "Sprint", "Throw Grenade", "Toggle Camera",
                                                 "Use", "Zoom"}));

    const auto sticks = w.world().findAll<engine::VirtualStick>();
    ASSERT_EQ(sticks.size(), 1u);
    const engine::UiRect stick = sticks[0]->object().getComponent<engine::RectTransform>()->screenRect();
    // 640 and 360 are the middle of the screen, so the stick's centre lies in the lower left
    // quarter.
    EXPECT_LT(stick.center().x, 640.0f);
    EXPECT_GT(stick.center().y, 360.0f) << "screen y grows downwards: the stick sits low";
    const auto zones = w.world().findAll<engine::TouchZone>();
    ASSERT_EQ(zones.size(), 1u);
    // The middle is at 640, and one pixel of slack is left for rounding. The look area therefore
    // begins in the right half, clear of the stick's centre.
    EXPECT_GE(zones[0]->object().getComponent<engine::RectTransform>()->screenRect().x, 639.0f);

    // A finger on the fire button holds "Fire" rather than turning the view.
    const engine::Vector2 fire = object("Fire Button").getComponent<engine::RectTransform>()->screenRect().center();
    // The same finger number must be used for the press and the lift, or the button would stay
    // held.
    engine::Input::injectPointer(3, fire, engine::PointerPhase::Began);
    w.step(2);
    EXPECT_TRUE(engine::Input::getButton("Fire"));
    engine::Input::injectPointer(3, fire, engine::PointerPhase::Ended);
    w.step(2);
    EXPECT_FALSE(engine::Input::getButton("Fire"));
}

// The camera's controller and the weapon pivot's: a jump plays the camera's and the pivot's jump and
// landing, which tip the holder; a reload of the starting gun plays its camera reload and tilts the gun.
TEST_F(GamePlayScene, AJumpAndAReloadPlayTheCamerasAndThePivotsAnimations) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    w.advance(2.5);
    engine::Animator& camera = *object("Main Camera").getComponent<engine::Animator>();
    engine::Animator& pivot = *object("Weapon Pivot").getComponent<engine::Animator>();
    const WeaponPivot& weaponPivot = *object("Weapon Pivot").getComponent<WeaponPivot>();
    // Held for one frame and let go: a single press, not a jump key kept down.
    engine::Input::setVirtualButton("Jump", true);
    w.step(1);
    engine::Input::setVirtualButton("Jump", false);
    bool cameraJumped = false, cameraLanded = false, pivotJumped = false, pivotLanded = false;
    float tip = 0;
    // Jump and landing are passing states that are never current at the same moment, so each frame
    // is sampled and the flags remember what was seen. The largest tilt is kept the same way,
    // whatever its sign.
    for (int i = 0; i < 120; ++i) {
        w.step(1);
        cameraJumped |= camera.currentState().isName("CamJump");
        cameraLanded |= camera.currentState().isName("CamLand");
        pivotJumped |= pivot.currentState().isName("WeaponJump");
        pivotLanded |= pivot.currentState().isName("WeaponLand");
        tip = std::max(tip, std::fabs(weaponPivot.animOffsetTarg.x));
    }
    EXPECT_TRUE(cameraJumped && cameraLanded);
    EXPECT_TRUE(pivotJumped && pivotLanded);
    EXPECT_GT(tip, 1) << "the holder tips by six degrees a unit";

    WeaponBehavior& gun = *object("Weapons").getComponent<PlayerWeapons>()->CurrentWeaponBehaviorComponent;
    const CamAndWeapAnims& anims = *object("Main Camera").getComponent<CamAndWeapAnims>();
    // Leaves the magazine short, so that there is something to reload.
    gun.bulletsLeft = 1;
    engine::Input::setVirtualButton("Reload", true);
    w.step(1);
    engine::Input::setVirtualButton("Reload", false);
    w.advance(0.5);
    EXPECT_TRUE(camera.currentState().isName("CamReloadMP5"));
    EXPECT_GT(std::fabs(anims.weapAngleAnim.z), 10) << "the gun tilts";
    // Added to the half second already passed, this goes beyond the end of the reload, so the
    // camera must have left the state.
    w.advance(gun.reloadTime);
    EXPECT_FALSE(camera.currentState().isName("CamReloadMP5"));
    // front() is evaluated only when the check fails, thus never on an empty list. The list covers
    // the load alone, as startLevel copied it.
    EXPECT_TRUE(loadWarnings.empty()) << loadWarnings.front();
}

TEST_F(GamePlayScene, TheViewButtonSwitchesToTheThirdPersonViewAndBack) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    w.advance(1);
    CameraControl* camera = engine::Camera::main()->object().getComponent<CameraControl>();
    ASSERT_NE(camera, nullptr);
    // The starting view must be first person, since the button toggles: from the other view both
    // halves of the test would be reversed.
    ASSERT_FALSE(camera->thirdPersonActive);
    tap("View Button");
    w.advance(0.5);
    EXPECT_TRUE(camera->thirdPersonActive);
    const float behind = engine::Vector3::distance(engine::Camera::main()->transform().position(),
                                                   player().transform().position());
    EXPECT_GT(behind, 1.5f) << "the camera backs off behind the player";
    // Kept through the second tap, where the same component must be enabled again.
    const engine::Camera* weaponCamera = object("Weapon Camera").getComponent<engine::Camera>();
    EXPECT_FALSE(weaponCamera->enabled()) << "no first-person gun over the third-person view";
    tap("View Button");
    w.advance(0.5);
    EXPECT_FALSE(camera->thirdPersonActive);
    EXPECT_TRUE(weaponCamera->enabled());
}

// The bow in the body's left hand shows its riser, limbs and string but not the arrow its model rests on
// the bow, so the one arrow drawn is the one in the drawing hand, which the draw pulls back with it.
TEST_F(GamePlayScene, InThirdPersonTheBowShowsOneArrowTheOneInTheDrawingHand) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    w.advance(1);
    PlayerWeapons& weapons = *object("Weapons").getComponent<PlayerWeapons>();
    constexpr int kBow = 13;
    // SelectWeapon gives a routine that is carried on over the following frames, so the switch
    // isn't done when this line returns. The time after it lets it finish, and the ASSERT proves
    // that it did before the view is changed.
    weapons.startRoutine(weapons.SelectWeapon(kBow, false, false));
    w.advance(1.5);
    ASSERT_EQ(weapons.CurrentWeaponBehaviorComponent->weaponNumber, kBow);
    tap("View Button");
    w.advance(0.5);
    const engine::Camera* world = engine::Camera::main();
    const engine::Transform* model = object("Player Body").transform().find("Third Person Model");
    ASSERT_NE(model, nullptr);
    // What the hands hold that is as long as an arrow, front to back.
    std::vector<std::string> arrowLong;
    // Paths from the model's root to each hand. Both hands go into one list, so an arrow on the
    // bow and one in the drawing hand would appear as two entries.
    for (const char* hand : {"Hips/Chest/UpperArmR/ForearmR/HandR", "Hips/Chest/UpperArmL/ForearmL/HandL"}) {
        const engine::Transform* h = model->find(hand);
        ASSERT_NE(h, nullptr) << hand;
        for (const engine::MeshRenderer* r : h->object().getComponentsInChildren<engine::MeshRenderer>()) {
            const engine::MeshFilter* f = r->object().getComponent<engine::MeshFilter>();
            // Leaves out whatever the world camera doesn't draw: inactive objects, disabled
            // renderers, layers it doesn't see, and renderers without a mesh filter to measure.
            if (!r->object().activeInHierarchy() || !r->enabled() || !world->seesLayer(r->object().layer()) || !f)
                continue;
            // Measured on the mesh's own bounds along z, so the way the hand is turned doesn't
            // change the length.
            if (f->mesh()->bounds().size().z > 0.5f) arrowLong.push_back(r->object().name());
        }
    }
    // The exact list is compared: a second arrow makes it longer, and a missing one leaves it
    // empty.
    EXPECT_EQ(arrowLong, std::vector<std::string>{"Arrow"});
}

// In third person the body holds the third-person copy of the gun in hand and carries the other owned
// weapons that have a back model; a switch trades them; first person shows none of them, not even a shadow.
TEST_F(GamePlayScene, InThirdPersonTheBodyHoldsTheGunInHandAndCarriesTheOthers) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    w.advance(1);
    PlayerWeapons& weapons = *object("Weapons").getComponent<PlayerWeapons>();
    const ThirdPersonWeapons* carried = object("Player Body").getComponent<ThirdPersonWeapons>();
    ASSERT_NE(carried, nullptr);
    const std::vector<MultiDimensionalWeapons>& models = carried->thirdPersonWeaponModels;
    // The records are indexed by slot number below, so there must be one for every slot.
    ASSERT_EQ(static_cast<int>(models.size()), weapons.slotCount()) << "a record per slot";
    const engine::Camera* world = engine::Camera::main();
    // A model counts as shown when it exists, is active, has at least one renderer and has every
    // renderer on a layer the world camera sees, outside the view model layer. The test for an
    // empty list is needed because all_of is true for no elements.
    const auto shown = [&](const engine::Ref<engine::Object>& model) {
        if (!model || !model->activeInHierarchy()) return false;
        const auto renderers = model->getComponentsInChildren<engine::MeshRenderer>();
        return !renderers.empty() && std::all_of(renderers.begin(), renderers.end(), [&](const auto* r) {
            return world->seesLayer(r->object().layer()) && r->object().layer() != layer::ViewModel;
        });
    };
    // Which of them are on show, as "in hand" / "back" slot lists.
    const auto showing = [&] {
        // Filled in rising slot order, so the expected lists must be written in that order too.
        std::vector<int> inHand, back;
        for (int slot = 0; slot < static_cast<int>(models.size()); ++slot) {
            const MultiDimensionalWeapons& m = models[static_cast<std::size_t>(slot)];
            if (shown(m.weaponObject) || shown(m.weaponObject2)) inHand.push_back(slot);
            if (shown(m.weaponObjectBack)) back.push_back(slot);
            // Active but not shown is an error of its own: such a model would merely be missing
            // from the lists, and this names its slot.
            if (m.weaponObject && m.weaponObject->activeInHierarchy() != shown(m.weaponObject))
                ADD_FAILURE() << "slot " << slot << ": a third-person model the world camera does not draw";
        }
        return std::pair{inHand, back};
    };
    using Slots = std::vector<int>;
    // The slot numbers the expectations below are written in. The starting gun's comes from the
    // controller's constant, the others are fixed here.
    const int carbon = GameController::kFirstGunSlot, rifle = 5, pistol = 1, knife = 2, shotgun = 8;
    ASSERT_EQ(weapons.CurrentWeaponBehaviorComponent->weaponNumber, carbon);
    EXPECT_EQ(showing(), std::pair(Slots{}, Slots{})) << "first person";

    tap("View Button");
    w.advance(0.5);
    ASSERT_TRUE(world->object().getComponent<CameraControl>()->thirdPersonActive);
    // The gun in hand must be missing from the back list, which reads 1, 2, 5, 8 in slot order.
    EXPECT_EQ(showing(), std::pair(Slots{carbon}, (Slots{pistol, knife, rifle, shotgun})));
    // Both hands hold the gun out before the chest, pointing ahead; the long guns ride on the back.
    const engine::Transform& body = object("Player Body").transform();
    // The distance of an object from the body's origin along one axis: 0.4 ahead and 1.3 up gives
    // 0.4 for forward and 1.3 for up. The axis must have length 1. Being relative to the body, it
    // holds wherever the player spawned and faces.
    const auto along = [&](const engine::Ref<engine::Object>& o, Vector3 axis) {
        return Vector3::dot(o->transform().position() - body.position(), axis);
    };
    EXPECT_GT(along(models[carbon].weaponObject, body.forward()), 0.25f) << "before the body";
    EXPECT_GT(along(models[carbon].weaponObject, Vector3::up()), 1.1f) << "at the chest";
    EXPECT_LT(along(models[carbon].weaponObject, Vector3::up()), 1.7f) << "at the chest";
    // For unit vectors the dot product is the cosine of the angle, so 0.9 allows about 26 degrees
    // off straight ahead.
    EXPECT_GT(Vector3::dot(models[carbon].weaponObject->transform().forward(), body.forward()), 0.9f) << "aimed ahead";
    // Negative along forward means behind the body, here by more than 0.15.
    for (int slot : {rifle, shotgun}) EXPECT_LT(along(models[slot].weaponObjectBack, body.forward()), -0.15f) << slot;

    weapons.startRoutine(weapons.SelectWeapon(rifle, false, false));
    w.advance(1.5);
    ASSERT_EQ(weapons.CurrentWeaponBehaviorComponent->weaponNumber, rifle);
    EXPECT_EQ(showing(), std::pair(Slots{rifle}, (Slots{pistol, knife, shotgun}))) << "the rifle leaves the back";

    // The gun in the body's hand flashes in this view; the first-person flash stays dark.
    WeaponBehavior& gun = *weapons.CurrentWeaponBehaviorComponent;
    // The weapon and the record must share one renderer, otherwise the loop below would watch a
    // flash other than the model's.
    ASSERT_EQ(gun.TPmuzzleRenderer.get(), models[rifle].muzzleFlashRenderer.get());
    bool flashed = false;
    engine::Input::setVirtualButton("Fire", true);
    // A flash is short, so each frame is looked at and the loop stops at the first one seen.
    // Twenty frames are the limit, so a gun that never flashes fails instead of hanging.
    for (int i = 0; i < 20 && !flashed; ++i) {
        w.step();
        flashed = gun.TPmuzzleRenderer->enabled();
        EXPECT_FALSE(gun.FPmuzzleRenderer->enabled());
    }
    engine::Input::setVirtualButton("Fire", false);
    EXPECT_TRUE(flashed);

    tap("View Button");
    w.advance(1.5);
    ASSERT_FALSE(world->object().getComponent<CameraControl>()->thirdPersonActive);
    EXPECT_EQ(showing(), std::pair(Slots{}, Slots{})) << "back in first person";
}

TEST_F(GamePlayScene, KillingEveryBatchCompletesTheLevelAndPaysItsReward) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    int killed = 0;
    // Each death spawns the next batch half a second later; the quota of level 1 ends it.
    for (int round = 0; round < 10 && !active("Mission Complete") && !active("Complete Panel"); ++round) {
        // livingSoldiers returns its list by value, so the deaths in this loop don't disturb it.
        // Soldiers that arrive later are picked up in the next round.
        for (CharacterDamage* s : livingSoldiers()) {
            const Vector3 from = player().transform().position();
            // The hit comes from the player's position along the unit vector towards the soldier,
            // with the player named as the attacker.
            s->ApplyDamage(1000, (s->transform().position() - from).normalized(), from, &player().transform(), true,
                           false, nullptr, 0);
            ++killed;
        }
        // Slightly more than the half second until the next batch, so it is standing when the next
        // round collects its targets.
        w.advance(0.6);
    }
    // Equal to the total the HUD gives at the start. The ten rounds are only a stop for a level
    // that doesn't end.
    EXPECT_EQ(killed, 4);
    EXPECT_EQ(text("Kill Count Text"), "4");
    w.advance(6.0);
    EXPECT_TRUE(active("Complete Panel"));
    EXPECT_FALSE(active("Loading Screen"));
    EXPECT_EQ(text("Reward Text"), "100");
    // The reward and nothing else, which relies on the stored coins starting at 0, as the test of
    // the player's death shows.
    EXPECT_EQ(pref::read(pref::TotalCoins), 100);
    EXPECT_EQ(pref::read(pref::UnlockedLevels), 1);
}

TEST_F(GamePlayScene, ThePlayersDeathShowsTheFailedPanel) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    // Well above the 100 health the HUD shows at the start, so one hit is enough.
    player().ApplyDamage(250);
    w.advance(3.5);
    EXPECT_TRUE(active("Failed Panel"));
    // The player's object is switched off by now; the lookup still finds it, because it includes
    // inactive objects.
    EXPECT_FALSE(active("Player"));
    EXPECT_FALSE(active("Loading Screen"));
    EXPECT_EQ(pref::read(pref::TotalCoins), 0);
}

TEST_F(GamePlayScene, LevelTwoPlaysInTheSecondEnvironment) {
    // Has to be stored before the load, which reads it to choose the environment.
    pref::write(pref::CurrentLevel, 2);
    ASSERT_NO_FATAL_FAILURE(startLevel());
    EXPECT_EQ(loadErrors, std::vector<std::string>{});
    EXPECT_NE(w.world().findScene("Env2"), nullptr);
    EXPECT_EQ(w.world().findScene("Env1"), nullptr);
    EXPECT_EQ(GameController::enemiesActive, 5);
    EXPECT_TRUE(atOneOf(player().transform().position(), level().PlayerSpawner));
    // Points of the other environment in this list would mean that both were collected.
    for (const auto& s : level().PlayerSpawner) EXPECT_EQ(s->name().rfind("Env2 ", 0), 0u) << s->name();
    for (CharacterDamage* s : livingSoldiers())
        EXPECT_TRUE(soldierAtOneOf(s->transform().position(), level().EnemySpawner));
}

TEST_F(GamePlayScene, ThePauseButtonPausesBehindItsPanelAndResumeGoesOn) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    tap("Pause Button");
    EXPECT_TRUE(active("Pause Panel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // The time scale is 0 here, yet the cover goes away, so it runs on time that the pause doesn't
    // stop.
    w.advance(3.2);  // the advertisement cover lifts
    ASSERT_FALSE(active("Loading Screen"));

    // The panel's cover keeps a touch that misses its buttons from reaching the fire button below.
    const engine::Vector2 fire = object("Fire Button").getComponent<engine::RectTransform>()->screenRect().center();
    engine::Input::injectPointer(4, fire, engine::PointerPhase::Began);
    w.step(2);
    EXPECT_FALSE(engine::Input::getButton("Fire"));
    // The finger is lifted before the next tap, so no touch is left over when play resumes.
    engine::Input::injectPointer(4, fire, engine::PointerPhase::Ended);
    w.step();

    tap("Resume Button");
    EXPECT_FALSE(active("Pause Panel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GamePlayScene, ThePauseKeyOpensAndClosesThePausePanelAndFreesThePointerMeanwhile) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    // One full press of the key. The release gets a frame of its own, so that the second call
    // counts as a new press and closes the panel.
    const auto pressPause = [&] {
        engine::Input::setVirtualButton("Pause", true);
        w.step(2);
        engine::Input::setVirtualButton("Pause", false);
        w.step();
    };
    EXPECT_TRUE(engine::Input::pointerLocked()) << "the mouse aims during play";
    pressPause();
    EXPECT_TRUE(active("Pause Panel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(player().paused);
    EXPECT_FALSE(engine::Input::pointerLocked()) << "free to click the panel's buttons";
    w.advance(3.2);  // the advertisement cover lifts
    // Asked again after the cover has gone, since its removal must not capture the pointer while
    // the panel is open.
    EXPECT_FALSE(engine::Input::pointerLocked());

    pressPause();
    EXPECT_FALSE(active("Pause Panel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(player().paused);
    EXPECT_TRUE(engine::Input::pointerLocked()) << "captured again as play resumes";
}

TEST_F(GamePlayScene, OnADesktopTheTouchLayoutStaysHiddenUntilTheScreenIsTouched) {
    ASSERT_NO_FATAL_FAILURE(startLevel());
    const engine::TouchControl& fire = *object("Fire Button").getComponent<engine::TouchButton>();
    EXPECT_TRUE(fire.hidden());
    // A touch in the corner of the screen, not aimed at the button: touching the screen anywhere
    // there is enough to bring the layout back.
    engine::Input::injectPointer(3, {5, 5}, engine::PointerPhase::Began);
    w.step();
    engine::Input::injectPointer(3, {5, 5}, engine::PointerPhase::Ended);
    w.step();
    EXPECT_FALSE(fire.hidden()) << "the first touch brings it back";
}

TEST_F(GamePlayScene, SurvivalBringsNoEnvironmentAndStartsWaves) {
    // Set before the load, which reads the mode to decide between an environment and waves.
    MainMenuController::ModeNo = MainMenuController::kSurvivalMode;
    ASSERT_NO_FATAL_FAILURE(startLevel());
    EXPECT_EQ(loadErrors, std::vector<std::string>{});
    EXPECT_EQ(w.world().findScene("Env1"), nullptr);
    EXPECT_EQ(w.world().findScene("Env2"), nullptr);
    EXPECT_TRUE(active("SurvivL"));
    EXPECT_FALSE(active("Enemy Counter"));
    // No soldiers yet: the first wave comes after its delay, which is waited for further down.
    EXPECT_TRUE(livingSoldiers().empty());
    // The arena's ground is walkable: soldiers from every spawn can reach the player.
    ASSERT_TRUE(w.navigation().hasMesh());
    // With no spawn nodes the loop below would check nothing and still pass.
    ASSERT_FALSE(MyWaveManager::Instance.get()->SpawnerNodes.empty());
    const Vector3 playerAt = player().transform().position();
    for (const auto& spawn : MyWaveManager::Instance.get()->SpawnerNodes) {
        ASSERT_TRUE(spawn);
        engine::NavPath path;
        // Searched from the spawn to the player, the way a soldier walks. The name tells which
        // spawn is cut off.
        EXPECT_TRUE(w.navigation().calculatePath(spawn->transform().position(), playerAt, path)) << spawn->name();
    }

    // The margin of 0.2 seconds carries the test just past the moment the wave begins, early
    // enough to find its dialog still open.
    w.advance(MyWaveManager::kFirstWaveDelay + 0.2);
    MyWaveManager& waves = *MyWaveManager::Instance.get();
    EXPECT_EQ(waves.waveNumber, 1);
    // All three soldiers of the wave must be standing, the same number the counter shows as its
    // total.
    EXPECT_EQ(livingSoldiers().size(), 3u);
    EXPECT_TRUE(active("Wave Counter"));
    EXPECT_EQ(text("Wave Total Text"), "/ 3");
    EXPECT_TRUE(active("Dialog Panel"));
    EXPECT_EQ(text("Dialog Text"), "Wave Number 1");
    // Standing on the arena's own ground rather than falling through nothing.
    EXPECT_GT(player().transform().position().y, 0.5f);
}

}  // namespace
