#!/usr/bin/env bash
# scripts/try-release.sh through every phase after debootstrap, with stand-ins
# for all it drives: debootstrap gives a root of a few of this machine's
# programs (bash, coreutils, grep, sed) in which apt-get, dpkg-query and
# apt-mark stand in for apt and take the packages a file: mirror lists; git
# clones a repository whose run.sh, test.sh and build run in a moment and whose
# program is a copy of bash running a script; Xvfb and xdotool keep their
# windows as files in the X server's socket folder. Each case runs the whole
# script and checks how it ends, what it says, and that nothing of it is left.
#   tests/scripts/try-release-phases.sh <scratch folder>
# The script needs root and namespaces; without them this is skipped (exit 77).
set -euo pipefail
# shellcheck source=tests/scripts/try-release-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/try-release-common.sh"
start_test "$1"
# The X server's socket is marked with the tag, so one left behind is found.
tag=v85-phases-$$-$RANDOM

# --- The root debootstrap gives: this machine's programs the script and the
# stand-ins run there, with their libraries, and the folders the script uses.
base=$work/base
mkdir -p "$base"/{etc/apt/apt.conf.d,etc/apt/sources.list.d,proc,dev,root,var/lib/dpkg,usr/bin}
install -d -m 1777 "$base/tmp"
for d in bin sbin lib lib64; do
  if [ -L "/$d" ]; then
    ln -s "$(readlink "/$d")" "$base/$d"
    mkdir -p "$base/$(readlink -f "/$d")"
  fi
done
copy_in() {
  local real
  real=$(readlink -f "$1")
  mkdir -p "$base$(dirname "$real")"
  cp "$real" "$base$real"
  [ -e "$base$1" ] || ln -s "$real" "$base$1"
}
for program in bash env id grep sed head od tr comm sort cat mkdir cp rm mkfifo; do
  path=$(command -v "$program")
  copy_in "$path"
  for lib in $(ldd "$path" | grep -o '/[^ ]*'); do [ -e "$base$lib" ] || copy_in "$lib"; done
done

