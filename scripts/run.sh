#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests), installs the
# menu entry and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The program alone: the tests and the benchmarks need packages of their own. A
# newer compiler's warning does not stop it.
V85_WARNINGS_AS_ERRORS=${V85_WARNINGS_AS_ERRORS:-OFF} V85_BUILD_TESTS=OFF V85_BUILD_BENCH=OFF scripts/build.sh v85
# The icon and the menu entry for this user; the program runs without them.
scripts/install-desktop.sh || echo "The menu entry could not be installed; the program runs all the same." >&2
exec "${BUILD_DIR:-build}/v85"
