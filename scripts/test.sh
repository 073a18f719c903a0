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

# Why each test ctest skipped was skipped, in the test's own words from its
# output in ctest's log: GoogleTest's reason after "Skipped", or else the
# output's last line. $1 is ctest's own output, whose list names them.
why_skipped() {
  local skipped
  skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$1")
  [ -n "$skipped" ] || return 0
  echo "Why they were skipped:"
  awk -v skipped="$skipped" '
    BEGIN { n = split(skipped, names, "\n"); for (i = 1; i <= n; i++) wanted[names[i]] = 1 }
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); next }
    $0 == "Output:" { getline; reading = 1; gtest = 0; said = ""; last = ""; next }
    !reading { next }
    $0 == "<end of output>" {
      reading = 0
      if (gtest) last = said
      if (name in wanted) why[name] = last
      next
    }
    gtest == 1 && /^\[  SKIPPED \]/ { gtest = 2; next }
    gtest == 1 { if (NF) said = said (said == "" ? "" : " ") $0; next }
    !gtest && /: Skipped$/ { gtest = 1; next }
    !gtest && NF { last = $0 }
    END {
      for (i = 1; i <= n; i++)
        print "\t" names[i] ": " (why[names[i]] != "" ? why[names[i]] : "(its output gives no reason)")
    }' Testing/Temporary/LastTest.log
}

# CI reads ctest's own summary as the last of its output: nothing follows it
# but why each skipped test was skipped and the failure's line.
step "Running the tests (ctest; 5-10 minutes)" "the test run" \
  "ctest's list above names the tests that did not pass; in ${BUILD_DIR:-build}/, ctest --rerun-failed --output-on-failure runs them again."
said=$(mktemp)
rc=0
ctest --output-on-failure --parallel "${V85_JOBS:-$(nproc)}" | tee "$said" || rc=$?
why_skipped "$said"
rm -f "$said"
exit $rc
