#!/usr/bin/env bash
# Starts the program with the user's arguments, in the folder the user stands
# in, so that a drawing named relative to it opens:
#   scripts/launch.sh <program> [drawing.qvl]
set -euo pipefail
program=$1
shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: run it as 'xvfb-run ./run.sh' or with QT_QPA_PLATFORM=offscreen ./run.sh"
  exit 1
fi
exec "$program" "$@"
