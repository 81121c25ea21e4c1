#!/usr/bin/env bash
# Runs the game: in a window where there is a display, otherwise a headless first start that
# answers the consent question, buys the first ship and races region 1, level 1 on the autopilot.
set -euo pipefail
game=$1
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game"
fi
echo "play: no display found, playing a first start headless (consent, garage, region 1, level 1)"
exec "$game" --headless
