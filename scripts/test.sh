#!/usr/bin/env bash
# Installs what is missing, builds everything (the program, the tests and the
# benchmarks) and runs every test case through CTest, each in a process of its own.
# A warning in the project's own code stops the build; V85_WARNINGS_AS_ERRORS=OFF
# lets it through.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
V85_WARNINGS_AS_ERRORS=${V85_WARNINGS_AS_ERRORS:-ON} scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd "${BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)"
