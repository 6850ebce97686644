// Pickups the player takes by walking into them, over the real weapon templates: what
// each tag pays, that only the player takes them and only once, that a kit is left
// lying for a player who cannot use it, and which gun a weapon pickup selects.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "game/pickup_items.h"
#include "player/health_text.h"
#include "state/pref_keys.h"
#include "state/pref_store.h"
#include "tests/weapons/weapon_fixture.h"

namespace {

// The same path goes into each pickup's template and into the count of playing sounds, so the two
// cannot drift apart.
constexpr const char* kHealthSound = "sounds/pickup_health.wav";

// A pickup as the game's templates build one: a trigger volume that stands it up and a model
// as its first child. The level's notice text sits on an inactive stand-in controller.
std::string pickup(std::string_view name, std::string_view tag, std::string_view child, float x) {
    // The pickup's name doubles as its id, and PickItemObject points at the model through the id
    // with "model" added: "kit" refers to "kitmodel". The child's own name is separate, as a
    // weapon pickup is told apart by it.
    return R"({"id": ")" + std::string(name) + R"(", "name": ")" + std::string(name) + R"(", "tag": ")" +
           std::string(tag) + R"(", "layer": 2, "position": [)" + std::to_string(x) +
           R"(, 0.5, 4], "components": [{"type": "SphereCollider", "radius": 0.4, "isTrigger": true},
             {"type": "PickupItems", "pickupSound": ")" + kHealthSound + R"(", "PickItemObject": ")" + std::string(name) +
           R"(model"}], "children": [{"id": ")" + std::string(name) + R"(model", "name": ")" + std::string(child) +
           R"(", "components": [{"type": "MeshFilter", "mesh": "Box"}, {"type": "MeshRenderer"}]}]})";
}

