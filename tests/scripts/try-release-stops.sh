#!/usr/bin/env bash
# scripts/try-release.sh ends its whole run when the user stops it: SIGTERM,
# SIGHUP and SIGKILL of the one process the user started, and Ctrl-C (SIGINT to
# its process group), each leave no process of the run and nothing mounted.
# debootstrap is a stub that starts a process of its own and waits; the run is
# stopped there.
#   tests/scripts/try-release-stops.sh <scratch folder>
# The script needs root and namespaces; without them this is skipped (exit 77).
set -euo pipefail
# shellcheck source=tests/scripts/try-release-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/try-release-common.sh"
start_test "$1"
# Every process of a run holds the tag in its command line: the script's root
# folder is named by it, the stub's processes by their first word.
tag=v85-stop-$$-$RANDOM
cat >"$work/bin/debootstrap" <<STUB
#!/usr/bin/env bash
mkdir -p "\$3"
(exec -a $tag-child sleep 600) &
touch "\$3.started"
exec -a $tag-debootstrap sleep 600
STUB
# Never reached: the run is stopped before it starts an X server.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/Xvfb"
cp "$work/bin/Xvfb" "$work/bin/xdotool"
# Before debootstrap the script asks git only for the repository's folder.
printf '#!/bin/sh\necho "%s"\n' "$source_dir" >"$work/bin/git"
chmod +x "$work/bin/"*
# A mirror the script takes: trixie's Release and main's package list; the
# script for trixie of the debootstrap it stands in for checks no signature.
mirror=$work/mirror/dists/trixie
packages=$mirror/main/binary-$(dpkg --print-architecture 2>/dev/null || echo amd64)
mkdir -p "$packages" "$work/debootstrap/scripts"
printf 'Suite: stable\nCodename: trixie\n' >"$mirror/InRelease"
touch "$packages/Packages.xz"
echo 'mirror_style release' >"$work/debootstrap/scripts/trixie"

run_processes() {
  local proc words=()
  for proc in /proc/[0-9]*; do
    mapfile -d '' words 2>/dev/null <"$proc/cmdline" || continue
    [[ "${words[*]}" != *"$tag"* ]] || echo "${proc#/proc/}: ${words[*]}"
  done
}

failures=0
# stop <signal> <rc the script ends with> <to its process group or not>
stop() {
  local sig=$1 want=$2 group=$3 root="$work/$tag-$1" pid rc=0 left
  # A process of a session of its own, so its group is its own; the signals in
  # their default state, as a terminal's shell starts it.
  setsid env --default-signal=INT,TERM,HUP PATH="$work/bin:$PATH" V85_MIRROR="file://$work/mirror" \
    DEBOOTSTRAP_DIR="$work/debootstrap" \
    "$source_dir/scripts/try-release.sh" trixie "$root" >"$work/$sig.log" 2>&1 &
  pid=$!
  if ! wait_until "[ -e '$root.started' ] || ! kill -0 $pid 2>/dev/null" 120 || [ ! -e "$root.started" ]; then
    echo "SIG$sig: the run did not reach debootstrap:"; cat "$work/$sig.log"
    failures=$((failures + 1)); kill -KILL "$pid" 2>/dev/null; return
  fi
  if [ "$group" = group ]; then kill -s "$sig" -- "-$pid"; else kill -s "$sig" "$pid"; fi
  if ! wait_until "! kill -0 $pid 2>/dev/null" 20; then
    echo "SIG$sig: the script goes on 20 s after the signal"; failures=$((failures + 1))
  fi
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" || rc=$?
  # shellcheck disable=SC2016 # evaluated at each turn
  if ! wait_until '[ -z "$(run_processes)" ]' 20; then
    left=$(run_processes)
    echo "SIG$sig: 20 s after the signal these processes of the run are left:"; echo "$left"
    failures=$((failures + 1))
    cut -d: -f1 <<<"$left" | xargs -r kill -KILL 2>/dev/null || true
  fi
  [ "$rc" -eq "$want" ] || { echo "SIG$sig: the script ended with $rc, not $want"; failures=$((failures + 1)); }
  if [ "$sig" != KILL ] && ! grep -q "stopped by SIG$sig" "$work/$sig.log"; then
    echo "SIG$sig: the script did not say it was stopped:"; cat "$work/$sig.log"; failures=$((failures + 1))
  fi
  if findmnt --list --noheadings --output TARGET | grep -F "$root"; then
    echo "SIG$sig: the lines above are mounted"; failures=$((failures + 1))
  fi
  # The folder debootstrap takes the mirror from goes, but with the script
  # ended by SIGKILL, which nothing of it outlives to remove it.
  left=$(find /run -maxdepth 1 -name "v85-try-release.$pid.*")
  if [ -n "$left" ] && [ "$sig" != KILL ]; then
    echo "SIG$sig: the folder debootstrap took the mirror from stays: $left"; failures=$((failures + 1))
  fi
  [ -z "$left" ] || rmdir "$left"
}

# (bash's notes of how each script ended, on stderr, are no news)
stop TERM 143 process 2>/dev/null
stop HUP 129 process 2>/dev/null
stop INT 130 group 2>/dev/null
stop KILL 137 process 2>/dev/null
[ $failures -eq 0 ] || exit 1
rm -rf "$work"
echo "each signal ended the whole run"
