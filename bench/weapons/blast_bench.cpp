// A chain of ten explosive barrels, 1.5 m apart, going off beside ten soldiers on open ground,
// headless with every service: the frames in which barrels blow up (sight rays, damage, the
// soldiers' deaths and ragdolls, pushes, effects, sounds) against a quiet frame, their heap
// allocations, and how many soldiers the chain killed. Five fresh runs; one key=value line each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/heap_counter.h"
#include "engine/content/template_store.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "npc/character_damage.h"
#include "tests/support/game_world.h"
#include "weapons/explosive_object.h"

namespace {

using Clock = std::chrono::steady_clock;
// Also the number of soldiers: chain() places one beside each barrel, and the killed count relies
// on that.
constexpr int kBarrels = 10;
constexpr int kRuns = 5;
constexpr int kChainFrames = 180;

// The figures of one chain. The blast fields stay zero when no barrel goes off.
struct Run {
    int blastFrames = 0;
    double worstBlastMs = 0;
    double meanBlastMs = 0;
    double quietMs = 0;
    double allocationsPerBlastFrame = 0;
    int killed = 0;
};

engine::Object* place(const char* templatePath, engine::Vector3 at) {
    std::vector<std::string> errors;
    return engine::spawn(engine::loadTemplate(templatePath, errors), at, engine::Quaternion::identity());
}

// Builds a fresh world on each call, so a run starts with all its barrels and soldiers whatever
// the last one destroyed.
Run chain() {
    testing_support::GameWorld w;
    w.loadSceneJson(R"({"objects": [{"name": "Ground", "tag": "Dirt",
        "components": [{"type": "BoxCollider", "size": [200, 1, 200], "center": [0, -0.5, 0]}]}]})");
    std::vector<ExplosiveObject*> barrels;
    for (int i = 0; i < kBarrels; ++i) {
        // Barrel i stands at x = 1.5 * i, so the row spans 0 to 13.5 m, with each soldier 3.5 m
        // away along z.
        barrels.push_back(place("Explosives/ExplosiveBarrel", {i * 1.5f, 0.46f, 0})->getComponent<ExplosiveObject>());
        place("Soldiers/SoldierDesert", {i * 1.5f, 0, 3.5f});
    }
    // Sixty steps pass before any measurement, which keeps the first frames after spawning out of
    // the quiet time. That time is a single step, not a mean.
    w.step(60);
    const Clock::time_point q = Clock::now();
    w.step();
    Run run;
    run.quietMs = std::chrono::duration<double, std::milli>(Clock::now() - q).count();

    // Only the first barrel is damaged here; the others have to be set off by the chain itself.
    barrels.front()->ApplyDamage(1000);
    long allocations = 0;
    double totalMs = 0;
    for (int frame = 0; frame < kChainFrames; ++frame) {
        // The sum of audioPlayed over the barrels, taken before and after the step, tells whether
        // one blew up during it. Both sums are taken outside the timed span.
        int before = 0;
        for (const ExplosiveObject* b : barrels) before += b->audioPlayed;
        const long heapBefore = bench::heapAllocations();
        const Clock::time_point start = Clock::now();
        w.step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        int after = 0;
        for (const ExplosiveObject* b : barrels) after += b->audioPlayed;
        // Frames without a new blast add nothing to the totals. Several barrels in one step make
        // one blast frame: a sum going from 3 to 5 counts once.
        if (after == before) continue;
        ++run.blastFrames;
        totalMs += ms;
        run.worstBlastMs = std::max(run.worstBlastMs, ms);
        allocations += bench::heapAllocations() - heapBefore;
    }
    // Guards the division for a run in which no barrel went off.
    run.meanBlastMs = run.blastFrames ? totalMs / run.blastFrames : 0;
    run.allocationsPerBlastFrame = run.blastFrames ? static_cast<double>(allocations) / run.blastFrames : 0;
    for (const CharacterDamage* soldier : w.world().findAll<CharacterDamage>()) run.killed += soldier->hitPoints <= 0;
    // Soldiers whose CharacterDamage is no longer found count as killed too. With 7 of 10 still
    // found and 2 of those at zero hit points or below, the result is 2 + 3 = 5.
    run.killed += kBarrels - static_cast<int>(w.world().findAll<CharacterDamage>().size());
    return run;
}

}  // namespace

int main() {
    engine::log::setConsoleEnabled(false);
    for (int i = 0; i < kRuns; ++i) {
        const Run r = chain();
        std::printf("scenario=blasts case=chain barrels=%d soldiers=%d blast_frames=%d worst_blast_frame_ms=%.3f "
                    "mean_blast_frame_ms=%.3f quiet_frame_ms=%.3f allocations_per_blast_frame=%.0f killed=%d\n",
                    kBarrels, kBarrels, r.blastFrames, r.worstBlastMs, r.meanBlastMs, r.quietMs,
                    r.allocationsPerBlastFrame, r.killed);
    }
    return 0;
}
