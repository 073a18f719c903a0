#!/usr/bin/env bash
# scripts/run.sh and scripts/test.sh say in a line of their own what each step
# is about to do, and where a step fails, a last line that names it and what to
# do next; test.sh's good run ends with ctest's own summary. Run on a copy of
# the scripts with stand-ins for apt, the build, ctest and the program.
#   tests/scripts/commands-say-each-step.sh <scratch folder>
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$1
rm -rf "$work"
mkdir -p "$work/bin" "$work/repo/scripts"
cp "$source_dir"/scripts/{run.sh,test.sh,steps.sh,install-deps.sh} "$work/repo/scripts/"

# Nothing is installed; apt-get fails as with a mirror out of date when the
# case says so. The build and ctest fail when the case says so.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
cat >"$work/bin/apt-get" <<'STAND_IN'
#!/bin/sh
[ "$V85_CASE" != apt ] && exit 0
echo "E: Release file for file:/srv/mirror/dists/sid/InRelease is expired (invalid since 2d 4h)." >&2
exit 100
STAND_IN
cat >"$work/repo/scripts/build.sh" <<'STAND_IN'
#!/bin/sh
[ "$V85_CASE" = build ] && { echo "ninja: build stopped: subcommand failed." >&2; exit 1; }
mkdir -p build
printf '#!/bin/sh\necho "the program runs"\n' >build/v85
chmod +x build/v85
STAND_IN
printf '#!/bin/sh\nexit 0\n' >"$work/repo/scripts/install-desktop.sh"
cat >"$work/bin/ctest" <<'STAND_IN'
#!/bin/sh
if [ "$V85_CASE" = ctest ]; then
  printf '%s\n' "50% tests passed, 1 tests failed out of 2" "" "The following tests FAILED:" "	  2 - stand-in (Failed)" \
    "Errors while running CTest"
  exit 8
fi
echo "100% tests passed, 0 tests failed out of 2"
STAND_IN
chmod +x "$work/bin/"* "$work/repo/scripts/"*

install="==> Installing what is missing"
build="==> Building the program"
failures=0
# check <command> <case> <exit status> <last line> <the steps' lines, a prefix each>...
check() {
  local script=$1 case=$2 want_rc=$3 last=$4 rc=0 said steps=() i ok=yes
  shift 4
  local want=("$@")
  PATH="$work/bin:$PATH" V85_CASE=$case "$work/repo/scripts/$script" >"$work/out" 2>&1 || rc=$?
  said=$(tail -n 1 "$work/out")
  mapfile -t steps < <(grep '^==>' "$work/out")
  [ ${#steps[@]} -eq $# ] || ok=no
  for ((i = 0; i < ${#steps[@]}; i++)); do [[ ${steps[i]} == "${want[i]-}"* ]] || ok=no; done
  if [ $rc -ne "$want_rc" ] || [[ $said != "$last"* ]] || [ $ok = no ]; then
    echo "$script, $case: expected exit $want_rc, the steps $*, and last '$last...'; got exit $rc:"
    sed 's/^/    /' "$work/out"
    failures=$((failures + 1))
  fi
}
check run.sh apt 100 "run.sh: installing the packages failed (exit 100). Read apt's message above. A Release file past\
 its Valid-Until date means the mirror is out of date" "$install"
check run.sh build 1 "run.sh: building the program failed (exit 1). The build's message is above; scripts/build.sh v85" \
  "$install" "$build"
check run.sh none 0 "the program runs" "$install" "$build" "==> Installing the menu entry and starting the program"
check test.sh apt 100 "test.sh: installing the packages failed (exit 100). Read apt's message above." "$install"
check test.sh build 1 "test.sh: the build failed (exit 1). The build's message is above; scripts/build.sh repeats" \
  "$install" "$build"
check test.sh ctest 8 "test.sh: the test run failed (exit 8). ctest's list above names the tests that did not pass" \
  "$install" "$build" "==> Running the tests"
check test.sh none 0 "100% tests passed, 0 tests failed out of 2" "$install" "$build" "==> Running the tests"
[ $failures -eq 0 ] || exit 1
rm -rf "$work"
echo "each step said what it does, and a failed one what to do next"
