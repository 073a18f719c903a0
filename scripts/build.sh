#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR): the targets named on the
# command line (e.g. `scripts/build.sh v85`), else everything.
# V85_WARNINGS_AS_ERRORS=ON or OFF sets the CMake option of that name; unset,
# the build folder keeps what it has.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
options=()
[ -n "${V85_WARNINGS_AS_ERRORS:-}" ] && options+=("-DV85_WARNINGS_AS_ERRORS=$V85_WARNINGS_AS_ERRORS")
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${options[@]}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${targets[@]}"
