/*
 * Holds the table of models, tying each name and family to the functions that build the model and
 * the limits its written file is checked against. Small lambdas fill in what guns, soldiers and
 * items have in common; models that fit none of them are spelled out as whole entries. Entries are
 * filled by position, so the order of fields in ModelEntry matters here. The checker and the
 * contact sheet both walk the finished table, and neither changes it.
 */
#include "tools/models/catalogue.h"

#include "tools/models/recipes/recipes.h"

namespace mdl {

namespace {

using Names = std::vector<std::string>;

// A phone draws a gun in the view the whole time and many soldiers at once.
constexpr int kGunBudget = 3000;
// Limits the full model only. A companion is held to a third of the triangles its full model
// really has, so a soldier of 4500 leaves its companion 1500.
constexpr int kSoldierBudget = 5000;
// The usual ceiling for an item; the budget is still an argument of the lambda, which lets the
// explosive barrel ask for 2000.
constexpr int kItemBudget = 1500;

// The check wants these as nodes without geometry, and it also holds Muzzle to the front of the
// model's bounds. The bow lists its own sockets, as it has a Nock and no ShellPort or
// MagazineWell.
const Names kGunSockets = {"Muzzle", "ShellPort", "MagazineWell", "Sight"};
// Listed as an entry's parts rather than its sockets, so a soldier's bone without geometry counts
// as a fault.
const Names kBones = {"Hips",     "Chest",  "Head",  "UpperArmR", "ForearmR", "UpperArmL",
                      "ForearmL", "ThighR", "ShinR", "ThighL",    "ShinL"};

// The first corner must be the lower one in x, y and z: the check compares against min and max as
// given and does not sort them.
Box box(engine::Vector3 min, engine::Vector3 max) { return {min, max}; }

std::vector<ModelEntry> build() {
    // Both closures hold the same recipe by value as a plain function pointer, so they stay valid
    // after this lambda is gone. Since makeLowDetail is set, a gun added this way must also have a
    // companion file, or the check reports a fault.
    const auto gun = [](std::string name, Box within, Box reaches, Names parts, ModelDoc (*make)(Detail)) {
        return ModelEntry{std::move(name),
                          "weapons",
                          kGunBudget,
                          within,
                          reaches,
                          std::move(parts),
                          kGunSockets,
                          [make] { return make(Detail::Full); },
                          [make] { return make(Detail::Far); }};
    };
    // The kits share one pair of boxes and one list of bones, so a new kit has to fit the same
    // body. The boxes also fix the feet to the ground: the lowest point may lie between y = -0.001
    // and y = 0.005. The closing true asks for one material per bone.
    const auto soldierEntry = [](std::string name, Kit kit) {
        return ModelEntry{std::move(name),
                          "characters",
                          kSoldierBudget,
                          box({-0.4f, -0.001f, -0.3f}, {0.4f, 1.98f, 0.3f}),
                          box({-0.3f, 0.005f, -0.15f}, {0.3f, 1.9f, 0.15f}),
                          kBones,
                          {"WeaponSocket", "HeadTop"},
                          [kit] { return soldier(kit, Detail::Full); },
                          [kit] { return soldier(kit, Detail::Far); },
                          true};
    };
    // Item recipes take no Detail, and the entry stops at make, which leaves makeLowDetail empty
    // and oneMaterialPerPart false. An item's companion is therefore optional and is checked only
    // when a file for it exists.
    const auto item = [](std::string name, int budget, Box within, Box reaches, Names parts, Names sockets,
                         ModelDoc (*make)()) {
        return ModelEntry{std::move(name),    "items", budget, within, reaches, std::move(parts),
                          std::move(sockets), make};
    };
    // Of the two boxes in an entry, the first is the outer limit and the second the least extent,
    // in metres. The pistol must end before z = 0.15 and still reach 0.13, so its front may fall
    // anywhere in those two centimetres. A recipe that changes a model's size beyond that needs
    // both boxes changed with it.
    return {
        gun("pistol", box({-0.03f, -0.13f, -0.08f}, {0.03f, 0.07f, 0.15f}),
            box({-0.01f, -0.1f, -0.05f}, {0.01f, 0.045f, 0.13f}), {"Frame", "Slide", "Barrel", "Magazine", "Trigger"},
            pistol),
        gun("revolver", box({-0.03f, -0.12f, -0.08f}, {0.03f, 0.08f, 0.23f}),
            box({-0.01f, -0.09f, -0.06f}, {0.01f, 0.06f, 0.21f}), {"Frame", "Barrel", "Cylinder", "Hammer", "Trigger"},
            revolver),
        gun("machine_pistol", box({-0.03f, -0.22f, -0.08f}, {0.03f, 0.07f, 0.18f}),
            box({-0.01f, -0.19f, -0.05f}, {0.01f, 0.045f, 0.165f}),
            {"Frame", "Slide", "Barrel", "Selector", "Magazine", "Trigger"}, machinePistol),
        gun("carbine", box({-0.04f, -0.2f, -0.36f}, {0.04f, 0.14f, 0.5f}),
            box({-0.015f, -0.15f, -0.33f}, {0.015f, 0.1f, 0.48f}),
            {"Receiver", "Handguard", "Barrel", "Optic", "Stock", "Magazine", "ChargingHandle", "Bolt", "Trigger"},
            carbine),
        gun("assault_rifle", box({-0.05f, -0.26f, -0.47f}, {0.05f, 0.12f, 0.66f}),
            box({-0.015f, -0.2f, -0.44f}, {0.015f, 0.09f, 0.63f}),
            {"Receiver", "Handguard", "Barrel", "Stock", "Magazine", "ChargingHandle", "Selector", "Trigger",
             "RearSight"},
            assaultRifle),
        gun("battle_rifle", box({-0.05f, -0.18f, -0.49f}, {0.05f, 0.13f, 0.73f}),
            box({-0.015f, -0.13f, -0.46f}, {0.015f, 0.1f, 0.71f}),
            {"Receiver", "Handguard", "Barrel", "Magazine", "Stock", "ChargingHandle", "Trigger"}, battleRifle),
        gun("marksman_rifle", box({-0.05f, -0.14f, -0.43f}, {0.05f, 0.14f, 0.8f}),
            box({-0.015f, -0.1f, -0.41f}, {0.015f, 0.12f, 0.78f}),
            {"Receiver", "Handguard", "Barrel", "Scope", "Magazine", "Stock", "Bolt", "Trigger"}, marksmanRifle),
        gun("smg", box({-0.04f, -0.23f, -0.35f}, {0.04f, 0.11f, 0.33f}),
            box({-0.015f, -0.2f, -0.33f}, {0.015f, 0.07f, 0.3f}),
            {"Receiver", "Barrel", "Magazine", "Stock", "ChargingHandle", "Trigger"}, submachineGun),
        gun("pump_shotgun", box({-0.04f, -0.14f, -0.48f}, {0.04f, 0.1f, 0.76f}),
            box({-0.015f, -0.11f, -0.45f}, {0.015f, 0.06f, 0.73f}), {"Receiver", "Barrel", "Pump", "Stock", "Trigger"},
            pumpShotgun),
        gun("sniper_rifle", box({-0.08f, -0.13f, -0.52f}, {0.08f, 0.16f, 0.88f}),
            box({-0.015f, -0.1f, -0.5f}, {0.05f, 0.14f, 0.85f}),
            {"Receiver", "Stock", "Barrel", "Bolt", "Scope", "Magazine", "Bipod", "Trigger"}, sniperRifle),
        gun("light_machine_gun", box({-0.1f, -0.26f, -0.44f}, {0.1f, 0.15f, 0.74f}),
            box({-0.06f, -0.22f, -0.42f}, {0.06f, 0.13f, 0.71f}),
            {"Receiver", "FeedCover", "Barrel", "Magazine", "Bipod", "Stock", "ChargingHandle", "Trigger"},
            lightMachineGun),
        {"knife",
         "weapons",
         800,
         box({-0.02f, -0.03f, -0.08f}, {0.02f, 0.03f, 0.24f}),
         box({-0.005f, -0.012f, -0.07f}, {0.005f, 0.012f, 0.23f}),
         {"Handle", "Blade"},
         {"Tip"},
         knife},
        {"bow",
         "weapons",
         2000,
         box({-0.03f, -0.66f, -0.12f}, {0.03f, 0.66f, 0.66f}),
         box({-0.01f, -0.6f, -0.08f}, {0.01f, 0.6f, 0.63f}),
         {"Riser", "LimbUpper", "LimbLower", "String", "Arrow"},
         {"Nock", "Muzzle", "Sight"},
         bow},
        {"arrow",
         "weapons",
         400,
         box({-0.03f, -0.03f, -0.37f}, {0.03f, 0.03f, 0.38f}),
         box({-0.003f, -0.003f, -0.35f}, {0.003f, 0.003f, 0.37f}),
         {"Shaft"},
         {"Tip", "Nock"},
         arrow},
        {"frag_grenade",
         "weapons",
         1200,
         box({-0.05f, -0.05f, -0.05f}, {0.05f, 0.08f, 0.05f}),
         box({-0.025f, -0.04f, -0.025f}, {0.025f, 0.06f, 0.025f}),
         {"Body", "Fuse", "Lever", "Pin"},
         {},
         fragGrenade},
        {"fp_arms",
         "characters",
         kGunBudget,
         box({-0.4f, -0.35f, -0.65f}, {0.25f, 0.1f, 0.32f}),
         box({-0.3f, -0.2f, -0.5f}, {0.14f, 0.0f, 0.25f}),
         {"UpperArmR", "ForearmR", "HandR", "IndexR", "UpperArmL", "ForearmL", "HandL"},
         {"GripR", "GripL"},
         firstPersonArms},
        soldierEntry("soldier_woodland", Kit::Woodland),
        soldierEntry("soldier_desert", Kit::Desert),
        soldierEntry("player_body", Kit::Player),
        item("health_kit", kItemBudget, box({-0.2f, -0.001f, -0.15f}, {0.2f, 0.2f, 0.15f}),
             box({-0.17f, 0.005f, -0.12f}, {0.17f, 0.14f, 0.12f}), {"Case", "Lid"}, {"Centre"}, healthKit),
        item("coin", kItemBudget, box({-0.09f, -0.09f, -0.02f}, {0.09f, 0.09f, 0.02f}),
             box({-0.07f, -0.07f, -0.006f}, {0.07f, 0.07f, 0.006f}), {"Face"}, {}, coin),
        item("ammo_box", kItemBudget, box({-0.17f, -0.001f, -0.09f}, {0.17f, 0.21f, 0.09f}),
             box({-0.14f, 0.005f, -0.07f}, {0.14f, 0.18f, 0.07f}), {"Body", "Lid"}, {"Centre"}, ammoBox),
        item("explosive_barrel", 2000, box({-0.31f, -0.001f, -0.31f}, {0.31f, 0.92f, 0.31f}),
             box({-0.28f, 0.005f, -0.28f}, {0.28f, 0.88f, 0.28f}), {"Drum"}, {"Centre"}, explosiveBarrel),
        item("mine", kItemBudget, box({-0.12f, -0.001f, -0.12f}, {0.12f, 0.09f, 0.12f}),
             box({-0.09f, 0.005f, -0.09f}, {0.09f, 0.06f, 0.09f}), {"Housing", "Plate"}, {"Centre"}, mine),
    };
}

}  // namespace

// The table is built on the first call, once even if threads race for it, and the reference stays
// good until the program exits. Building it runs no recipe; it only stores the callables. Call it
// from main onwards, not from another file's static initialiser: build() copies kGunSockets and
// kBones, which might not be constructed by then.
const std::vector<ModelEntry>& catalogue() {
    static const std::vector<ModelEntry> all = build();
    return all;
}

}  // namespace mdl
