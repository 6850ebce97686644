#!/usr/bin/env bash
# A picture of every gun in the player's hands in GamePlay (Env1, the offscreen driver): the menu's
# guns by "GunID", then the knife and the backup pistol by the previous-weapon button from the Carbon.
#   tools/gun_screenshots.sh [BUILD] [OUTDIR]
set -euo pipefail
build=${1:-build}
out=${2:-weapons/screenshots}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Stand long enough for any switch to finish; press the button on the given frames (a switch may
# start only once the level has run two seconds).
replay() {
    {
        echo '{"format": "fps-input", "version": 1}'
        for ((i = 0; i < 330; ++i)); do
            if [[ " $* " == *" $i "* ]]; then echo '{"step": 0.016666666666666666, "buttons": ["Select Previous Weapon"]}'
            else echo '{"step": 0.016666666666666666}'; fi
        done
    } > "$work/replay.jsonl"
}

shoot() {  # name gunId presses...
    local name=$1 gun=$2
    shift 2
    replay "$@"
    echo "{\"version\": 1, \"values\": {\"CurrentLevel\": {\"int\": 1}, \"GunID\": {\"int\": $gun}}}" > "$work/prefs.json"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/fps" --scene GamePlay --seed 1 --prefs "$work/prefs.json" \
        --input "$work/replay.jsonl" --width 480 --height 270 --screenshot "$out/$name.png" > /dev/null
    echo "$out/$name.png"
}

guns=(Carbon SMG AssaultRifle BattleRifle MachineGun PumpShotgun SniperRifle Revolver MachinePistol MarksmanRifle Bow)
for i in "${!guns[@]}"; do shoot "slot$((i + 3))_${guns[$i]}" "$i"; done
shoot slot2_Knife 0 150
shoot slot1_Pistol 0 150 230
