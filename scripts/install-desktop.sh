#!/usr/bin/env bash
# Installs the program's icon and a desktop entry for the current user, so the
# desktop's menu starts the program built in build/ (or $BUILD_DIR). For an
# installed program use `cmake --install` instead (see the README).
set -euo pipefail
cd "$(dirname "$0")/.."
data="${XDG_DATA_HOME:-$HOME/.local/share}"
exe="$(pwd)/${BUILD_DIR:-build}/v85"
from=src/ui/mainwindow/desktop
install -d "$data/applications" "$data/icons/hicolor/scalable/apps"
install -m 644 "$from/valdra-v85.svg" "$data/icons/hicolor/scalable/apps/valdra-v85.svg"
for size in 16 32 48 256; do
  install -d "$data/icons/hicolor/${size}x${size}/apps"
  install -m 644 "$from/valdra-v85-$size.png" "$data/icons/hicolor/${size}x${size}/apps/valdra-v85.png"
done
entry="$data/applications/valdra-v85.desktop"
cmake -DV85_EXEC="$exe" -DV85_TEMPLATE="$from/valdra-v85.desktop.in" -DV85_OUT="$entry" -P cmake/DesktopEntry.cmake
chmod 644 "$entry"
