// The guns' controllers over the real templates: what the weapon does, its model plays
// (raise, kick, reload, swings, pull and release), each gun's reload motion lasts its
// reload, and sprinting tilts the weapon through its own controller.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/math/mathf.h"
#include "tests/weapons/weapon_fixture.h"

namespace weapons_test {
namespace {

// Showing the state or fading into it.
bool plays(engine::Animator& animator, const char* state) {
    // During a fade the new state is the next one while the old is still current, so a check soon
    // after an action must accept either. Checks that read currentState() alone need the fade to
    // be over.
    return animator.currentState().isName(engine::Name(state)) || animator.nextState().isName(engine::Name(state));
}

class WeaponAnimation : public WeaponFixture {
protected:
    void SetUp() override { load(); }
    // This animator moves the gun's model inside the weapon. AnimatorComponent is a separate one
    // on the weapon, which the sprint test reads for the tilt. The pointer is dereferenced
    // unchecked, so a weapon without a model animator must not get here.
    static engine::Animator& model(WeaponBehavior& w) { return *w.WeaponAnimatorComponent; }
};

TEST_F(WeaponAnimation, EveryWeaponHasItsControllersAndStartsAtRest) {
    // Counting from 1 leaves out slot 0, "Unarmed".
    for (std::size_t slot = 1; slot < std::size(kSlots); ++slot) {
        WeaponBehavior& w = select(static_cast<int>(slot));
        SCOPED_TRACE(kSlots[slot]);
        ASSERT_NE(w.AnimatorComponent.get(), nullptr);
        ASSERT_NE(w.WeaponAnimatorComponent.get(), nullptr);
        EXPECT_TRUE(model(w).currentState().isName("Idle")) << "the raise is over";
        EXPECT_NEAR(w.weaponMesh->transform().localPosition().magnitude(), 0, 1e-4f) << "the model rests";
        EXPECT_TRUE(w.AnimatorComponent->currentState().isName("Idle"));
    }
}

TEST_F(WeaponAnimation, FiringReloadingAndSwitchingPlayTheModelsStates) {
    WeaponBehavior& carbon = select(slotOf("Carbon"));
    engine::Transform& mesh = carbon.weaponMesh->transform();
    hold("Fire", true);
    frames(2);
    EXPECT_TRUE(plays(model(carbon), "Fire"));
    hold("Fire", false);
    frames(1);
    EXPECT_LT(mesh.localPosition().z, -0.005f) << "the kick pushes the gun back";
    seconds(0.5);
    EXPECT_TRUE(model(carbon).currentState().isName("Idle"));

    tap("Reload");
    ASSERT_TRUE(sights->reloading);
    seconds(0.5);
    EXPECT_TRUE(plays(model(carbon), "Reload"));
    EXPECT_LT(mesh.localPosition().y, -0.03f) << "the gun dips";
    // The two waits straddle the end of the reload. With a reload of 2 s, 0.5 and then 1.3 s reach
    // about 1.8 s, where the motion must still run. The next 0.5 s ends near 2.3 s, where it must
    // be over. The reload time has to exceed 0.7 s for this to work.
    seconds(carbon.reloadTime - 0.7);
    EXPECT_TRUE(model(carbon).currentState().isName("Reload")) << "the motion lasts the reload";
    seconds(0.5);
    EXPECT_FALSE(sights->reloading);
    EXPECT_TRUE(plays(model(carbon), "Idle"));

    // The switch is started by hand because select() would run 1.5 s ahead and miss both the
    // lowering and the raise.
    inventory->startRoutine(inventory->SelectWeapon(slotOf("SMG"), false, false));
    frames(3);
    EXPECT_TRUE(plays(model(carbon), "Switch")) << "the old gun is lowered";
    seconds(0.3);
    // The inventory names the new gun as current while its raise is still playing, so the raise is
    // checked on this component and not on the carbon.
    WeaponBehavior& smg = *inventory->CurrentWeaponBehaviorComponent;
    ASSERT_EQ(&smg.object(), &object("SMG"));
    EXPECT_TRUE(plays(model(smg), "Ready") || plays(model(smg), "SwitchReverse")) << "the new one is raised";
    EXPECT_LT(smg.weaponMesh->transform().localPosition().y, -0.01f);
}

// One reload clip serves every magazine gun: each model's controller runs it at its own pace.
TEST_F(WeaponAnimation, EachMagazineGunsReloadMotionLastsItsReload) {
    for (std::size_t slot = 1; slot < std::size(kSlots); ++slot) {
        WeaponBehavior& w = select(static_cast<int>(slot));
        if (!w.magazineReload() || !w.doReload) continue;
        SCOPED_TRACE(kSlots[slot]);
        // An empty magazine puts each gun in the same starting position, and the reload routine is
        // started directly, without going through the button.
        w.bulletsLeft = 0;
        frames(1);
        w.startRoutine("Reload", w.Reload());
        // The frames let the fade into the reload finish, since the state read next is the current
        // one and not the one being faded to.
        frames(12);
        const engine::AnimatorStateInfo state = model(w).currentState();
        ASSERT_TRUE(state.isName("Reload"));
        // Clip length divided by state speed is the playing time: a 2 s clip at speed 0.8 takes
        // 2.5 s. A changed reload time therefore needs a matching change of speed in that gun's
        // controller.
        EXPECT_NEAR(state.length / state.speed, w.reloadTime, 0.02f);
        // Lets this reload run out before the loop switches to the next gun.
        seconds(w.reloadTime + 0.5);
    }
}

TEST_F(WeaponAnimation, AShotgunDipsForEveryShellAndClosesAfterTheLast) {
    WeaponBehavior& w = select(slotOf("PumpShotgun"));
    // Two shells short of full, so the reload has shells to insert and also a last one to close
    // after.
    w.bulletsLeft = w.bulletsPerClip - 2;
    tap("Reload");
    frames(10);
    EXPECT_TRUE(model(w).currentState().isName("Reload"));
    EXPECT_LT(w.weaponMesh->transform().localPosition().y, -0.02f);
    seconds(w.reloadTime + 0.1);
    EXPECT_TRUE(plays(model(w), "Neutral")) << "the last shell closes the reload";
    seconds(1);
    EXPECT_TRUE(model(w).currentState().isName("Idle"));
    EXPECT_NEAR(w.weaponMesh->transform().localPosition().magnitude(), 0, 1e-3f);
}

TEST_F(WeaponAnimation, AKnifeSwingsLeftThenRight) {
    WeaponBehavior& w = select(slotOf("Knife"));
    // The order of the list matters: the first press must swing left and the second right, on a
    // knife that has not yet been used in this test.
    for (const char* swing : {"MeleeSwingLeft", "MeleeSwingRight"}) {
        tap("Fire");
        frames(4);
        EXPECT_TRUE(plays(model(w), swing)) << swing;
        // Waits out the knife's interval so that the second press counts as a new swing.
        seconds(w.fireRate + 0.1);
    }
}

TEST_F(WeaponAnimation, ABowIsDrawnWhileFireIsHeldAndReleasedAfter) {
    WeaponBehavior& w = select(slotOf("Bow"));
    hold("Fire", true);
    seconds(0.6);
    EXPECT_TRUE(model(w).currentState().isName("Pull"));
    hold("Fire", false);
    frames(3);
    EXPECT_TRUE(plays(model(w), "Fire")) << "the release";
    seconds(1);
    EXPECT_TRUE(model(w).currentState().isName("Idle"));
}

TEST_F(WeaponAnimation, SprintingTiltsTheWeaponAndStoppingBringsItBack) {
    WeaponBehavior& w = select(slotOf("Carbon"));
    hold("Forward", true);
    seconds(1);
    // Forward alone is held, with no separate sprint button. The tilt checks below would prove
    // nothing if the walker were not sprinting.
    ASSERT_TRUE(walker->sprintActive);
    EXPECT_TRUE(w.AnimatorComponent->currentState().isName("Sprinting"));
    const engine::Vector3 tilted = w.transform().localEulerAngles();
    // The signed difference copes with wrapped angles: 345 degrees counts as -15, and its size
    // passes the limit of 10. At rest, 359.8 counts as -0.2 and is close enough to 0.
    EXPECT_GT(std::fabs(engine::mathf::deltaAngle(0, tilted.y)), 10) << "turned in";
    EXPECT_GT(std::fabs(engine::mathf::deltaAngle(0, tilted.z)), 10) << "canted";
    hold("Forward", false);
    frames(3);
    EXPECT_TRUE(plays(*w.AnimatorComponent, "SprintingReverse"));
    seconds(1);
    EXPECT_TRUE(w.AnimatorComponent->currentState().isName("Idle"));
    EXPECT_NEAR(engine::mathf::deltaAngle(0, w.transform().localEulerAngles().y), 0, 0.5f);
}

}  // namespace
}  // namespace weapons_test
