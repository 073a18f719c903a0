#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests), installs the
# menu entry and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/steps.sh
step "Installing what is missing (apt-get; the first time takes 5-15 minutes)" "installing the packages" \
  "$apt_next scripts/install-deps.sh repeats this step alone."
scripts/install-deps.sh
# The program alone: the tests and the benchmarks need packages of their own. A
# newer compiler's warning does not stop it.
step "Building the program (the first time takes 5-15 minutes)" "building the program" \
  "The build's message is above; scripts/build.sh v85 repeats this step alone."
V85_WARNINGS_AS_ERRORS=${V85_WARNINGS_AS_ERRORS:-OFF} V85_BUILD_TESTS=OFF V85_BUILD_BENCH=OFF scripts/build.sh v85
# The icon and the menu entry for this user; the program runs without them.
step "Installing the menu entry and starting the program" "starting the program" \
  "scripts/build.sh v85 builds it again."
scripts/install-desktop.sh || echo "The menu entry could not be installed; the program runs all the same." >&2
exec "${BUILD_DIR:-build}/v85"
