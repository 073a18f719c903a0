#!/usr/bin/env bash
# Installs the program's icon and a desktop entry for the current user, so the
# desktop's menu starts the program built in build/ (or $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
data="${XDG_DATA_HOME:-$HOME/.local/share}"
exe="$(pwd)/${BUILD_DIR:-build}/v85"
from=src/mainwindow/desktop
install -d "$data/applications" "$data/icons/hicolor/scalable/apps"
install -m 644 "$from/valdra-v85.svg" "$data/icons/hicolor/scalable/apps/valdra-v85.svg"
for size in 16 32 48 256; do
  install -d "$data/icons/hicolor/${size}x${size}/apps"
  install -m 644 "$from/valdra-v85-$size.png" "$data/icons/hicolor/${size}x${size}/apps/valdra-v85.png"
done
# The entry quotes the path, with its reserved characters escaped as desktop entries want them.
escaped=$(printf '%s' "$exe" | sed -e 's/\\/\\\\\\\\/g' -e 's/["`$]/\\\\&/g' -e 's/%/%%/g')
entry="$data/applications/valdra-v85.desktop"
while IFS= read -r line; do
  if [ "$line" = 'Exec="@EXEC@"' ]; then
    printf 'Exec="%s"\n' "$escaped"
  else
    printf '%s\n' "$line"
  fi
done < "$from/valdra-v85.desktop.in" > "$entry"
chmod 644 "$entry"
