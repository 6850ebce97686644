#!/usr/bin/env bash
# Runs each fuzz target of a FPS_FUZZ build for a bounded time on a corpus seeded with the
# tree's content (copied, since libFuzzer adds what it finds to the first corpus folder).
# Usage: tools/run_fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)

seed() {  # seed NAME FILES...
  local corpus="$build/corpus/$1"
  shift
  mkdir -p "$corpus"
  cp -n "$@" "$corpus/" 2>/dev/null || true
}
seed content $(find "$root/content" -name '*.json')
printf '{"version":1,"values":{"CurrentLevel":{"int":3},"Sensitivity":{"float":0.75},"Music":{"string":"True"}}}\n' \
  > "$build/corpus-prefs-seed.json"
seed prefs "$build/corpus-prefs-seed.json"

for target in content prefs; do
  echo "fuzzing the $target reader for ${seconds}s"
  "$build/tools/fuzz/${target}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=262144 \
    -artifact_prefix="$build/${target}-" "$build/corpus/$target"
done
