#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR): the targets named on the
# command line (e.g. `scripts/build.sh v85`), else everything.
# V85_WARNINGS_AS_ERRORS, V85_BUILD_TESTS and V85_BUILD_BENCH, set to ON or OFF,
# set the CMake options of those names; unset, the build folder keeps what it
# has. V85_JOBS sets how many compilers run at once (all processors unless set).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
options=()
for option in V85_WARNINGS_AS_ERRORS V85_BUILD_TESTS V85_BUILD_BENCH; do
  if [ -n "${!option:-}" ]; then
    options+=("-D$option=${!option}")
  fi
done
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${options[@]}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$BUILD_DIR" --parallel "${V85_JOBS:-$(nproc)}" "${targets[@]}"
