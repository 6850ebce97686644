#!/usr/bin/env bash
# Draws a spectrogram of every generated sound, to compare by eye with what the real sound looks like.
#   tools/sounds/draw_spectrograms.sh BUILD_DIR OUT_DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; }
mkdir -p "$2"
for wav in "$1"/assets/sounds/*.wav; do
    name=$(basename "$wav" .wav)
    # Short sounds get stretched across the picture so their transients stay readable.
    sox "$wav" -n remix - spectrogram -x 600 -y 257 -z 90 -t "$name" -o "$2/$name.png"
done
echo "wrote $(ls "$2"/*.png | wc -l) spectrograms to $2"
