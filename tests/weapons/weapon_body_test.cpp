// The third-person body follows the weapon in hand: the kind of weapon its arms hold,
// their pose while aiming, reloading and sprinting, and the moves the weapon's actions
// start on it, over the real weapon templates and the real body.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "player/player_character.h"
#include "tests/weapons/weapon_fixture.h"

namespace weapons_test {
namespace {

class WeaponBody : public WeaponFixture {
protected:
    // The body is added to the usual scene as an extra object. A failed assertion here keeps the
    // test itself from running, so the tests use both pointers without checking them.
    void SetUp() override {
        load(R"({"name": "Player Body", "template": "Player/PlayerBody"})");
        body = object("Player Body").getComponent<PlayerCharacter>();
        ASSERT_NE(body, nullptr);
        anim = body->PlayerModelAnim.get();
        ASSERT_NE(anim, nullptr);
    }
    // Animator layers are addressed by index, so the name is searched in the controller. An
    // unknown name records a failure and returns 0, which lets the test run on against the first
    // layer but still fail.
    int layer(const char* name) const {
        const auto& layers = anim->controller()->layers;
        for (std::size_t i = 0; i < layers.size(); ++i)
            if (layers[i].name == engine::Name(name)) return static_cast<int>(i);
        ADD_FAILURE() << "no layer " << name;
        return 0;
    }
    // Showing the state or fading into it.
    bool plays(const char* layerName, const char* state) {
        const int i = layer(layerName);
        return anim->currentState(i).isName(engine::Name(state)) || anim->nextState(i).isName(engine::Name(state));
    }
    // Gives the settled state and ignores a fade in progress, so callers wait first or use it just
    // as the text of a failure message.
    std::string armsPose() { return std::string(anim->currentState(layer("Arms")).name.str()); }

