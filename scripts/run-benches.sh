#!/usr/bin/env bash
# Runs every benchmark program; each prints its `name: value unit` figures last.
set -euo pipefail
dir=$1
status=0
for program in "$dir"/*Bench; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  echo "== $name"
  runner=()
  # The render and start-up benches open windows: without a display they get a virtual X server,
  # the way their figures are quoted; where there is none either, the render bench falls back to
  # SDL's off-screen driver and the start-up bench leaves its window figures out.
  if { [ "$name" = RenderBench ] || [ "$name" = StartupBench ]; } && [ -z "${DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
    runner=(xvfb-run -a -s "-screen 0 1280x720x24")
  fi
  "${runner[@]}" "$program" --benchmark_min_time=0.2 || status=1
  # The window's frame rate again on two cores, the machine the software renderer's goal is set for.
  if [ "$name" = RenderBench ] && command -v taskset > /dev/null; then
    echo "== $name on two cores"
    taskset -c 0,1 "${runner[@]}" "$program" --benchmark_min_time=0.2 --suffix _2cores || status=1
  fi
done
exit $status
