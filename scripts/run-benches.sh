#!/usr/bin/env bash
# Runs every benchmark program; each prints its `name: value unit` figures last.
set -euo pipefail
dir=$1
status=0
for program in "$dir"/*Bench; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" --benchmark_min_time=0.2 || status=1
done
exit $status