# apt-get takes the packages the mirrors of the root's sources list (a mirror's
# dists/<suite>/main/packages: a package a line, the packages it brings after
# it); dpkg-query and apt-mark read what it installed.
cat >"$base/usr/bin/apt-get" <<'STAND_IN'
#!/bin/bash
set -euo pipefail
[ "$1" = install ] || exit 0
shift
declare -A held=() installed=()
while read -r type uri suite components; do
  [ "$type" = deb ] && [ "$components" = main ] || continue
  dir=${uri#file:}
  while [ "${dir#//}" != "$dir" ]; do dir=${dir#/}; done
  [ -f "$dir/dists/$suite/main/packages" ] || continue
  while read -r p deps; do held[$p]=$deps; done <"$dir/dists/$suite/main/packages"
done </etc/apt/sources.list
rc=0
for p in "$@"; do
  [[ $p == -* ]] || [ -n "${held[$p]+held}" ] || { echo "E: Unable to locate package $p" >&2; rc=100; }
done
[ $rc -eq 0 ] || exit $rc
if [ -f /var/lib/dpkg/installed ]; then
  while read -r p; do installed[$p]=yes; done </var/lib/dpkg/installed
fi
for p in "$@"; do
  [[ $p != -* ]] || continue
  [ -n "${installed[$p]:-}" ] || echo "$p" >>/var/lib/dpkg/installed
  installed[$p]=yes
  for dep in ${held[$p]}; do
    [ -z "${installed[$dep]:-}" ] || continue
    echo "$dep" >>/var/lib/dpkg/installed
    echo "$dep" >>/var/lib/dpkg/auto
    installed[$dep]=yes
  done
done
STAND_IN
cat >"$base/usr/bin/dpkg-query" <<'STAND_IN'
#!/bin/bash
# -W -f=<status format> PACKAGE, or -W -f <format> for all installed.
one=${3:-}
[[ $2 == -f=* ]] || one=''
[ -f /var/lib/dpkg/installed ] || { [ -z "$one" ]; exit; }
while read -r p; do
  if [ -z "$one" ]; then
    echo "installed $p"
  elif [ "$p" = "$one" ]; then
    printf 'install ok installed'
    exit 0
  fi
done </var/lib/dpkg/installed
[ -z "$one" ]
STAND_IN
cat >"$base/usr/bin/apt-mark" <<'STAND_IN'
#!/bin/bash
[ ! -f /var/lib/dpkg/auto ] || while read -r p; do echo "$p"; done </var/lib/dpkg/auto
STAND_IN
chmod +x "$base"/usr/bin/{apt-get,dpkg-query,apt-mark}

# --- The repository: the real install-deps.sh, the others standing in. The
# case's settings are in case.sh.
repo=$work/repo
mkdir -p "$repo/scripts"
cp "$source_dir/scripts/install-deps.sh" "$repo/scripts/"
cp "$source_dir/src/ui/mainwindow/desktop/valdra-v85-48.png" "$repo/"
cat >"$repo/scripts/run.sh" <<'STAND_IN'
#!/bin/bash
set -euo pipefail
cd /root/v85
. ./case.sh
scripts/install-deps.sh $run_deps
scripts/build.sh v85
data=/root/.local/share
mkdir -p "$data/applications" "$data/icons/hicolor/48x48/apps"
cp valdra-v85-48.png "$data/icons/hicolor/48x48/apps/valdra-v85.png"
printf '[Desktop Entry]\nType=Application\nName=Valdra för V85\nExec=/root/v85/build/v85 /root/v85/program.sh entry\nIcon=valdra-v85\n%s\n' \
  "$entry_extra" >"$data/applications/valdra-v85.desktop"
exec build/v85 /root/v85/program.sh run
STAND_IN
cat >"$repo/scripts/build.sh" <<'STAND_IN'
#!/bin/bash
set -euo pipefail
cd /root/v85
. ./case.sh
if [ "$build" = "fails${1:+-$1}" ]; then echo "ninja: build stopped: subcommand failed." >&2; exit 1; fi
mkdir -p build
cp /usr/bin/bash build/v85
STAND_IN
cat >"$repo/scripts/test.sh" <<'STAND_IN'
#!/bin/bash
set -euo pipefail
cd /root/v85
. ./case.sh
scripts/install-deps.sh --tests
scripts/build.sh
mkdir -p build/Testing
[ "$tests" = pass ] || { echo "The following tests FAILED: 1 - stand-in (Failed)"; exit 8; }
STAND_IN
# The program: with the X server's socket in reach it shows its main window (a
# file in the socket folder), unless the case says otherwise, and runs until it
# is ended.
cat >"$repo/program.sh" <<'STAND_IN'
set -eu
. /root/v85/case.sh
x=/tmp/.X11-unix
[ -e "$x/X${DISPLAY#:}" ] || { echo "v85: cannot open display $DISPLAY" >&2; exit 1; }
case "$window:$1" in
  exits:*) exit 1 ;;
  never:* | not-from-entry:entry) ;;
  *) echo 'Valdra för V85' >"$x/window.$$" ;;
