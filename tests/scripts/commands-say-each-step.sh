#!/usr/bin/env bash
# scripts/run.sh and scripts/test.sh say in a line of their own what each step
# is about to do, and where a step fails, a last line that names it and what to
# do next; where apt fails, the line before says why. test.sh's good run ends
# with ctest's own summary, followed by why each skipped test was skipped. Run
# on a copy of the scripts with stand-ins for apt, the build, ctest and the
# program.
#   tests/scripts/commands-say-each-step.sh <scratch folder>
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$1
rm -rf "$work"
mkdir -p "$work/bin" "$work/repo/scripts"
cp "$source_dir"/scripts/{run.sh,test.sh,steps.sh,install-deps.sh} "$work/repo/scripts/"

# Nothing is installed; apt-get fails as the case says: a mirror out of date,
# a name that no name server resolves, a mirror that takes no connection (while
# another source answers), a package it lacks. As apt does, it speaks the
# user's language (LANGUAGE before the locale), here Swedish unless told
# otherwise. The build and ctest fail, or ctest skips tests, when the case
# says so.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
cat >"$work/bin/apt-get" <<'STAND_IN'
#!/bin/sh
case "$1:$V85_CASE" in
  indextargets:*) echo "http://mirror.invalid/debian/" ;;
  update:apt_expired)
    echo "Get:1 http://mirror.invalid/debian sid InRelease [63.0 kB]"
    echo "E: Release file for http://mirror.invalid/debian/dists/sid/InRelease is expired (invalid since 2d 4h)." \
      "Updates for this repository will not be applied." >&2
    exit 100 ;;
  update:apt_unresolved)
    case "${LANGUAGE:-${LC_ALL:-${LC_MESSAGES:-$LANG}}}" in
      sv*) failed="Misslyckades med att hämta" why="Temporärt fel vid uppslagning av ”mirror.invalid”" ;;
      *) failed="Failed to fetch" why="Temporary failure resolving 'mirror.invalid'" ;;
    esac
    printf '%s\n' "Ign:1 http://mirror.invalid/debian sid InRelease" "Err:1 http://mirror.invalid/debian sid InRelease" \
      "  $why" "Reading package lists..."
    echo "W: $failed http://mirror.invalid/debian/dists/sid/InRelease  $why" >&2 ;;
  update:apt_no_route)
    printf '%s\n' "Ign:1 http://mirror.invalid/debian sid InRelease" "Err:2 http://mirror.invalid/debian sid Release" \
      "  Cannot initiate the connection to mirror.invalid:80 (192.0.2.1). - connect (101: Network is unreachable)"
    echo "E: The repository 'http://mirror.invalid/debian sid Release' no longer has a Release file." >&2
    exit 100 ;;
  update:apt_no_connection)
    printf '%s\n' "Hit:1 http://mirror.invalid/debian sid InRelease" "Err:2 http://vendor.invalid/apt stable InRelease" \
      "  Could not connect to vendor.invalid:80 (192.0.2.2), connection timed out"
    echo "W: Failed to fetch http://vendor.invalid/apt/dists/stable/InRelease " \
      "Could not connect to vendor.invalid:80 (192.0.2.2), connection timed out" >&2 ;;
  install:apt_no_connection)
    echo "E: Failed to fetch http://mirror.invalid/debian/pool/main/c/cmake/cmake_3.31.6-2_amd64.deb " \
      "Unable to connect to mirror.invalid:http:" >&2
    exit 100 ;;
  install:apt_lacks)
    echo "E: Unable to locate package qt6-base-dev" >&2
    exit 100 ;;
esac
exit 0
STAND_IN
cat >"$work/repo/scripts/build.sh" <<'STAND_IN'
#!/bin/sh
[ "$V85_CASE" = build ] && { echo "ninja: build stopped: subcommand failed." >&2; exit 1; }
mkdir -p build
printf '#!/bin/sh\necho "the program runs"\n' >build/v85
chmod +x build/v85
STAND_IN
printf '#!/bin/sh\nexit 0\n' >"$work/repo/scripts/install-desktop.sh"
# Where tests are skipped, ctest's log holds their output: GoogleTest's
# reason, and a script's words.
cat >"$work/bin/ctest" <<'STAND_IN'
#!/bin/sh
if [ "$V85_CASE" = ctest ]; then
  printf '%s\n' "50% tests passed, 1 tests failed out of 2" "" "The following tests FAILED:" "	  2 - stand-in (Failed)" \
    "Errors while running CTest"
  exit 8
fi
echo "100% tests passed, 0 tests failed out of 3"
[ "$V85_CASE" = skipped ] || exit 0
printf '%s\n' "" "Total Test time (real) =   0.03 sec" "" "The following tests did not run:" \
  "	  1 - test_core.Mounts.ReadOnly (Skipped)" "	  3 - release.StopsWhenTold (Skipped)"
mkdir -p Testing/Temporary
printf '%s\n' "3/3 Test: release.StopsWhenTold" "Output:" "----------------------------------------------------------" \
  "try-release.sh runs as root only; skipped" "<end of output>" "Test time =   0.01 sec" \
  "2/3 Test: test_core.Mounts.Writes" "Output:" "----------------------------------------------------------" \
  "[ RUN      ] Mounts.Writes" "[       OK ] Mounts.Writes (0 ms)" "<end of output>" \
  "1/3 Test: test_core.Mounts.ReadOnly" "Output:" "----------------------------------------------------------" \
  "[ RUN      ] Mounts.ReadOnly" "mounts_test.cpp:12: Skipped" "this machine lets the test mount" "no folder read-only" \
  "[  SKIPPED ] Mounts.ReadOnly (0 ms)" "[  SKIPPED ] 1 test, listed below:" "<end of output>" \
  >Testing/Temporary/LastTest.log
