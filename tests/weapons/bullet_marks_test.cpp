// Bullet marks: which surfaces take them and from which list, where the decal lies,
// how it sticks to and keeps its shape on what it hit, when it goes back to the pool,
// how the pool reuses marks, and that removing what they stick to never destroys them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "npc/remove_body.h"
#include "tests/engine/math/math_expect.h"
#include "tests/weapons/effects_fixture.h"
#include "weapons/fade_out_decals.h"
#include "weapons/weapon_pickup.h"

namespace weapons_test {
namespace {

using engine::Transform;
using engine::Vector3;

// Reads marks straight from the pool's registry, so a test can look at a mark without being handed
// it by the effects.
class BulletMarks : public EffectsFixture {
protected:
    // The holder of the entry's copy that the last spawn handed out.
    engine::Object& lastMark(int entry) {
        const auto& e = pool->objRegistry[static_cast<std::size_t>(entry)];
        const int n = static_cast<int>(e.pooledObjs.size());
        // nextActive is the index the pool uses next, so the last one used is just before it.
        // Adding n keeps the value from going negative at the wrap: with n = 3 and nextActive = 0
        // the result is 2.
        return *e.pooledObjs[static_cast<std::size_t>((e.nextActive + n - 1) % n)];
    }
    // A mark is a holder with its decal as first child. The holder is what gets attached to the
    // target and the decal is what gets turned to the surface, so the tests check them separately.
    static Transform& decalOf(engine::Object& holder) { return *holder.transform().child(0); }
    // World length of the decal's local x and z axes: equal when it is not stretched.
    static std::pair<float, float> decalExtent(Transform& decal) {
        // transformVector includes the scales of the decal, its holder and whatever they stick to,
        // so a mark without distortion gives 1 and 1.
        return {decal.transformVector({1, 0, 0}).magnitude(), decal.transformVector({0, 0, 1}).magnitude()};
    }
    int allMarksOut() const {
        int n = 0;
        // Relies on the mark entries being numbered without gaps from kDirt to kWoodMelee. Entry 0
        // is the audio one and stays out of the count.
        for (int entry = kDirt; entry <= kWoodMelee; ++entry) n += marksOut(entry);
        return n;
    }
};

// Tags without a list of their own, such as Concrete, use the dirt lists. Stone has no melee list
// and falls back to dirt melee, while glass uses one list for both kinds of hit.
TEST_F(BulletMarks, TheTagAndMeleeFlagPickTheList) {
    struct Case {
        const char* tag;
        bool melee;
        int entry;
    };
    for (const Case c : {Case{"Dirt", false, kDirt}, {"Dirt", true, kDirtMelee}, {"Metal", false, kMetal},
                         {"Metal", true, kMetalMelee}, {"Wood", false, kWood}, {"Wood", true, kWoodMelee},
                         {"Stone", false, kStone}, {"Stone", true, kDirtMelee}, {"Glass", false, kGlass},
                         {"Glass", true, kGlass}, {"Concrete", false, kDirt}, {"Untagged", true, kDirtMelee}}) {
        engine::Object& wall = surface(c.tag);
        effects->BulletMarks(hitOn(wall, {0, 1, -0.5f}), c.melee);
        EXPECT_EQ(effects->markObjID, c.entry) << c.tag << c.melee;
        // Besides the chosen list, the newest mark of that entry must hang on this very wall, so a
        // mark left from an earlier case cannot pass.
        EXPECT_EQ(lastMark(c.entry).transform().parent(), &wall.transform()) << c.tag << c.melee;
        EXPECT_TRUE(lastMark(c.entry).activeSelf());
    }
}

TEST_F(BulletMarks, BodiesWaterPickupsUsablesRefusingSurfacesAndLayers9And13TakeNone) {
    struct Case {
        const char* tag;
        int layer;
    };
    // Five cases are refused for their tag on layer 0. The last two have tags that do take marks,
    // so there the layer is the reason.
    for (const Case c : {Case{"Flesh", 0}, {"Water", 0}, {"PickUp", 0}, {"Usable", 0}, {"NoHitMark", 0}, {"Metal", 9},
                         {"Stone", 13}}) {
        engine::Object& target = surface(c.tag, {}, c.layer);
        effects->BulletMarks(hitOn(target, {0, 1, -0.5f}), false);
        effects->BulletMarks(hitOn(target, {0, 1, -0.5f}), true);
        EXPECT_EQ(allMarksOut(), 0) << c.tag << " on layer " << c.layer;
    }
    // A hit without a collider, as after a ray that met nothing, must be accepted and leave no
    // mark.
    engine::RaycastHit nothing;
    effects->BulletMarks(nothing, false);
    EXPECT_EQ(allMarksOut(), 0);
}

// The wall is turned by 30 degrees while the hit's normal points 45 degrees off the axis. As the
// two differ, the test can tell that the decal follows the normal and the holder follows the wall.
TEST_F(BulletMarks, TheDecalLiesJustOffTheSurfaceFacingOutAndTheHolderTurnsWithTheTarget) {
    engine::Object& wall = surface("Stone", {0, 1, 3});
    wall.transform().setRotation(engine::Quaternion::euler(0, 30, 0));
    const Vector3 normal = Vector3{-1, 0, -1}.normalized();
    const Vector3 point{-0.5f, 1.2f, 2.5f};

    effects->BulletMarks(hitOn(wall, point, normal), false);

    engine::Object& holder = lastMark(kStone);
    Transform& decal = decalOf(holder);
    // The 0.025 offset runs along the normal, about 0.018 each in x and z here: the mark lies near
    // (-0.518, 1.2, 2.482).
    EXPECT_TRUE(engine::vectorsNear(holder.transform().position(), point + normal * 0.025f));
    EXPECT_TRUE(engine::vectorsNear(decal.position(), point + normal * 0.025f));
    EXPECT_TRUE(engine::vectorsNear(decal.up(), normal));
    EXPECT_TRUE(engine::sameRotation(holder.transform().rotation(), wall.transform().rotation()));
    EXPECT_EQ(decal.parent(), &holder.transform());
    EXPECT_EQ(holder.transform().parent(), &wall.transform());
}

// Each entry has three copies, so most of these reuse a mark: its last stretch must not add up.
TEST_F(BulletMarks, AGunMarkVariesItsSizeInThePlaneAndAMeleeMarkKeepsIt) {
    engine::Object& wall = surface("Wood");
    engine::Object& tower = surface("Wood");
    tower.setName("Tower");
    // The melee mark on the tower uses the first copy of its entry. The third melee hit on the
    // wall gets that copy again, and it must be back at full size by then.
    effects->BulletMarks(hitOn(tower, {0, 1, -0.5f}), true);
    for (int i = 0; i < 20; ++i) {
        effects->BulletMarks(hitOn(wall, {0, 1, -0.5f}), false);
        const Vector3 gun = decalOf(lastMark(kWood)).localScale();
        // x and z share one random factor, so the mark stays round, and y along the normal stays
        // at 1. Twenty hits on three copies reuse each several times, so factors that multiplied
        // up would tend to leave the range of 0.75 to 1.25.
        EXPECT_FLOAT_EQ(gun.x, gun.z);
        EXPECT_FLOAT_EQ(gun.y, 1);
        EXPECT_GE(gun.x, 0.75f);
        EXPECT_LE(gun.x, 1.25f);
        effects->BulletMarks(hitOn(wall, {0, 1, -0.5f}), true);
        EXPECT_TRUE(engine::vectorsNear(decalOf(lastMark(kWoodMelee)).localScale(), Vector3::one()));
    }
}

// The holder takes the inverse of the target's world scale: a root stretched to 2 in x gives 0.5,
// and one stretched to 4 in y gives 0.25 even when the hit is on its child.
TEST_F(BulletMarks, AStretchedTargetDoesNotStretchTheMark) {
    struct Case {
        const char* what;
        Vector3 rootScale;
        bool hitChild;  // the collider sits on an unscaled child of the root
        Vector3 holderScale;
    };
    for (const Case c : {Case{"scaled root", {2, 1, 1}, false, {0.5f, 1, 1}},
                         Case{"child of a scaled root", {1, 4, 1}, true, {1, 0.25f, 1}},
                         Case{"unscaled child", {1, 1, 1}, true, {1, 1, 1}}}) {
        engine::Object& root = surface("Metal");
        root.transform().setLocalScale(c.rootScale);
        engine::Object* target = &root;
        if (c.hitChild) {
            target = &surface("Metal");
            // Passing false keeps the child's own local scale of one, so it takes on the root's
            // stretch instead of making up for it.
            target->transform().setParent(&root.transform(), false);
        }
        effects->BulletMarks(hitOn(*target, {0, 1, -0.5f}), true);
        engine::Object& holder = lastMark(kMetalMelee);
        EXPECT_TRUE(engine::vectorsNear(holder.transform().localScale(), c.holderScale)) << c.what;
        // The holder's scale alone could be right by its numbers and still be wrong in place, so
        // the decal's size in the world is measured too.
        const auto [across, down] = decalExtent(decalOf(holder));
        EXPECT_NEAR(across, 1, 1e-4f) << c.what;
        EXPECT_NEAR(down, 1, 1e-4f) << c.what;
    }
}

// Being named Tower is what matters here. Holder and decal are both shrunk, by 0.005 and 0.5,
// which makes 0.0025 in all, and the decal gets no random size although this is a gun hit.
TEST_F(BulletMarks, AMarkOnTheTowerIsDrawnSmall) {
    engine::Object& tower = surface("Wood");
    tower.setName("Tower");
    effects->BulletMarks(hitOn(tower, {0, 1, -0.5f}), false);
    engine::Object& holder = lastMark(kWood);
    EXPECT_TRUE(engine::vectorsNear(holder.transform().localScale(), Vector3::one() * 0.005f));
    EXPECT_TRUE(engine::vectorsNear(decalOf(holder).localScale(), Vector3::one() * 0.5f));
}

TEST_F(BulletMarks, AMarkGoesBackToThePoolTwiceItsDurationAfterPlacing) {
    engine::Object& wall = surface("Dirt");
    effects->BulletMarks(hitOn(wall, {0, 1, -0.5f}), false);
    engine::Object& holder = lastMark(kDirt);
    // The times below depend on this value: twice 10 is 20 s, checked just before at 19.9 and just
    // after at 20.1.
    ASSERT_EQ(decalOf(holder).object().getComponent<FadeOutDecals>()->markDuration, 10);

    headless.advance(19.9);
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_EQ(holder.transform().parent(), &wall.transform());
    headless.advance(0.2);
    EXPECT_FALSE(holder.activeSelf());
    EXPECT_EQ(holder.transform().parent(), &pool->transform());
    EXPECT_EQ(holder.transform().childCount(), 1u) << "the decal stays on its holder";
}

// Three hits use up the entry's copies, so the fourth must take copy 0 off the first wall. The
// count stays at three because a mark is moved and none is added.
TEST_F(BulletMarks, WhenEveryMarkIsOutTheOldestMovesToTheNewHit) {
    engine::Object& first = surface("Glass");
    engine::Object& second = surface("Glass", {4, 0, 0});
    for (int i = 0; i < 3; ++i) effects->BulletMarks(hitOn(first, {0, 1, -0.5f}), false);
    engine::Object& oldest = copy(kGlass, 0);

    effects->BulletMarks(hitOn(second, {4, 1.5f, -0.5f}), false);

    EXPECT_EQ(&lastMark(kGlass), &oldest);
    EXPECT_EQ(oldest.transform().parent(), &second.transform());
    EXPECT_TRUE(engine::vectorsNear(oldest.transform().position(), {4, 1.5f, -0.525f}));
    EXPECT_EQ(marksOut(kGlass), 3);
}

// Whatever removes a marked object hands its marks back first, so the pool keeps every copy.
TEST_F(BulletMarks, RemovedPickupsAndBodiesLeaveTheirMarksToThePool) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing and so convert to this plain function pointer. Each
        // starts a removal that is due after half a second.
        void (*remove)(engine::Object&);
    };
    const Case cases[] = {
        {"dropped gun", [](engine::Object& o) {
             auto* pickup = o.addComponent<WeaponPickup>();
             pickup->startRoutine(pickup->DestroyWeapon(0.5f));
         }},
        {"corpse", [](engine::Object& o) { o.addComponent<RemoveBody>()->bodyStayTime = 0.5f; }},
    };
    for (const Case& c : cases) {
        engine::Object& carrier = surface("Metal");
        engine::Object& part = surface("Metal");
        // The mark sits on a child of the object being removed, so handing marks back has to reach
        // below the top object.
        part.transform().setParent(&carrier.transform());
        effects->BulletMarks(hitOn(part, {0, 1, -0.5f}), false);
        // A weak reference turns empty if the holder is destroyed, which is how the test notices a
        // mark lost along with its carrier.
        const engine::Ref<engine::Object> mark = &lastMark(kMetal);
        c.remove(carrier);

        headless.advance(2);

        // Carrier and part share this name, so finding nothing proves that both are gone.
        EXPECT_EQ(headless.find("Metal surface"), nullptr) << c.what << " removed";
        ASSERT_TRUE(mark) << c.what;
        EXPECT_FALSE(mark->activeSelf()) << c.what;
        EXPECT_EQ(mark->transform().parent(), &pool->transform()) << c.what;
    }
}

}  // namespace
}  // namespace weapons_test
