#!/usr/bin/env bash
# Tries the README's two commands as a new user of a Debian release would: makes
# a fresh Debian root of that release (debootstrap, minbase), clones this
# repository into it (its committed HEAD) and runs there, as root:
#   scripts/run.sh   the program must come up with its main window on an X
#                    server that runs outside the root (so run.sh must bring
#                    all the program needs, nothing X-related is put in before)
#                    and is then ended; the menu entry run.sh installs must
#                    start the program it built and have its icon; run.sh must
#                    not have asked for any package that scripts/install-deps.sh
#                    adds only with --tests (one that came along as another's
#                    dependency, as openssl does with ca-certificates, is no fault);
#   scripts/test.sh  every test must pass.
# Run it as root on a Debian machine with git, debootstrap, Xvfb and xdotool
# (apt-get install debootstrap xvfb xdotool); desktop-file-validate
# (desktop-file-utils) checks the menu entry's syntax when it is there:
#
#   scripts/try-release.sh bookworm|trixie|sid [root folder]
#
# The root goes to /var/tmp/v85-try-<release> unless named; the folder must not
# exist yet. It is removed after a good run and kept after a failed one.
#   V85_MIRROR     the Debian mirror debootstrap takes; unset, the one this
#                  machine's apt uses (scripts/debian-mirror.sh says which
#                  source counts), and where there is none debootstrap's own
#   V85_ROOT_FROM  a fresh root made with debootstrap before, copied instead of
#                  running debootstrap again (debootstrap is then not needed)
#   V85_JOBS       compilers and tests at once inside (all processors)
#
# Every mount (debootstrap's own, the root's /proc and /dev, the X server's
# socket) is made in a mount namespace of the script's own, which ends with its
# last process: however the script ends (killed, its terminal closed) nothing
# stays mounted in the machine's mount table. A root kept after a failed or
# killed run is a plain folder; with
#   findmnt --list --output TARGET | grep -F <root>     (prints nothing)
# to be sure, `rm -rf --one-file-system <root>` removes it.
set -euo pipefail