STAND_IN
chmod +x "$work/bin/"* "$work/repo/scripts/"*

install="==> Installing what is missing"
lists="==> Fetching the package lists from http://mirror.invalid/debian/"
packages="==> Fetching and installing cmake "
build="==> Building the program"
failures=0
# check <command> <case> <exit status> <last lines, a prefix each, one a line> <the steps' lines, a prefix each>...
# The command runs as on a Swedish user's machine.
check() {
  local script=$1 case=$2 want_rc=$3 rc=0 said=() steps=() last=() i ok=yes
  mapfile -t last <<<"$4"
  shift 4
  local want=("$@")
  PATH="$work/bin:$PATH" LANGUAGE=sv LANG=sv_SE.UTF-8 V85_CASE=$case "$work/repo/scripts/$script" >"$work/out" 2>&1 || rc=$?
  mapfile -t said < <(tail -n ${#last[@]} "$work/out")
  for ((i = 0; i < ${#last[@]}; i++)); do [[ ${said[i]-} == "${last[i]}"* ]] || ok=no; done
  mapfile -t steps < <(grep '^==>' "$work/out")
  [ ${#steps[@]} -eq $# ] || ok=no
  for ((i = 0; i < ${#steps[@]}; i++)); do [[ ${steps[i]} == "${want[i]-}"* ]] || ok=no; done
  if [ $rc -ne "$want_rc" ] || [ $ok = no ]; then
    echo "$script, $case: expected exit $want_rc, the steps $*, and last '${last[*]}...'; got exit $rc:"
    sed 's/^/    /' "$work/out"
    failures=$((failures + 1))
  fi
}
apt_failed="run.sh: installing the packages failed"
apt_next="The line above says why and what to do; scripts/install-deps.sh repeats this step alone."
check run.sh apt_expired 100 "install-deps.sh: the package mirror http://mirror.invalid/debian/ is out of date: its Release\
 file is past its Valid-Until date. Run the command again later, or pick another mirror in apt's sources
$apt_failed (exit 100). $apt_next" "$install" "$lists"
# Where apt reaches no source, it stops before it tries the packages.
check run.sh apt_unresolved 1 "install-deps.sh: this machine cannot reach the package mirror\
 http://mirror.invalid/debian/ (Temporary failure resolving 'mirror.invalid'): the network or the name server does\
 not answer. Check the network connection and the name server (/etc/resolv.conf)
$apt_failed (exit 1). $apt_next" "$install" "$lists"
# apt's words on a source it took no connection to, where they name no file.
check run.sh apt_no_route 100 "install-deps.sh: this machine cannot reach the package mirror\
 http://mirror.invalid/debian/ (Cannot initiate the connection to mirror.invalid:80 (192.0.2.1). - connect (101:\
 Network is unreachable)): the network or the name server
$apt_failed (exit 100). $apt_next" "$install" "$lists"
check run.sh apt_no_connection 100 "install-deps.sh: this machine cannot reach the package mirror\
 http://mirror.invalid/debian/ (Unable to connect to mirror.invalid:http:): the network or the name server
$apt_failed (exit 100). $apt_next" "$install" "$lists" "$packages"
check run.sh apt_lacks 100 "E: Unable to locate package qt6-base-dev
install-deps.sh: apt-get install failed (exit 100); apt's message above says why.
$apt_failed (exit 100). $apt_next" "$install" "$lists" "$packages"
check run.sh build 1 "run.sh: building the program failed (exit 1). The build's message is above; scripts/build.sh v85" \
  "$install" "$lists" "$packages" "$build"
check run.sh none 0 "the program runs" "$install" "$lists" "$packages" "$build" \
  "==> Installing the menu entry and starting the program"
check test.sh apt_expired 100 "test.sh: installing the packages failed (exit 100). The line above says why and what to\
 do; scripts/install-deps.sh --tests repeats this step alone." "$install" "$lists"
check test.sh build 1 "test.sh: the build failed (exit 1). The build's message is above; scripts/build.sh repeats" \
  "$install" "$lists" "$packages" "$build"
check test.sh ctest 8 "test.sh: the test run failed (exit 8). ctest's list above names the tests that did not pass" \
  "$install" "$lists" "$packages" "$build" "==> Running the tests"
check test.sh none 0 "100% tests passed, 0 tests failed out of 3" "$install" "$lists" "$packages" "$build" \
  "==> Running the tests"
# The reasons in the order of ctest's list, GoogleTest's on one line.
check test.sh skipped 0 "The following tests did not run:
	  1 - test_core.Mounts.ReadOnly (Skipped)
	  3 - release.StopsWhenTold (Skipped)
Why they were skipped:
	test_core.Mounts.ReadOnly: this machine lets the test mount no folder read-only
	release.StopsWhenTold: try-release.sh runs as root only; skipped" \
  "$install" "$lists" "$packages" "$build" "==> Running the tests"
[ $failures -eq 0 ] || exit 1
rm -rf "$work"
echo "each step said what it does, and a failed one what to do next"
