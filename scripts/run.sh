#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests), installs the
# menu entry and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh v85
# The icon and the menu entry for this user; the program runs without them.
scripts/install-desktop.sh || echo "The menu entry could not be installed; the program runs all the same." >&2
exec "${BUILD_DIR:-build}/v85"