    PlayerCharacter* body = nullptr;
    engine::Animator* anim = nullptr;
};

TEST_F(WeaponBody, EachKindOfWeaponPutsItsHoldOnTheArms) {
    // Each row goes from a slot to the kind of weapon the body should see and the pose its arms
    // should settle in. The shotgun has its own kind but shares the long guns' pose, so the pose
    // alone could not tell the two apart.
    struct Case {
        const char* slot;
        BodyWeaponType type;
        const char* pose;
    };
    const Case cases[] = {
        {"Unarmed", BodyWeaponType::Unarmed, "Free"},         {"Pistol", BodyWeaponType::Handgun, "HandgunReady"},
        {"Revolver", BodyWeaponType::Handgun, "HandgunReady"}, {"MachinePistol", BodyWeaponType::Handgun, "HandgunReady"},
        {"Knife", BodyWeaponType::Knife, "KnifeReady"},       {"Carbon", BodyWeaponType::LongGun, "LongGunReady"},
        {"SMG", BodyWeaponType::LongGun, "LongGunReady"},      {"AssaultRifle", BodyWeaponType::LongGun, "LongGunReady"},
        {"BattleRifle", BodyWeaponType::LongGun, "LongGunReady"}, {"MachineGun", BodyWeaponType::LongGun, "LongGunReady"},
        {"SniperRifle", BodyWeaponType::LongGun, "LongGunReady"}, {"MarksmanRifle", BodyWeaponType::LongGun, "LongGunReady"},
        {"M4", BodyWeaponType::LongGun, "LongGunReady"},       {"PumpShotgun", BodyWeaponType::Shotgun, "LongGunReady"},
        {"Bow", BodyWeaponType::Bow, "BowReady"},              {"FragGrenade", BodyWeaponType::Thrown, "ThrownReady"},
        {"DemolitionCharge", BodyWeaponType::Thrown, "ThrownReady"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        select(slotOf(c.slot));
        // Further time beyond the wait in select(), so that the fade between two holds is over
        // when armsPose() reads the current state.
        seconds(0.5);
        // The checks follow the chain from the body's own field, through the animator parameter
        // that carries the enum's number, to the pose that comes out. The first one to fail shows
        // where the chain broke.
        EXPECT_EQ(body->weaponType, c.type);
        EXPECT_EQ(anim->getInteger("WeaponType"), static_cast<int>(c.type));
        EXPECT_EQ(body->armsState, BodyArmsState::Ready);
        EXPECT_EQ(armsPose(), c.pose);
    }
}
TEST_F(WeaponBody, AimingReloadingAndSprintingPoseTheArms) {
    struct Case {
        const char* button;
        bool tapped;  // else held through the check
        BodyArmsState state;
        const char* pose;
    };
    const Case cases[] = {
        {"Zoom", false, BodyArmsState::Aiming, "LongGunAim"},
        {"Reload", true, BodyArmsState::Reloading, "LongGunReload"},
        {"Forward", false, BodyArmsState::Lowered, "LongGunLowered"},
    };
    WeaponBehavior& carbon = select(slotOf("Carbon"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Set again on each pass so that the reload row starts with a partly used magazine.
        carbon.bulletsLeft = 5;
        if (c.tapped)
            tap(c.button);
        else
            hold(c.button, true);
        seconds(0.6);
        EXPECT_EQ(body->armsState, c.state);
        EXPECT_EQ(anim->getInteger("ArmsState"), static_cast<int>(c.state));
        EXPECT_TRUE(plays("Arms", c.pose)) << armsPose();
        // For the tapped button this changes nothing, since tap() has already let it go.
        hold(c.button, false);
        // Long enough for the rest of the reload or the return from sprinting, so each row starts
        // from the ready pose.
        seconds(3);
        EXPECT_EQ(body->armsState, BodyArmsState::Ready) << "afterwards";
    }
}

TEST_F(WeaponBody, EachActionOfTheWeaponStartsItsMoveOnTheBody) {
    struct Case {
        const char* slot;
        const char* button;
        int heldFrames;  // then let go, and a few frames more
        const char* layer;
        const char* move;
        // Names the flag that must be switched on before the weapon permits the action. Null means
        // that the row needs none, and just the rifle bash sets it.
        bool WeaponBehavior::*allow = nullptr;
    };
    const Case cases[] = {
        {"Carbon", "Fire", 2, "Actions", "Recoil"},
        {"Pistol", "Fire", 2, "Actions", "Recoil"},
        {"Carbon", "Melee Attack", 1, "Actions", "GunBash", &WeaponBehavior::offhandMeleeAttack},
        {"Knife", "Fire", 2, "Actions", "KnifeSwingLeft"},
        {"PumpShotgun", "Reload", 1, "Actions", "ShellInsert"},
        {"FragGrenade", "Fire", 30, "Actions", "Throw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot + std::string(" ") + c.button);
        WeaponBehavior& w = select(slotOf(c.slot));
        // Caps the magazine at two rounds, which leaves the shotgun room for a shell while the
        // guns can still fire. A smaller count is kept: 8 becomes 2, but 1 stays 1.
        w.bulletsLeft = std::min(w.bulletsLeft, 2);
        if (c.allow) w.*c.allow = true;
        // If the move were already showing, seeing it later would not prove that the button had
        // started it.
        ASSERT_FALSE(plays(c.layer, c.move));
        hold(c.button, true);
        frames(c.heldFrames);
        hold(c.button, false);
        bool played = false;
        // The moves begin a varying number of frames after the release and may be brief, so each
        // of up to 12 frames is checked and the loop stops at the first sighting.
        for (int i = 0; i < 12 && !played; ++i) {
            frames(1);
            played = plays(c.layer, c.move);
        }
        EXPECT_TRUE(played);
        // Lets the move die out, so that the next row passes the check that its own move is not
        // yet playing. Several rows share the same layer.
        seconds(2);
    }
}

TEST_F(WeaponBody, TheBowIsDrawnWhileTheStringIsPulledBack) {
    select(slotOf("Bow"));
    hold("Fire", true);
    seconds(0.8);
    EXPECT_EQ(body->armsState, BodyArmsState::Drawing);
    EXPECT_TRUE(plays("Arms", "BowDrawn")) << armsPose();
    hold("Fire", false);
    // Half a second after the release the arms must have left the drawn pose for the ready one, or
    // be fading into it.
    seconds(0.5);
    EXPECT_TRUE(plays("Arms", "BowReady")) << armsPose();
}
}  // namespace
}  // namespace weapons_test
