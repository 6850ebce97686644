#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints their figures.
set -euo pipefail
build=${1:-build}
"$build/bench/engine/core_bench" --benchmark_counters_tabular=true
"$build/bench/physics/physics_bench"
"$build/bench/navigation/navigation_bench"
"$build/bench/agents_rays/agents_rays"
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$build/bench/render/render_bench"
"$build/bench/render/render_allocations_bench"
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$build/bench/model/model_bench"
"$build/bench/animation/animation_bench" --benchmark_counters_tabular=true
"$build/bench/ui/ui_bench" --benchmark_counters_tabular=true
"$build/bench/gameplay/gameplay_bench"
"$build/bench/autoplay/survival_soak_bench"
"$build/bench/weapons/blast_bench"
"$build/bench/player/movement_bench"
"$(dirname "$0")/../bench/render/gameplay_frames.sh" "$build"