fail() { echo "$0: $*" >&2; exit 1; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
self="$here/$(basename "${BASH_SOURCE[0]}")"
window_name='^Valdra f.* V85'

# --- The part inside the script's own mount namespace.

# A clean environment inside the root; V85_JOBS goes along when set.
root_env=(/usr/bin/env -i HOME=/root LANG=C.UTF-8 "TERM=${TERM:-dumb}"
          PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
[ -z "${V85_JOBS:-}" ] || root_env+=("V85_JOBS=$V85_JOBS")
inside() { chroot "$root" "${root_env[@]}" bash -euo pipefail -c "$1"; }
# shellcheck disable=SC2016 # the fields are dpkg-query's own
installed() { inside 'dpkg-query -W -f "\${db:Status-Status} \${Package}\n" | sed -n "s/^installed //p"'; }

# Starts Xvfb on the first free display from :99 on; it writes the number to the
# pipe once it takes clients, or ends without a word when the display is taken.
# With -displayfd it leaves no lock file, so a socket there counts as taken too.
start_x() {
  local n
  mkfifo "$scratch/ready"
  for ((n = 99; n < 200; n++)); do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -displayfd 3 3>"$scratch/ready" 2>"$scratch/xvfb.log" &
    xvfb=$!
    if read -r display <"$scratch/ready"; then return 0; fi
    wait "$xvfb" || true
    xvfb=
  done
  cat "$scratch/xvfb.log" >&2
  fail "no X server could be started"
}

# Ends what still runs: a program left inside the root, the X server.
# shellcheck disable=SC2317 # the EXIT trap calls it
stop_all() {
  local proc pids=()
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2>/dev/null)" != "$root" ] || pids+=("${proc#/proc/}")
  done
  [ -z "$xvfb" ] || pids+=("$xvfb")
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
  rm -rf "$scratch"
}

# The menu entry named as the README names it must start the program run.sh
# built, by its full path, and its icon must be in the user's icon theme.
check_menu_entry() {
  local data="$root/root/.local/share" entry exec icon icons out
  entry=$(grep -l "^Name=${window_name#^}\$" "$data"/applications/*.desktop 2>/dev/null | head -n 1) ||
    fail "run.sh installed no menu entry under ~/.local/share/applications"
  exec=$(sed -n 's/^Exec=//p' "$entry")
  exec=${exec#\"}
  exec=${exec%%\"*}
  [ "$exec" = /root/v85/build/v85 ] || fail "the menu entry starts '$exec', not the program run.sh built"
  if [ ! -f "$root$exec" ] || [ ! -x "$root$exec" ]; then
    fail "the menu entry's program $exec is not there"
  fi
  icon=$(sed -n 's/^Icon=//p' "$entry")
  icons=
  [ -z "$icon" ] || icons=$(compgen -G "$data/icons/hicolor/*/apps/$icon.*") || true
  [ -n "$icons" ] || fail "the menu entry's icon '$icon' is not in ~/.local/share/icons/hicolor"
  echo "${entry#"$root"} starts $exec; its icon $icon: $(wc -l <<<"$icons") files"
  if command -v desktop-file-validate >/dev/null; then
    if ! out=$(desktop-file-validate "$entry" 2>&1) || grep -q error <<<"$out"; then
      fail "desktop-file-validate: $out"
    fi
    echo "desktop-file-validate: no errors${out:+ ($out)}"
  else
    echo "desktop-file-validate is not on this machine; the entry's syntax is not checked"
  fi
}

try_in_own_mounts() {
  release=$1 root=$2
  local mirror=$3 repo program finder ended tests_only before after auto p asked=()
  xvfb=
  scratch=$(mktemp -d)
  trap stop_all EXIT
  repo=$(git -C "$here" rev-parse --show-toplevel)

  echo "== A fresh Debian root of $release in $root"
  if [ -n "${V85_ROOT_FROM:-}" ]; then
    echo "copied from $V85_ROOT_FROM"
    cp -a "$V85_ROOT_FROM" "$root"
  else
    echo "from ${mirror:-the mirror debootstrap chooses}"
    debootstrap --variant=minbase "$release" "$root" ${mirror:+"$mirror"}
  fi
  # The root a mount of its own, so the tests that mount a folder read-only in a
  # namespace of their own can keep that mount to themselves.
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # A mirror's Release file may be past its date.
  echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99nocheck"

  echo "== A fresh clone of $repo ($(git -C "$repo" rev-parse --short HEAD))"
  git clone --quiet --no-hardlinks "$repo" "$root/root/v85"
  p=$(inside 'cd /root/v85 &&
    comm -13 <(scripts/install-deps.sh --list | sort) <(scripts/install-deps.sh --tests --list | sort)')
  [ -n "$p" ] || fail "install-deps.sh adds no package with --tests"
  mapfile -t tests_only <<<"$p"
  before=$(installed)

  echo "== An X server outside the root, its socket bound into the root"
  start_x
  install -d -m 1777 "$root/tmp/.X11-unix"
  : >"$root/tmp/.X11-unix/X$display"
  mount --bind "/tmp/.X11-unix/X$display" "$root/tmp/.X11-unix/X$display"

  echo "== scripts/run.sh, the program on display :$display"
  # One process from chroot to the program: run.sh ends in exec.
  chroot "$root" "${root_env[@]}" "DISPLAY=:$display" bash -c 'cd /root/v85 && exec scripts/run.sh' &
  program=$!
  DISPLAY=":$display" xdotool search --sync --onlyvisible --name "$window_name" >"$scratch/window" &
  finder=$!
  wait -n -p ended "$program" "$finder" || true
  if [ "$ended" != "$finder" ] || [ ! -s "$scratch/window" ]; then
    kill "$finder" 2>/dev/null || true
    fail "the program did not come up"
  fi
  echo "The program came up: $(DISPLAY=":$display" xdotool getwindowname "$(head -n 1 "$scratch/window")")"
  kill "$program"
  wait "$program" || true
  kill "$xvfb"
  wait "$xvfb" || true
  xvfb=

  echo "== The menu entry run.sh installed"
  check_menu_entry

  echo "== The packages only the tests need: ${tests_only[*]}"
  after=$(installed)
  auto=$(inside 'apt-mark showauto')
  for p in "${tests_only[@]}"; do
    grep -qx "$p" <<<"$after" || continue
    if grep -qx "$p" <<<"$before"; then
      echo "$p was in the fresh root already"
    elif grep -qx "$p" <<<"$auto"; then
      echo "$p came along as a dependency of the program's packages"
    else
      asked+=("$p")
    fi
  done
  [ ${#asked[@]} -eq 0 ] || fail "run.sh installed ${asked[*]}, which only the tests need"
  echo "run.sh asked for none of them"

  echo "== scripts/test.sh"
  inside 'cd /root/v85 && scripts/test.sh'
}

# --- The part in the machine's own mount namespace.

main() {
  release=${1:-}
  case "$release" in
    bookworm | trixie | sid) ;;
    *) echo "usage: $0 bookworm|trixie|sid [root folder]" >&2; exit 2 ;;
  esac
  [ "$(id -u)" -eq 0 ] || { echo "$0: run it as root (debootstrap, chroot and mount need it)" >&2; exit 2; }
  missing=()
  command -v git >/dev/null || missing+=(git)
  [ -n "${V85_ROOT_FROM:-}" ] || command -v debootstrap >/dev/null || missing+=(debootstrap)
  command -v Xvfb >/dev/null || missing+=("Xvfb (package xvfb)")
  command -v xdotool >/dev/null || missing+=(xdotool)
  if [ ${#missing[@]} -gt 0 ]; then
    lacks=$(printf '%s, ' "${missing[@]}")
    echo "$0: this machine lacks ${lacks%, }; apt-get install git debootstrap xvfb xdotool" >&2
    exit 2
  fi
  [ -z "${V85_ROOT_FROM:-}" ] || [ -d "$V85_ROOT_FROM" ] || { echo "$0: no root in $V85_ROOT_FROM" >&2; exit 2; }
  root=$(realpath -m "${2:-/var/tmp/v85-try-$release}")
  [ ! -e "$root" ] || { echo "$0: $root is there already; name a new folder" >&2; exit 2; }
  mirror=
  [ -n "${V85_ROOT_FROM:-}" ] || mirror=${V85_MIRROR:-$("$here/debian-mirror.sh")}

  # The namespace's mounts are private: none reaches the machine's table.
  trap : INT TERM
  rc=0
  unshare --mount --propagation private -- "$self" --in-own-mounts "$release" "$root" "$mirror" || rc=$?
  if findmnt --list --noheadings --output TARGET | awk -v root="$root" '$0 == root || index($0, root "/") == 1 { found = 1 }
      END { exit !found }'; then
    echo "$0: something is mounted under $root; it stays" >&2
    exit 1
  fi
  if [ $rc -ne 0 ]; then
    echo "The root stays in $root for a look; nothing is mounted in it." >&2
    exit "$rc"
  fi
  rm -rf --one-file-system "$root"
  echo "== $release: run.sh and test.sh passed"
}

# Bash reads a script as it runs it; these last lines are read whole, so a
# change to this file during a run does not reach the run.
if [ "${1:-}" = --in-own-mounts ]; then
  shift
  try_in_own_mounts "$@"
  exit 0
fi
main "$@"; exit
