#!/usr/bin/env bash
# Runs the game: in a window where there is a display, otherwise a headless demo race.
set -euo pipefail
game=$1
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game"
fi
echo "play: no display found, racing level 1 headless with the autopilot"
exec "$game" race --region 1 --level 1 --autopilot --headless
