#!/usr/bin/env bash
# The windowed game's cost in GamePlay: each environment standing and walking (a
# replayed recording that holds the move stick forward and turns), at 1280x720 and
# 160x90, on 4 cores. One `draw_stats` line per case: the last frames' mean draw
# calls (shadow pass included), triangles and wall-clock frame time.
#   bench/render/gameplay_frames.sh [BUILD] [FRAMES]
set -euo pipefail
build=${1:-build}
frames=${2:-400}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
    echo '{"format": "fps-input", "version": 1}'
    for ((i = 0; i < frames; ++i)); do echo '{"axes": {"Vertical": [1, 1], "Mouse X": [0.4, 0.4]}}'; done
} > "$work/walk.input"
{
    echo '{"format": "fps-input", "version": 1}'
    for ((i = 0; i < frames; ++i)); do echo '{}'; done
} > "$work/stand.input"

for env in 1 2; do
    for mode in stand walk; do
        for size in 1280x720 160x90; do
            echo "{\"version\": 1, \"values\": {\"CurrentLevel\": {\"int\": $env}}}" > "$work/prefs.json"
            line=$(SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=dummy taskset -c 0-3 \
                "$build/fps" --scene GamePlay --frames "$frames" --width "${size%x*}" --height "${size#*x}" \
                --prefs "$work/prefs.json" --input "$work/$mode.input" --draw-stats 2>/dev/null | grep '^draw_stats')
            echo "Env$env $mode $size $line"
        done
    done
done
