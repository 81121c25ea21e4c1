#!/usr/bin/env bash
# Runs every fuzz target in BUILD for SECONDS each, from its committed seeds and the shipped data
# files it reads, and prints one line of figures per target. Fails when any target found an input
# that crashes, hangs (over 10 s) or breaks a reader's promise; the input is kept in BUILD/crashes.
set -uo pipefail
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)

declare -A shipped=(
  [Script]=""
  [LevelFile]="content/data/levels"
  [ShipFile]="content/data/ships"
  [Catalogue]="content/data/catalogue.json"
  [AdsConfig]="content/data/ads.json"
  [Mediation]="content/data/ads.json"
  [Products]="content/data/products.json"
  [ReplayFile]=""
  [GhostFile]=""
)

failed=0
mkdir -p "$build/crashes"
for target in Script LevelFile ShipFile Catalogue AdsConfig Mediation Products ReplayFile GhostFile; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp "$root/tests/fuzz/corpus/$target/"* "$corpus/"
  source="${shipped[$target]}"
  if [ -d "$root/$source" ] && [ -n "$source" ]; then cp "$root/$source/"*.json "$corpus/"; fi
  if [ -f "$root/$source" ]; then cp "$root/$source" "$corpus/"; fi
  log="$build/$target.log"
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" "$corpus" > "$log" 2>&1
  status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  inputs=$(find "$corpus" -type f | wc -l)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $target: ${runs:-0} runs in ${seconds} s, corpus $inputs inputs, no failure"
  else
    echo "fuzz $target: FAILED after ${runs:-?} runs; see $log"
    grep -m 5 -E 'ERROR|SUMMARY|Test unit written' "$log" | sed 's/^/  /'
    failed=1
  fi
done
exit $failed
