/*
 * Fills a world with a floor and boxes as navigation mesh sources, drawing sizes and places from a
 * fixed-seed generator. The order of the draws is part of the level: one more or one fewer changes
 * every box after it.
 */
#include "bench/navigation/bench_level.h"

#include <cstdint>

#include "engine/core/object.h"
#include "engine/navigation/navmesh_source.h"

namespace nav_bench {
namespace {

void addBox(engine::World& world, const engine::Vector3& centre, const engine::Vector3& size) {
    engine::Object& o = world.createObject("Box");
    o.transform().setPosition(centre);
    o.addComponent<engine::NavMeshSource>()->setSize(size);
}

}  // namespace

void addBenchLevel(engine::World& world) {
    addBox(world, {0, -0.5f, 0}, {100, 1, 100});
    std::uint32_t state = 12345;
    auto next = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;  // a fixed sequence, not a quality one
        // The upper 24 bits divided by 2^24 give a fraction from 0 up to but not including 1.
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 50; ++i) {
        const engine::Vector3 size{next(2, 6), next(1.5f, 4), next(2, 6)};
        addBox(world, {next(-45, 45), size.y / 2, next(-45, 45)}, size);
    }
}

}  // namespace nav_bench
