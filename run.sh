#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it: ./run.sh [drawing.qvl]
# A drawing named relative to the folder the user stands in opens from there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
(
  cd "$here"
  bash scripts/deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_TESTS=OFF >/dev/null
  cmake --build build --target quorvel2
  # The launcher and the .qvl file type for this user (only when missing or changed).
  bash scripts/desktop_integration.sh "$PWD/build/quorvel2" || true
)
exec bash "$here/scripts/launch.sh" "$here/build/quorvel2" "$@"