class Pickups : public weapons_test::WeaponFixture {
protected:
    // The pickups stand two units apart with a radius of 0.4, so their volumes do not overlap. The
    // loop publishes the controller by hand because its object is inactive, and notice is read
    // only after that, through the published instance.
    void SetUp() override {
        load(pickup("kit", "HealthKit", "Kit", 0) + "," + pickup("coins", "Coins", "Coin", 2) + "," +
             pickup("m4", "Weapon", "M4", 4) + "," + pickup("carbon", "Weapon", "Carbon", 6) + "," +
             pickup("other", "Weapon", "Crossbow", 8) + "," + pickup("kit1", "HealthKit", "Kit", 10) + "," +
             pickup("kit2", "HealthKit", "Kit", 12) + "," + pickup("kit3", "HealthKit", "Kit", 14) + "," +
             pickup("kit4", "HealthKit", "Kit", 16) + "," + R"(
            {"name": "Crate", "position": [20, 0.5, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
            {"name": "Level", "active": false, "components": [{"type": "GameController", "NotifcationText": "notice"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"id": "notice", "name": "Notice", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        for (const auto& o : world.world().activeScene()->objects())
            if (o->name() == "Level") GameController::Instance_ = o->getComponent<GameController>();
        notice = GameController::Instance_.get()->NotifcationText.get();
        healFlash = &world.create("Heal Flash");
        healFlash->setActive(false);
        healFlash->transform().setParent(&player->transform());
        healFlash->transform().setAsFirstSibling();
    }
    PickupItems& item(std::string_view name) { return *object(name).getComponent<PickupItems>(); }
    engine::Collider& playerBody() { return *player->object().getComponent<engine::Collider>(); }
    engine::Collider& crate() { return *object("Crate").getComponent<engine::Collider>(); }
    // An object already marked for destruction counts as gone, even while the world can still find
    // it.
    bool present(std::string_view name) {
        engine::Object* o = world.find(name);
        return o && !o->destroyPending();
    }
    // A source counts only while it is still playing, so the number falls again as sounds end.
    // Read it soon after a touch, or compare it with an earlier reading.
    int soundsPlaying() {
        int n = 0;
        for (const engine::AudioSource* s : world.world().findAll<engine::AudioSource>())
            if (s->isPlaying() && s->clip().path == kHealthSound) ++n;
        return n;
    }
    // The handler is called directly, without a physics step, so the pickup reacts before the call
    // returns and the player's position does not matter.
    void touch(std::string_view name, engine::Collider& by) { item(name).onTriggerEnter(by); }

    engine::Text* notice = nullptr;
    engine::Object* healFlash = nullptr;
};

TEST_F(Pickups, OnlyThePlayerTakesThemAndEachTagPaysItsOwn) {
    // Starting at 50 leaves room for the full 25, so the 100 cap plays no part here.
    player->hitPoints = 50;
    const int coins = pref::read(pref::TotalCoins);
    for (const char* name : {"kit", "coins"}) touch(name, crate());
    // The frame gives any removal the crate might have caused time to take effect before presence
    // is checked.
    frames(1);
    EXPECT_TRUE(present("kit") && present("coins")) << "a crate takes nothing";
    EXPECT_FLOAT_EQ(player->hitPoints, 50);
    EXPECT_EQ(pref::read(pref::TotalCoins), coins);

    touch("coins", playerBody());
    EXPECT_EQ(pref::read(pref::TotalCoins), coins + 50);
    EXPECT_EQ(notice->text, "Coins +50");
    EXPECT_EQ(notice->color, engine::Color::blue());
    EXPECT_TRUE(notice->object().activeSelf()) << "the notice shows";

    touch("kit", playerBody());
    EXPECT_FLOAT_EQ(player->hitPoints, 75) << "a kit gives its 25";
    EXPECT_EQ(notice->text, "Health +20");
    EXPECT_EQ(notice->color, engine::Color::green());
    EXPECT_TRUE(healFlash->activeSelf()) << "the player's heal effect, its first child, comes on";
    frames(1);
    // One sound for the coins and one for the kit; the crate's two touches add none.
    EXPECT_EQ(soundsPlaying(), 2);
    EXPECT_FALSE(present("kit"));
    EXPECT_FALSE(present("coins"));
}

// Three contacts reach each pickup before any frame passes, mixing both handlers, so the single
// payment cannot rely on the object having been removed in between. Paying once gives 50 coins and
// 40 + 25 = 65 health; paying twice would give 100 and 90.
TEST_F(Pickups, TwoContactsInOneFramePayOnce) {
    const int coins = pref::read(pref::TotalCoins);
    player->hitPoints = 40;
    engine::Collision contact;
    contact.collider = &playerBody();
    contact.object = &player->object();
    for (PickupItems* taken : {&item("coins"), &item("kit")}) {
        taken->onCollisionEnter(contact);
        taken->onTriggerEnter(playerBody());
        taken->onCollisionEnter(contact);
    }
    frames(1);
    EXPECT_EQ(pref::read(pref::TotalCoins), coins + 50);
    EXPECT_FLOAT_EQ(player->hitPoints, 65);
    EXPECT_EQ(soundsPlaying(), 2);
}

TEST_F(Pickups, AKitHealsUpToAHundredAndIsLeftForAPlayerWhoCannotUseIt) {
    auto* readout = world.create("Health Readout").addComponent<HealthText>();
    player->HealthText1 = readout;
    struct Case {
        const char* kit;
        float health;
        float after;
        bool taken;
    };
    // A kit at 90 health would reach 115 and is capped at 100. At 100 it is left lying, at 150 the
    // surplus health is not cut down to the cap, and at 0 a kit does not revive the player.
    for (const Case c : {Case{"kit1", 90, 100, true}, Case{"kit2", 100, 100, false}, Case{"kit3", 150, 150, false},
                         Case{"kit4", 0, 0, false}}) {
        SCOPED_TRACE(c.health);
        // All cases share one player, notice and heal effect, so each is set back first; otherwise
        // the kit taken in the first case would make the later ones look taken too.
        healFlash->setActive(false);
        notice->setText("");
        readout->healthGui = 0;
        player->hitPoints = c.health;
        // The sound of a kit taken earlier may still be playing, so only the difference counts.
        const int soundsBefore = soundsPlaying();
        touch(c.kit, playerBody());
        frames(1);
        EXPECT_FLOAT_EQ(player->hitPoints, c.after);
        EXPECT_EQ(present(c.kit), !c.taken);
        EXPECT_EQ(healFlash->activeSelf(), c.taken);
        EXPECT_EQ(notice->text, c.taken ? "Health +20" : "");
        EXPECT_EQ(soundsPlaying() - soundsBefore, c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_FLOAT_EQ(readout->healthGui, 100) << "the read-out shows the capped health";
        }
    }
}

// The cases share one inventory, so the gun in hand carries over: from slot 5, M4 moves it to 16
// and Carbon to 3, and Crossbow also ends on 3.
TEST_F(Pickups, AWeaponPickupSelectsTheGunItsFirstChildNames) {
    struct Case {
        const char* pickup;
        int slot;
    };
    select(5);
    for (const Case c : {Case{"m4", 16}, Case{"carbon", 3}, Case{"other", 3}}) {
        SCOPED_TRACE(c.pickup);
        touch(c.pickup, playerBody());
        // Only the renderer is off at this point. The object stays alive for a while, so the model
        // can still be reached as the first child.
        EXPECT_FALSE(object(c.pickup).transform().child(0)->object().getComponent<engine::MeshRenderer>()->enabled())
            << "its model goes at once";
        seconds(0.3);
        EXPECT_TRUE(present(c.pickup)) << "the pickup lingers a moment";
        // With the 0.3 seconds above this makes 1.8, so the pickup must vanish between those two
        // moments. The weapon is read after the wait, which leaves a change of gun time to finish.
        seconds(1.5);
        EXPECT_FALSE(present(c.pickup));
        EXPECT_EQ(inventory->currentWeapon, c.slot);
    }
}

// The physics' own contacts: the player walks forward into coins lying ahead, stood up by then.
TEST_F(Pickups, WalkingIntoAPickupTakesIt) {
    engine::Object& coins = object("coins");
    // The template gives no rotation, so the quarter turn about X must have come from the pickup
    // itself. The half-degree margin allows for rounding.
    EXPECT_LT(engine::Quaternion::angle(coins.transform().rotation(), engine::Quaternion::euler(90, 0, 0)), 0.5f);
    coins.transform().setPosition({0, 0.5f, 2});
    // One frame at the new spot shows that the coins are not taken before the player moves.
    frames(1);
    ASSERT_TRUE(present("coins"));
    const int paid = pref::read(pref::TotalCoins);
    engine::Input::setVirtualAxis("Joystick Move Y", 1);
    // The 180-frame limit makes a missed contact fail the check below instead of looping for ever.
    for (int i = 0; i < 180 && present("coins"); ++i) frames(1);
    // The axis keeps its value until it is set again, so the stick is released once the walk is
    // over.
    engine::Input::setVirtualAxis("Joystick Move Y", 0);
    EXPECT_FALSE(present("coins"));
    EXPECT_EQ(pref::read(pref::TotalCoins), paid + 50);
}

}  // namespace
