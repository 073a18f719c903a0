#!/usr/bin/env bash
# Installs what is missing, builds everything (the program, the tests and the
# benchmarks) and runs every test case through CTest, each in a process of its own.
# A compiler's warning does not stop the build unless V85_WARNINGS_AS_ERRORS=ON
# (CI sets it, on the compiler it knows). V85_JOBS as for scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/steps.sh
step "Installing what is missing, with what the tests need (apt-get; the first time takes 5-15 minutes)" \
  "installing the packages" "$apt_next scripts/install-deps.sh --tests repeats this step alone."
scripts/install-deps.sh --tests
step "Building the program, the tests and the benchmarks (the first time takes 10-30 minutes)" "the build" \
  "The build's message is above; scripts/build.sh repeats this step alone."
V85_WARNINGS_AS_ERRORS=${V85_WARNINGS_AS_ERRORS:-OFF} V85_BUILD_TESTS=ON V85_BUILD_BENCH=ON scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd "${BUILD_DIR:-build}"
# CI reads ctest's own summary as the last of the output: nothing follows it
# but the failure's line.
step "Running the tests (ctest; 5-10 minutes)" "the test run" \
  "ctest's list above names the tests that did not pass; in ${BUILD_DIR:-build}/, ctest --rerun-failed --output-on-failure runs them again."
ctest --output-on-failure --parallel "${V85_JOBS:-$(nproc)}"
