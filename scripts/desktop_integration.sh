#!/usr/bin/env bash
# Makes the desktop know the program and its drawing files for this user: a
# launcher in ~/.local/share/applications and the .qvl file type in
# ~/.local/share/mime. Quiet; writes only what is missing or has changed.
#   scripts/desktop_integration.sh /absolute/path/to/quorvel2
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=$1
data="${XDG_DATA_HOME:-$HOME/.local/share}"

# The program's path as one quoted argument of the launcher's Exec line.
quoted=$program
quoted=${quoted//\\/\\\\\\\\}
quoted=${quoted//\"/\\\\\"}
quoted=${quoted//\`/\\\\\`}
quoted=${quoted//\$/\\\\\$}
quoted=${quoted//%/%%}
template=$(cat "$here/res/linux/quorvel2.desktop.in")
launcher="${template//@EXEC@/"\"$quoted\""}"

# install_if_changed <text> <file>: true when the file was written.
install_if_changed() {
  if [ -f "$2" ] && [ "$(cat "$2")" = "$1" ]; then
    return 1
  fi
  mkdir -p "$(dirname "$2")"
  printf '%s\n' "$1" > "$2.tmp" && mv -f "$2.tmp" "$2"
}

if install_if_changed "$launcher" "$data/applications/quorvel2.desktop"; then
  if command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database -q "$data/applications" >/dev/null 2>&1 || true
  fi
fi
if install_if_changed "$(cat "$here/res/linux/quorvel2-mime.xml")" "$data/mime/packages/quorvel2.xml"; then
  if command -v update-mime-database >/dev/null 2>&1; then
    update-mime-database "$data/mime" >/dev/null 2>&1 || true
  fi
fi
