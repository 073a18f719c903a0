#!/usr/bin/env bash
# Installs what is missing, builds everything (the program, the tests and the
# benchmarks) and runs every test case through CTest, each in a process of its own.
# A compiler's warning does not stop the build unless V85_WARNINGS_AS_ERRORS=ON
# (CI sets it, on the compiler it knows). V85_JOBS as for scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
V85_WARNINGS_AS_ERRORS=${V85_WARNINGS_AS_ERRORS:-OFF} V85_BUILD_TESTS=ON V85_BUILD_BENCH=ON scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd "${BUILD_DIR:-build}"
ctest --output-on-failure --parallel "${V85_JOBS:-$(nproc)}"
