#!/usr/bin/env bash
# The windowed game's cost in GamePlay: each environment standing and walking (a
# replayed recording that holds the move stick forward and turns), at 1280x720 and
# 160x90, on 4 cores, and standing with the automatic rifle's trigger held (shots,
# marks, tracers, shells); then Env1 with ten soldiers fighting ahead (with the
# trigger held there the player falls within seconds). One `draw_stats` line per
# case: the last frames' mean draw calls (shadow pass included), triangles and
# wall-clock frame time.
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
# The trigger held for the last three seconds (one magazine; the gun is ready after two),
# the mouse pulling down against the climb: the frames counted are a sustained burst ahead.
trigger=$((frames > 300 ? frames - 180 : 120))
{
    echo '{"format": "fps-input", "version": 1}'
    for ((i = 0; i < trigger; ++i)); do echo '{}'; done
    for ((i = trigger; i < frames; ++i)); do echo '{"buttons": ["Fire"], "axes": {"Mouse Y": [-0.15, -0.15]}}'; done
} > "$work/fire.input"

# Env1 again with ten soldiers before the player (a content copy: one player spawn, the soldiers
# 12 to 20 m ahead of it, who then fight).
cp -r "$(dirname "$0")/../../content" "$work/content"
soldiers=""
for ((i = 0; i < 10; ++i)); do
    soldiers+="{ \"template\": \"Soldiers/SoldierDesert\", \"name\": \"Bench Soldier $i\", \"position\": [$((i * 2 - 9)), 0, $((-21 + (i % 3) * 3))], \"rotation\": [0, 180, 0] },"
done
sed -i -e '/"Env1 Player Spawn [23]"/d' \
    -e "s|{ \"name\": \"Env1 Player Spawn 1\"|$soldiers{ \"name\": \"Env1 Player Spawn 1\"|" "$work/content/scenes/GamePlay.json"

for env in 1 2; do
    for mode in stand walk fire; do
        for size in 1280x720 160x90; do
            echo "{\"version\": 1, \"values\": {\"CurrentLevel\": {\"int\": $env}}}" > "$work/prefs.json"
            line=$(SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=dummy taskset -c 0-3 \
                "$build/fps" --scene GamePlay --frames "$frames" --width "${size%x*}" --height "${size#*x}" \
                --prefs "$work/prefs.json" --input "$work/$mode.input" --draw-stats 2>/dev/null | grep '^draw_stats')
            echo "Env$env $mode $size $line"
        done
    done
done
for size in 1280x720 160x90; do
    echo '{"version": 1, "values": {"CurrentLevel": {"int": 1}}}' > "$work/prefs.json"
    line=$(SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=dummy taskset -c 0-3 \
        "$build/fps" --scene GamePlay --frames "$frames" --width "${size%x*}" --height "${size#*x}" \
        --content "$work/content" --prefs "$work/prefs.json" --input "$work/stand.input" --draw-stats 2>/dev/null |
        grep '^draw_stats')
    echo "Env1 10-soldiers stand $size $line"
done