esac
mkfifo "/tmp/v85.$$"
read -r _ <>"/tmp/v85.$$"
STAND_IN
chmod +x "$repo"/scripts/*.sh

# --- On this machine's side.
cat >"$work/bin/debootstrap" <<STAND_IN
#!/bin/bash
# As Debian 12's does for a file: mirror, no source in the root's apt.
cp -a "$base" "\$3"
: >"\$3/etc/apt/sources.list"
STAND_IN
cat >"$work/bin/git" <<'STAND_IN'
#!/bin/bash
case "$*" in
  *--show-toplevel) echo "$V85_STAND_IN_REPO" ;;
  *--short*) echo stand-in ;;
  clone*)
    [ ! -e "${@: -1}" ] || { echo "fatal: destination path '${*: -1}' already exists" >&2; exit 128; }
    cp -a "${@: -2:1}" "${@: -1}" ;;
esac
STAND_IN
# The socket a file the server never removes, as a killed server leaves it.
cat >"$work/bin/Xvfb" <<STAND_IN
#!/bin/bash
n=\${1#:}
[ ! -e "/tmp/.X11-unix/X\$n" ] || exit 1
echo "$tag" >"/tmp/.X11-unix/X\$n"
echo "\$n" >&3
exec 3>&-
exec -a "$tag-xvfb" sleep infinity
STAND_IN
# A window whose program has ended is gone after its third look.
cat >"$work/bin/xdotool" <<'STAND_IN'
#!/bin/bash
x=/tmp/.X11-unix
[ -e "$x/X${DISPLAY#:}" ] || { echo "Can't open display" >&2; exit 1; }
case "$1" in
  search)
    rc=1
    for w in "$x"/window.*; do
      [ -e "$w" ] && [[ $w != *.looks ]] && grep -qE -- "${!#}" "$w" || continue
      if ! kill -0 "${w##*.}" 2>/dev/null; then
        looks=$(($(cat "$w.looks" 2>/dev/null || echo 0) + 1))
        if [ $looks -ge 3 ]; then rm -f "$w" "$w.looks"; continue; fi
        echo $looks >"$w.looks"
      fi
      echo "${w##*.}"
      rc=0
    done
    exit $rc ;;
  getwindowname) cat "$x/window.$2" ;;
esac
STAND_IN
chmod +x "$work/bin/"*

failures=0
failed() { echo "$case: $*"; failures=$((failures + 1)); }

# run_case <case> <exit status> <what the output says> [setting=value...]: the
# script run on a root and a mirror of the case's own. The settings:
#   window    yes (the default), never, exits (at once), not-from-entry
#   build     ok, fails-v85 (run.sh's build) or fails (test.sh's)
#   tests     pass or fail
#   run_deps  install-deps.sh's options in run.sh
#   entry     a line added to the menu entry
#   lacks     a package the mirror does not hold
#   wait      V85_WINDOW_WAIT
run_case() {
  case=$1
  local want_rc=$2 want=$3 window=yes build=ok tests=pass run_deps='' entry='' lacks='' wait=120 setting
  shift 3
  for setting in "$@"; do local "${setting?}"; done
  local dir="$work/$case" pid rc=0 said left
  mkdir -p "$dir/mirror/dists/trixie/main"
  { bash "$source_dir/scripts/install-deps.sh" --tests --list | grep -vx -e ca-certificates -e "$lacks"
    echo "ca-certificates openssl"; } >"$dir/mirror/dists/trixie/main/packages"
  cp -a "$repo" "$dir/repo"
  printf 'window=%q build=%q tests=%q run_deps=%q entry_extra=%q\n' "$window" "$build" "$tests" "$run_deps" "$entry" \
    >"$dir/repo/case.sh"
  env PATH="$work/bin:$PATH" V85_STAND_IN_REPO="$dir/repo" V85_MIRROR="file://$dir/mirror" V85_WINDOW_WAIT="$wait" \
    V85_RUN_WAIT=600 "$source_dir/scripts/try-release.sh" trixie "$dir/root" >"$dir/log" 2>&1 &
  pid=$!
  if ! wait_until "! kill -0 $pid 2>/dev/null" 120; then
    failed "the script goes on after 120 s"
    kill -TERM "$pid"
  fi
  wait "$pid" || rc=$?
  said=$(grep -c 'failed at' "$dir/log" || true)
  if [ "$rc" -ne "$want_rc" ] || ! grep -qF -- "$want" "$dir/log" || [ "$said" -gt 1 ]; then
    failed "expected exit $want_rc and '$want', got exit $rc:"
    sed 's/^/    /' "$dir/log"
  fi
  if [ "$want_rc" -eq 0 ] && [ -e "$dir/root" ]; then failed "the root stays after a good run"; fi
  if [ "$want_rc" -ne 0 ] && [ ! -d "$dir/root" ]; then failed "the root of a failed run is gone"; fi
  if findmnt --list --noheadings --output TARGET | grep -F "$dir/"; then failed "the lines above are mounted"; fi
  left=$(grep -lsx "$tag" /tmp/.X11-unix/X* || true)
  if [ -n "$left" ]; then
    failed "the X server's socket is left in this machine's socket folder: $left"
    xargs -r rm -f <<<"$left"
  fi
}

# A good run: run.sh's packages from the mirror (openssl coming along with
# ca-certificates), the window, the menu entry and its window, the tests.
run_case good 0 "== trixie: run.sh and test.sh passed"
run_case apt 1 "failed at apt: run.sh ended (exit 100); the program's packages" lacks=cmake
run_case build 1 "failed at the build: run.sh ended (exit 1), with the program's packages installed" build=fails-v85
run_case program_ends 1 "failed at the window: run.sh ended (exit 1) after the build" window=exits
run_case no_window 1 "failed at the window: the program did not show its main window within 5 s of its start" \
  window=never wait=5
run_case entry_hidden 1 "failed at the menu entry: it is not one a desktop shows" entry=NoDisplay=true
run_case entry_no_window 1 "failed at the menu entry: the program it started did not show its main window within 5 s" \
  window=not-from-entry wait=5
run_case tests_only 1 "failed at apt: run.sh installed" run_deps=--tests
run_case tests_apt 1 "failed at apt: test.sh ended (exit 100); the packages" lacks=xfwm4
run_case tests_build 1 "failed at the build: test.sh ended (exit 1) before the tests ran" build=fails
run_case tests_fail 1 "failed at the tests: test.sh ended (exit 8)" tests=fail
[ $failures -eq 0 ] || exit 1
rm -rf "$work"
echo "each phase passed and failed as it should"
