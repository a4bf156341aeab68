#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it: ./run.sh [drawing.qvl]
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_TESTS=OFF >/dev/null
cmake --build build --target quorvel2
# The launcher and the .qvl file type for this user (only when missing or changed).
bash scripts/desktop_integration.sh "$PWD/build/quorvel2" || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: run it as 'xvfb-run ./run.sh' or with QT_QPA_PLATFORM=offscreen ./run.sh"
  exit 1
fi
exec ./build/quorvel2 "$@"
