/*
 * Builds the list of sounds once and derives a seed from a sound's name. An entry carries its
 * level, length limits and channel count beside a closure that makes the samples, so building the
 * list synthesises nothing. The generator later seeds an Rng with seedFor(name), runs the closure
 * and scales the result to peakDb. Because the seed depends on the name alone, reordering entries
 * leaves their audio unchanged, while renaming one alters it.
 */
#include "tools/sounds/catalogue.h"

#include "tools/sounds/recipes/recipes.h"

namespace snd {

namespace {

using MonoRecipe = std::function<Samples(Rng&)>;

// Fills in what one-shots share: a 0.02 s minimum and a single channel. The mono recipe is wrapped
// to return a Sound whose right side is empty, which is how Sound marks mono.
SoundEntry oneShot(std::string name, double peakDb, double maxSeconds, MonoRecipe make) {
    return {std::move(name), peakDb, Role::OneShot, 0.02, maxSeconds, 1, [make = std::move(make)](Rng& rng) {
                return Sound{make(rng), {}};
            }};
}

std::vector<SoundEntry> build() {
    std::vector<SoundEntry> all;
    // Both helpers append to `all` by reference, so they are only usable inside this function.
    const auto add = [&](std::string name, double peakDb, double maxSeconds, MonoRecipe make) {
        all.push_back(oneShot(std::move(name), peakDb, maxSeconds, std::move(make)));
    };
    // Names count from 1 but recipes receive an index from 0: "pain" with 3 takes gives pain_1 to
    // pain_3, calling pain(0) to pain(2). `make` and `i` are captured by value because the closure
    // runs long after this call has returned.
    const auto takes = [&](const std::string& stem, int count, double peakDb, double maxSeconds,
                           const std::function<Samples(int, Rng&)>& make) {
        for (int i = 1; i <= count; ++i)
            add(stem + "_" + std::to_string(i), peakDb, maxSeconds, [make, i](Rng& rng) { return make(i - 1, rng); });
    };

    add("ui_click", -8, 0.2, uiClick);
    add("ui_buy", -6, 1.5, uiBuy);
    add("ui_error", -8, 0.5, uiError);
    // Loops bypass `add`, which would mark them OneShot. This one has two channels and its recipe
    // already returns a Sound, so it needs no wrapper.
    all.push_back({"menu_music", -3, Role::Loop, 20, 30, 2, menuMusic});
    all.push_back({"gameplay_ambience", -14, Role::Loop, 10, 30, 1, [](Rng& rng) {
                       return Sound{gameplayAmbience(rng), {}};
                   }});
    all.push_back({"underwater_ambience", -16, Role::Loop, 10, 30, 1, [](Rng& rng) {
                       return Sound{underwaterAmbience(rng), {}};
                   }});

    const std::vector<std::pair<std::string, Gun>> guns = {{"shot_pistol", Gun::Pistol},
                                                           {"shot_rifle", Gun::Rifle},
                                                           {"shot_shotgun", Gun::Shotgun},
                                                           {"shot_sniper", Gun::Sniper},
                                                           {"shot_smg", Gun::Smg},
                                                           {"shot_carbine", Gun::Carbine},
                                                           {"shot_battle_rifle", Gun::BattleRifle},
                                                           {"shot_machine_gun", Gun::MachineGun},
                                                           {"shot_revolver", Gun::Revolver},
                                                           {"shot_machine_pistol", Gun::MachinePistol},
                                                           {"shot_marksman", Gun::Marksman}};
    // The sniper peaks at -0.5 dB, about 0.94 of full scale, against 0.89 for the others at -1 dB.
    // `gun` is copied into the closure since `guns` is gone once build returns.
    for (const auto& [name, gun] : guns)
        add(name, gun == Gun::Sniper ? -0.5 : -1, 4.0, [gun](Rng& rng) { return gunshot(gun, rng); });
    add("soldier_shot", -4, 4.0, [](Rng& rng) { return gunshot(Gun::DistantRifle, rng); });
    add("bow_release", -3, 1.0, bowRelease);
    add("melee_swing", -6, 0.6, meleeSwing);
    add("melee_hit", -3, 0.6, meleeHit);
    add("dry_fire", -10, 0.3, dryFire);

    // The limit must outlast the recipe's last step: the rifle's final clack starts at 1.35 s,
    // under a limit of 2.0.
    add("reload_pistol", -8, 1.5, [](Rng& rng) { return reload(Reload::Pistol, rng); });
    add("reload_rifle", -8, 2.0, [](Rng& rng) { return reload(Reload::Rifle, rng); });
    add("reload_shotgun_shell", -8, 0.6, [](Rng& rng) { return reload(Reload::ShotgunShell, rng); });
    add("bow_draw", -10, 1.0, bowDraw);
    add("weapon_switch", -9, 0.8, weaponSwitch);
    add("sights_up", -14, 0.4, [](Rng& rng) { return sightsMove(true, rng); });
    add("sights_down", -14, 0.4, [](Rng& rng) { return sightsMove(false, rng); });

    const std::vector<std::pair<std::string, Surface>> surfaces = {
        {"metal", Surface::Metal}, {"wood", Surface::Wood},   {"stone", Surface::Stone}, {"dirt", Surface::Dirt},
        {"grass", Surface::Grass}, {"water", Surface::Water}, {"flesh", Surface::Flesh}, {"glass", Surface::Glass}};
    // Bullets meet everything but grass (they hit the dirt under it); feet meet neither bodies nor glass.
    for (const auto& [name, surface] : surfaces) {
        if (surface != Surface::Grass)
            add("impact_" + name, -5, 1.5, [surface](Rng& rng) { return impact(surface, rng); });
        // Six surfaces with four takes each give 24 footsteps. The recipe ignores the take index,
        // so takes differ only through the seed from their numbered names.
        if (surface != Surface::Flesh && surface != Surface::Glass)
            takes("footstep_" + name, 4, -12, 0.8, [surface](int, Rng& rng) { return footstep(surface, rng); });
    }
    add("land_dirt", -8, 1.0, [](Rng& rng) { return landing(Surface::Dirt, rng); });
    add("land_hard", -8, 1.0, [](Rng& rng) { return landing(Surface::Stone, rng); });
    takes("ladder_step", 2, -12, 1.0, [](int, Rng& rng) { return ladderStep(rng); });
    takes("swim_stroke", 2, -12, 1.0, [](int, Rng& rng) { return swimStroke(rng); });

    // Counts match the tables in the recipes, three cries for pain and two for death. The recipes
    // wrap the index, so a higher count would reuse a cry with a different seed.
    takes("pain", 3, -4, 0.8, pain);
    takes("death", 2, -4, 1.5, death);
    add("enemy_alert", -4, 1.5, enemyAlert);
    add("heartbeat", -6, 1.2, heartbeat);
    takes("voice_alert", 3, -4, 1.2, voiceAlert);
    takes("voice_taunt", 3, -4, 2.0, voiceTaunt);
    takes("voice_follow", 2, -4, 1.5, voiceFollow);
    takes("voice_stay", 2, -4, 1.2, voiceStay);
    takes("voice_move", 2, -4, 1.2, voiceMove);
    // A single take still gets its number: voice_joke_1.
    takes("voice_joke", 1, -4, 2.5, voiceJoke);

    add("explosion", -0.5, 6.0, explosion);
    add("grenade_bounce", -8, 1.0, grenadeBounce);
    add("mine_beep", -6, 0.4, mineBeep);
    takes("shell_casing", 2, -14, 1.0, [](int, Rng& rng) { return shellCasing(rng); });
    add("pickup_ammo", -6, 0.6, [](Rng& rng) { return pickup(Pickup::Ammo, rng); });
    add("pickup_health", -6, 1.5, [](Rng& rng) { return pickup(Pickup::Health, rng); });
    add("pickup_coin", -6, 1.0, [](Rng& rng) { return pickup(Pickup::Coin, rng); });
    add("pickup_weapon", -6, 0.8, [](Rng& rng) { return pickup(Pickup::Weapon, rng); });
    takes("foliage_rustle", 3, -10, 1.2, foliageRustle);
    takes("fence_rattle", 2, -10, 1.2, fenceRattle);
    add("wood_break", -4, 1.5, woodBreak);
    add("eat", -8, 1.2, eat);
    add("drink", -8, 1.2, drink);
    add("mission_complete", -3, 4.0, missionComplete);
    // The last notes start at 1.25 s and hold for 1.3 s, ending at 2.55 s; the rest of the limit
    // is room for the reverb tail.
    add("mission_failed", -3, 4.5, missionFailed);
    return all;
}

}  // namespace

// Built on the first call and kept until the program ends, so references to entries stay valid.
const std::vector<SoundEntry>& catalogue() {
    static const std::vector<SoundEntry> all = build();
    return all;
}

// Bytes are read as unsigned char so that those above 127 are not sign-extended into the upper
// bits, which would make the seed depend on the platform's char. The multiplication wraps modulo
// 2^64 by design of unsigned arithmetic.
std::uint64_t seedFor(const std::string& name) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace snd
