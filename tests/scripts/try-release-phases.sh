#!/usr/bin/env bash
# scripts/try-release.sh through every phase, with stand-ins for all it
# drives: debootstrap gives a root of a few of this machine's programs (bash,
# coreutils, grep, sed, awk) in which apt-get, dpkg-query and apt-mark stand in for
# apt and take the packages a file: mirror lists; git clones a repository whose
# run.sh, test.sh and build run in a moment and whose program is a copy of bash
# running a script; Xvfb and xdotool keep their windows as files in the X
# server's socket folder; wget answers for a web mirror from a folder. The
# mirrors' Releases are signed with throwaway keys: one stands in for Debian's
# archive key in the keyrings debootstrap and the root check with, the other
# is a user's own. Each case runs the whole script and checks how it ends, what
# it says, and that nothing of it is left. Mirrors it refuses are refused before
# anything is made.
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
for program in bash env id grep sed head od tr comm sort cat mkdir cp rm mkfifo sleep setpriv mktemp tee awk paste; do
  path=$(command -v "$program")
  copy_in "$path"
  for lib in $(ldd "$path" | grep -o '/[^ ]*'); do [ -e "$base$lib" ] || copy_in "$lib"; done
done

# apt-get reads every source of the root's apt, one-line and deb822, and
# takes the packages their file: mirrors list (a mirror's
# dists/<suite>/main/packages: a package a line, the packages it brings after
# it). As apt does, its update fails for a source it cannot reach: no file:
# mirror, or no InRelease there, or none its own user (one who owns nothing
# there) can read, or no translations of main unless apt is told to want none;
# its install fetches each package from the mirror's pool/ (a file
# pool/main/<package>.deb) as that user before it installs any; dpkg-query and
# apt-mark read what it installed.
cat >"$base/usr/bin/apt-get" <<'STAND_IN'
#!/bin/bash
set -euo pipefail
declare -A held=() from=() installed=()
sources() {
  local f key value uris='' suites=''
  [ ! -f /etc/apt/sources.list ] || grep '^deb ' /etc/apt/sources.list | while read -r _ uri suite _; do
    echo "$uri $suite"; done
  for f in /etc/apt/sources.list.d/*.list; do
    [ ! -f "$f" ] || grep '^deb ' "$f" | while read -r _ uri suite _; do echo "$uri $suite"; done
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    while read -r key value; do
      case "$key" in URIs:) uris=$value ;; Suites:) suites=$value ;; esac
    done <"$f"
    echo "$uris $suites"
  done
}
languages=yes
! grep -qs '^Acquire::Languages "none";' /etc/apt/apt.conf.d/* || languages=no
while read -r uri suite; do
  [ -n "$uri" ] || continue
  dir=${uri#file:}
  while [[ $dir =~ %([0-9A-F]{2}) ]]; do dir=${dir/"${BASH_REMATCH[0]}"/$(printf '%b' "\\x${BASH_REMATCH[1]}")}; done
  while [ "${dir#//}" != "$dir" ]; do dir=${dir#/}; done
  if [ "$1" = update ]; then
    [[ $uri == file:* ]] || { echo "E: Failed to fetch $uri/dists/$suite/InRelease (offline)" >&2; exit 100; }
    [ -f "$dir/dists/$suite/InRelease" ] ||
      { echo "E: The repository '$uri $suite Release' does not have a Release file." >&2; exit 100; }
    setpriv --reuid=65534 --regid=65534 --clear-groups cat "$dir/dists/$suite/InRelease" >/dev/null 2>&1 ||
      { echo "E: Failed to fetch $uri/dists/$suite/InRelease  File not found" >&2; exit 100; }
    [ $languages = no ] || [ -f "$dir/dists/$suite/main/i18n/Translation-en" ] ||
      { echo "E: Failed to fetch $uri/dists/$suite/main/i18n/Translation-en  File not found" >&2; exit 100; }
  fi
  [ -f "$dir/dists/$suite/main/packages" ] || continue
  while read -r p deps; do held[$p]=$deps from[$p]=$dir; done <"$dir/dists/$suite/main/packages"
done < <(sources)
[ "$1" = install ] || exit 0
shift
rc=0
for p in "$@"; do
  [[ $p == -* ]] || [ -n "${held[$p]+held}" ] || { echo "E: Unable to locate package $p" >&2; rc=100; }
done
[ $rc -eq 0 ] || exit $rc
for p in "$@"; do
  [[ $p != -* ]] || continue
  for deb in "$p" ${held[$p]}; do
    deb=${from[$p]}/pool/main/$deb.deb
    setpriv --reuid=65534 --regid=65534 --clear-groups cat "$deb" >/dev/null 2>&1 ||
      { echo "E: Failed to fetch file:$deb  File not found" >&2; exit 100; }
  done
done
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

# --- The keys: Debian's stand-in and the user's own, in a GnuPG home of their
# own (at a short path: gpg-agent's sockets live there). Debian's is in the
# keyring debootstrap's script for trixie names (DEBOOTSTRAP_DIR, as debootstrap
# reads it) and in the root's Debian keyring.
gnupg=$(mktemp -d /tmp/v85-gnupg.XXXXXX)
listener=''
# shellcheck disable=SC2317 # called by the trap
end_test() {
  gpgconf --homedir "$gnupg" --kill all 2>/dev/null || true
  rm -rf "$gnupg"
  [ -z "$listener" ] || kill -- "-$listener" 2>/dev/null || true
}
trap end_test EXIT
gpg_() { gpg --homedir "$gnupg" --batch --quiet --passphrase '' "$@"; }
gpg_ --quick-gen-key "Debian stand-in <archive@stand-in.invalid>" ed25519 sign never
gpg_ --quick-gen-key "The user <user@stand-in.invalid>" ed25519 sign never
mkdir -p "$work/debootstrap/scripts" "$base/usr/share/keyrings"
gpg_ --export "Debian stand-in" >"$base/usr/share/keyrings/debian-archive-keyring.gpg"
printf 'mirror_style release\nkeyring %s\n' "$base/usr/share/keyrings/debian-archive-keyring.gpg" \
  >"$work/debootstrap/scripts/trixie"

# The Releases the mirrors hold, each in a folder of its own under signed/:
#   debian       trixie's InRelease, signed with Debian's key
#   debian-gpg   trixie's Release with Release.gpg, signed with Debian's key
#   own          trixie's InRelease, signed with the user's key
#   own-gpg      trixie's Release with Release.gpg, signed with the user's key
#   changed      trixie's InRelease signed with Debian's key, changed after
#   bookworm     bookworm's InRelease, signed with Debian's key
#   unsigned     trixie's Release alone
arch=$(dpkg --print-architecture 2>/dev/null || echo amd64)
release_of() {
  mkdir -p "$work/signed/$1"
  printf 'Origin: Debian\nLabel: Debian\nSuite: %s\nCodename: %s\nArchitectures: %s\nComponents: main\n' "$2" "$3" \
    "$arch" >"$work/signed/$1/Release"
}
sign() {
  local at=$work/signed/$1
  if [ "$3" = inline ]; then
    gpg_ --local-user "$2" --clearsign --output "$at/InRelease" "$at/Release"
    rm "$at/Release"
  else
    gpg_ --local-user "$2" --armor --detach-sign --output "$at/Release.gpg" "$at/Release"
  fi
}
release_of debian stable trixie && sign debian "Debian stand-in" inline
release_of debian-gpg stable trixie && sign debian-gpg "Debian stand-in" detached
release_of own stable trixie && sign own "The user" inline
release_of own-gpg stable trixie && sign own-gpg "The user" detached
release_of changed stable trixie && sign changed "Debian stand-in" inline
sed -i 's/^Suite: stable$/Suite: testing/' "$work/signed/changed/InRelease"
release_of bookworm oldstable bookworm && sign bookworm "Debian stand-in" inline
release_of unsigned stable trixie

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
  other-from-entry:entry) exec sleep 600 ;;
  *) echo 'Valdra för V85' >"$x/window.$$" ;;
esac
mkfifo "/tmp/v85.$$"
read -r _ <>"/tmp/v85.$$"
STAND_IN
chmod +x "$repo"/scripts/*.sh

# --- On this machine's side.
# debootstrap --variant=minbase <release> <root> <mirror>: as the real one, it
# makes no root where the path holds a blank, reads a file: mirror's path as it
# stands (no %XX undone) and only up to its first blank, takes its packages
# from the mirror's pool/, and no web mirror is in reach here. The root's apt
# has a source of its own, which is not the run's.
cat >"$work/bin/debootstrap" <<STAND_IN
#!/bin/bash
[[ \$3 != *' '* ]] || { echo "E: debootstrap cannot make a root where the path holds a blank" >&2; exit 1; }
mkdir -p "\$3"
dir=\${4#file:}
[ "\${dir#//}" = "\$dir" ] || dir=/\${4#file://*/}
if [ "\${V85_STAND_IN_DEBOOTSTRAP:-}" = fails ] || [[ \$4 != file:* ]] ||
  [ ! -f "\${dir%% *}/dists/\$2/InRelease" ] || [ ! -d "\${dir%% *}/pool/main" ]; then
  echo "E: Failed getting release file \$4/dists/\$2/Release" >&2
  exit 1
fi
cp -a "$base/." "\$3"
printf 'Types: deb\nURIs: file:/var/cache/no-mirror\nSuites: %s\nComponents: main\n' "\$2" \
  >"\$3/etc/apt/sources.list.d/debian.sources"
echo "deb file:/var/cache/no-mirror \$2 main" >"\$3/etc/apt/sources.list.d/debian.list"
STAND_IN
# A web mirror's files are those of the folder V85_STAND_IN_WEB, at the host
# stand-in.invalid; this machine's own (127.0.0.1) is asked by the real wget;
# no other host is in reach.
real_wget=$(command -v wget || true)
cat >"$work/bin/wget" <<'STAND_IN'
#!/bin/bash
url=${*: -1} out=/dev/null log=/dev/stderr
for ((i = 1; i < $#; i++)); do
  case "${!i}" in
    -O) i=$((i + 1)); out=${!i} ;;
    -o) i=$((i + 1)); log=${!i} ;;
  esac
done
case "$url" in
  http://stand-in.invalid/* | https://stand-in.invalid/*) ;;
  http://127.0.0.1:* | ftp://127.0.0.1:*) exec "$V85_STAND_IN_REAL_WGET" "$@" ;;
  *) host=${url#*://}; echo "wget: unable to resolve host address '${host%%/*}'" >"$log"; exit 4 ;;
esac
file=$V85_STAND_IN_WEB/${url#*://stand-in.invalid/}
: >"$out"
[ -f "$file" ] || { echo "$url:"; echo "2000-01-01 00:00:00 ERROR 404: Not Found."; exit 8; } >"$log"
cat "$file" >"$out"
STAND_IN
cat >"$work/bin/git" <<'STAND_IN'
#!/bin/bash
case "$*" in
  *--show-toplevel) echo "$V85_STAND_IN_REPO" ;;
  *--short*) echo stand-in ;;
  clone*)
    [ -z "${V85_STAND_IN_GIT:-}" ] || { echo "fatal: unable to read the repository" >&2; exit 128; }
    [ ! -e "${@: -1}" ] || { echo "fatal: destination path '${*: -1}' already exists" >&2; exit 128; }
    cp -a "${@: -2:1}" "${@: -1}" ;;
esac
STAND_IN
# The socket a file the server never removes, as a killed server leaves it.
cat >"$work/bin/Xvfb" <<STAND_IN
#!/bin/bash
[ -z "\${V85_STAND_IN_NO_X:-}" ] || { echo "(EE) no screens found" >&2; exit 1; }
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

# run_case in the background, its words kept until collect_cases: for the
# cases that wait, while the others run.
aside=()
run_case_aside() {
  # shellcheck disable=SC2030 # the case's own count, its exit status
  (failures=0 && run_case "$@" >"$work/$1.said"; exit $failures) &
  aside+=("$!:$1")
}
collect_cases() {
  local one
  for one in "${aside[@]}"; do
    # shellcheck disable=SC2031 # the count of the cases run here
    wait "${one%%:*}" || failures=$((failures + 1))
    cat "$work/${one#*:}.said"
  done
}

# The mirror folder $1 as the setting holds ($2) says:
#   all           trixie's Release signed with Debian's key (InRelease),
#                 main's package list and the packages in pool/
#   release-gpg   the Release signed in Release.gpg instead
#   no-dists      no dists/trixie
#   no-release    dists/trixie without a Release
#   unsigned      a Release that nothing signs
#   no-packages   no list of main's packages for this machine
#   own, own-gpg, changed, bookworm
#                 that Release of signed/ (above) in place of Debian's
#   closed        all, the folder open to its owner alone
#   closed-above  all, the folder above it open to its owner alone
#   closed-files  all, its files open to their owner alone
#   closed-pool   all, its pool/ open to its owner alone
#   no-search     all, the folders of its pool/ readable to every user but
#                 searched by their owner alone (a pool of the owner's
#                 alone, then given `chmod -R a+r`)
#   pool-elsewhere  all, its pool/ a link to a folder pool beside the
#                 mirror's (a pool kept on another disk)
#   pool-elsewhere-closed, pool-elsewhere-closed-above
#                 pool-elsewhere, the folder pool/ links to, or the one
#                 above it, open to its owner alone
# A package it lacks ($3) is left out. Translations of main are never there.
mirror_folder() {
  local dir=$1 holds=$2 lacks=$3 rel="$1/dists/trixie"
  mkdir -p "$dir"
  [ "$holds" != no-dists ] || return 0
  mkdir -p "$rel/main/binary-$arch"
  case "$holds" in
    all | no-packages | closed* | no-search | pool-elsewhere*) cp "$work/signed/debian/InRelease" "$rel/" ;;
    release-gpg) cp "$work/signed/debian-gpg/"* "$rel/" ;;
    own* | changed | bookworm | unsigned) cp "$work/signed/$holds/"* "$rel/" ;;
  esac
  [ "$holds" = no-packages ] || : >"$rel/main/binary-$arch/Packages.xz"
  { bash "$source_dir/scripts/install-deps.sh" --tests --list | grep -vx -e ca-certificates -e "$lacks"
    echo "ca-certificates openssl"; } >"$rel/main/packages"
  mkdir -p "$dir/pool/main"
  tr ' ' '\n' <"$rel/main/packages" | while read -r deb; do : >"$dir/pool/main/$deb.deb"; done
  case "$holds" in
    closed) chmod 700 "$dir" ;;
    closed-above) chmod 700 "$(dirname "$dir")" ;;
    closed-files) find "$dir" -type f -exec chmod 600 {} + ;;
    closed-pool) chmod 700 "$dir/pool" ;;
    no-search) find "$dir/pool" -type d -exec chmod 744 {} + ;;
  esac
  case "$holds" in
    pool-elsewhere*) mkdir "$dir.disk2"; mv "$dir/pool" "$dir.disk2/pool"; ln -s "$dir.disk2/pool" "$dir/pool" ;;&
    *-closed) chmod 700 "$dir.disk2/pool" ;;
    *-closed-above) chmod 700 "$dir.disk2" ;;
  esac
}

# run_case <case> <exit status> <what the output says> [setting=value...]: the
# script run in the case's folder on a root and a mirror of the case's own. The
# settings:
#   window     yes (the default), never, exits (at once), not-from-entry,
#              other-from-entry (the entry's program runs another program)
#   build      ok, fails-v85 (run.sh's build) or fails (test.sh's)
#   tests      pass or fail
#   run_deps   install-deps.sh's options in run.sh
#   entry      a line added to the menu entry
#   folder     the mirror's folder in the case's (mirror)
#   holds      what that folder holds (mirror_folder above)
#   lacks      a package the mirror does not hold
#   mirror     V85_MIRROR (file://<the mirror's folder>)
#   root_from  V85_ROOT_FROM
#   wait       V85_WINDOW_WAIT
#   or_says    another text the output may say instead of the one given
#   also_says  a text the output must say as well
#   root       the root's folder in the case's (root)
#   deps       ok, or fails: the clone's install-deps.sh cannot list packages
#   within     seconds the script may take (120)
#   umask      the script's umask (022)
#   stand_in   settings of the stand-ins: V85_STAND_IN_NO_X=1 (Xvfb never
#              starts), V85_STAND_IN_DEBOOTSTRAP=fails, V85_STAND_IN_GIT=fails
#              (the clone fails)
#   terminal   yes: run at a terminal, as a user runs it (a pseudo-terminal of
#              script's, the keys typed into it from the case's fifo keys)
#   stop       INT or TERM: the script stopped once the web server has heard
#              from the case, INT by Ctrl-C typed at the terminal, TERM by
#              kill; within then counts from there
# A failure is named once. A mirror refused (exit 2) is refused before the root
# is made. Nothing of the run is left running, nor in its TMPDIR, nor in the
# current folder.
run_case() {
  case=$1
  local want_rc=$2 want=$3 window=yes build=ok tests=pass run_deps='' entry='' folder=mirror holds=all lacks=''
  local mirror='' root_from='' wait=120 stand_in='' or_says='' also_says='' root=root deps=ok within=120 umask=022 setting
  local terminal=no stop=
  shift 3
  for setting in "$@"; do local "${setting?}"; done
  local dir="$work/$case" pid rc=0 said left run keys
  mkdir -p "$dir/tmp"
  mirror_folder "$dir/$folder" "$holds" "$lacks"
  [ -n "$mirror" ] || mirror="file://$dir/$folder"
  [ "$mirror" != none ] || mirror=''
  root=$dir/$root
  cp -a "$repo" "$dir/repo"
  printf 'window=%q build=%q tests=%q run_deps=%q entry_extra=%q\n' "$window" "$build" "$tests" "$run_deps" "$entry" \
    >"$dir/repo/case.sh"
  [ "$deps" = ok ] || printf '#!/bin/bash\necho "install-deps.sh: no list" >&2\nexit 3\n' >"$dir/repo/scripts/install-deps.sh"
  # shellcheck disable=SC2206 # the stand-ins' settings, each a word
  run=(env PATH="$work/bin:$PATH" V85_STAND_IN_REPO="$dir/repo" V85_STAND_IN_WEB="$dir" $stand_in
    V85_STAND_IN_REAL_WGET="$real_wget" DEBOOTSTRAP_DIR="$work/debootstrap" TMPDIR="$dir/tmp"
    V85_MIRROR="$mirror" V85_ROOT_FROM="$root_from" V85_WINDOW_WAIT="$wait" V85_RUN_WAIT=600
    "$source_dir/scripts/try-release.sh" trixie "$root")
  if [ "$terminal" = yes ]; then
    mkfifo "$dir/keys"
    # Ctrl-C in its default state, as a terminal's shell starts a command.
    run=(env --default-signal=INT SHELL=/bin/bash
         script --quiet --return --flush --command "$(printf '%q ' "${run[@]}")" /dev/null)
  fi
  (cd "$dir" && umask "$umask" && if [ -p keys ]; then exec "${run[@]}" <>keys; else exec "${run[@]}"; fi) \
    >"$dir/log" 2>&1 &
  pid=$!
  if [ -n "$stop" ]; then
    wait_until "grep -qs '/$case/' '$work/asked'" 20 || failed "the web server heard nothing from the run"
    if [ "$stop" = INT ]; then
      exec {keys}<>"$dir/keys"
      printf '\003' >&"$keys"
      exec {keys}>&-
    else
      kill -s "$stop" "$pid"
    fi
  fi
  if ! wait_until "! kill -0 $pid 2>/dev/null" "$within"; then
    failed "the script goes on after $within s"
    kill -TERM "$pid"
  fi
  wait "$pid" || rc=$?
  said=$(grep -c 'failed at' "$dir/log" || true)
  if [ "$rc" -ne "$want_rc" ] || [ "$said" -gt 1 ] || { [ -n "$also_says" ] && ! grep -qF -- "$also_says" "$dir/log"; } ||
     ! { grep -qF -- "$want" "$dir/log" || { [ -n "$or_says" ] && grep -qF -- "$or_says" "$dir/log"; }; }; then
    failed "expected exit $want_rc and '$want'${or_says:+ or '$or_says'}${also_says:+ with '$also_says'}, got exit $rc:"
    sed 's/^/    /' "$dir/log"
  fi
  if [ "$want_rc" -eq 0 ] && [ -e "$root" ]; then failed "the root stays after a good run"; fi
  if [ "$want_rc" -eq 1 ] && [ ! -d "$root" ]; then failed "the root of a failed run is gone"; fi
  if [ "$want_rc" -eq 2 ] && [ -e "$root" ]; then failed "a root is made for a run refused at its start"; fi
  if findmnt --list --noheadings --output TARGET | grep -F "$dir/"; then failed "the lines above are mounted"; fi
  left=$(find /run -maxdepth 1 -name "v85-try-release.$pid.*")
  if [ -n "$left" ]; then failed "the folder debootstrap took the mirror from stays: $left"; rmdir "$left"; fi
  left=$(grep -lsx "$tag" /tmp/.X11-unix/X* || true)
  if [ -n "$left" ]; then
    failed "the X server's socket is left in this machine's socket folder: $left"
    xargs -r rm -f <<<"$left"
  fi
  # shellcheck disable=SC2016 # evaluated at each turn
  if ! wait_until '[ -z "$(processes_of "$dir/")" ]' 10; then
    failed "these processes of the run are left: $(processes_of "$dir/")"
  fi
  left=$(ls -A "$dir/tmp")
  [ -z "$left" ] || failed "the script leaves in its TMPDIR: $left"
  left=$(find "$dir" -maxdepth 1 -name 'wget-log*')
  [ -z "$left" ] || failed "the script leaves in the current folder: $left"
}

# The processes whose command line holds the text $1, one a line.
processes_of() {
  local proc words=()
  for proc in /proc/[0-9]*; do
    mapfile -d '' words 2>/dev/null <"$proc/cmdline" || continue
    [[ "${words[*]}" != *"$1"* ]] || echo "${proc#/proc/}: ${words[*]}"
  done
}

# A web server on this machine's loopback for the real wget, each request
# noted in asked: /files/<path> answers with the file <path> of the scratch
# folder (404 when there is none), /gone/<path> the same with 410 for none,
# /broken/... with 500, and /silent/... takes the request and never answers.
# Beside it an ftp server (passive, anonymous) gives the files of the scratch
# folder and says "550" for a file or folder it lacks. They end by themselves
# within 10 minutes.
[ -n "$real_wget" ] || { echo "wget is not on this machine (scripts/install-deps.sh --tests installs it)"; exit 1; }
# shellcheck disable=SC2016 # perl's own
setsid perl -MIO::Socket::INET -MIO::Select -e '
  my $files = shift;
  sub listener { IO::Socket::INET->new(Listen => 10, LocalAddr => "127.0.0.1", LocalPort => 0) or die "no listener: $!" }
  my ($http, $ftp) = (listener, listener);
  $SIG{CHLD} = "IGNORE";
  $| = 1;
  print $http->sockport, " ", $ftp->sockport, "\n";
  alarm 600;
  my $both = IO::Select->new($http, $ftp);
  while (my ($ready) = $both->can_read) {
    my $c = $ready->accept or next;
    next if fork;
    $ready == $ftp ? ftp($c) : web($c);
    exit;
  }
  sub web {
    my $c = shift;
    my ($path) = <$c> =~ m{^GET (\S+)};
    open my $asked, ">>", "$files/asked" or die "no notes: $!";
    print $asked "$path\n";
    close $asked;
    if ($path =~ m{^/silent/}) { sleep 600 }
    elsif ($path =~ m{^/broken/}) { print $c "HTTP/1.0 500 Internal Server Error\r\n\r\n" }
    elsif ($path =~ m{^/(files|gone)(/.*)}) {
      my $gone = $1 eq "gone";
      if (open my $f, "<", "$files$2") { local $/; print $c "HTTP/1.0 200 OK\r\n\r\n", <$f> }
      else { print $c $gone ? "HTTP/1.0 410 Gone\r\n\r\n" : "HTTP/1.0 404 Not Found\r\n\r\n" }
    }
    else { print $c "HTTP/1.0 404 Not Found\r\n\r\n" }
  }
  sub ftp {
    my $c = shift;
    my ($cwd, $data) = ("/");
    print $c "220 stand-in\r\n";
    while (my $line = <$c>) {
      my ($command, $arg) = $line =~ /^(\S+) ?(.*?)\r?$/ or last;
      my $path = $arg =~ m{^/} ? $arg : "$cwd/$arg";
      my $answer = {USER => "331 any", PASS => "230 in", SYST => "215 UNIX Type: L8", PWD => "257 \"/\"",
                    TYPE => "200 binary", QUIT => "221 bye"}->{uc $command} // "502 not here";
      if (uc $command eq "CWD") { $answer = -d "$files$path" ? "250 there" : "550 no such folder"; $cwd = $path if -d _ }
      elsif (uc $command eq "SIZE") { $answer = -f "$files$path" ? "213 " . -s _ : "550 no such file" }
      elsif (uc $command eq "PASV") {
        $data = listener;
        my $p = $data->sockport;
        $answer = "227 Entering Passive Mode (127,0,0,1," . int($p / 256) . "," . $p % 256 . ")";
      }
      elsif (uc $command eq "RETR") {
        if (open my $f, "<", "$files$path") {
          print $c "150 here\r\n";
          my $d = $data->accept;
          local $/;
          print {$d} <$f>;
          close $d;
          $answer = "226 sent";
        }
        else { $answer = "550 no such file" }
      }
      print $c "$answer\r\n";
      last if uc $command eq "QUIT";
    }
  }' "$work" >"$work/port" &
listener=$!
wait_until "[ -s '$work/port' ]" 20 || { echo "the web server did not start"; exit 1; }
read -r web ftp <"$work/port"
web=http://127.0.0.1:$web ftp=ftp://127.0.0.1:$ftp
# Asked at a terminal, as a user runs the script: wget leaves no wget-log in
# the current folder, and the words say what is wrong. A mirror that never
# answers is refused within half a minute; Ctrl-C, or kill, while it is judged
# ends the script at once.
run_case_aside web_silent 2 "the mirror '$web/silent/web_silent' (V85_MIRROR) cannot be reached: no answer within 30 s" \
  mirror="$web/silent/web_silent" terminal=yes within=45
run_case_aside web_ctrl_c 130 "== Judging the mirror '$web/silent/web_ctrl_c' (V85_MIRROR)" \
  mirror="$web/silent/web_ctrl_c" terminal=yes stop=INT within=5
run_case_aside web_kill 143 "== Judging the mirror '$web/silent/web_kill' (V85_MIRROR)" mirror="$web/silent/web_kill" \
  stop=TERM within=5
run_case web_broken 2 "the mirror '$web/broken/web_broken' (V85_MIRROR) answers with an error for\
 dists/trixie/InRelease: ERROR 500: Internal Server Error." mirror="$web/broken/web_broken" terminal=yes
run_case web_missing 2 "the mirror '$web/files/web_missing/mirror' (V85_MIRROR) has no Release of trixie" \
  mirror="$web/files/web_missing/mirror" holds=no-release terminal=yes
run_case ftp_missing 2 "the mirror '$ftp/ftp_missing/mirror' (V85_MIRROR) has no Release of trixie" \
  mirror="$ftp/ftp_missing/mirror" holds=no-dists
run_case web_local 1 "failed at debootstrap: debootstrap ended (exit 1)" mirror="$web/files/web_local/mirror" terminal=yes
# A mirror without InRelease is judged by its Release and Release.gpg,
# whichever way it says that InRelease is not there: 404, 410 (gone) or, on
# ftp, no such file.
for missing in "404 $web/files" "410 $web/gone" "ftp $ftp"; do
  name=web_gpg_${missing%% *} at=${missing#* }/web_gpg_${missing%% *}/mirror
  run_case "$name" 2 "the mirror '$at' (V85_MIRROR) has dists/trixie/Release (with dists/trixie/Release.gpg)\
 signed, but not by Debian's archive key" mirror="$at" holds=own-gpg
done

# A good run: run.sh's packages from the mirror (openssl coming along with
# ca-certificates), the window, the menu entry and its window, the tests. The
# root's apt takes the run's mirror alone, whatever sources debootstrap wrote,
# and wants no translations.
run_case good 0 "== trixie: run.sh and test.sh passed"
# A mirror named by a path relative to the current folder, with a blank in it.
run_case relative_blank 0 "== trixie: run.sh and test.sh passed" folder="a mirror" mirror="a mirror"
# A user whose files are their own alone: the root's apt still reaches the mirror.
run_case umask_private 0 "== trixie: run.sh and test.sh passed" umask=077
# A mirror open to all in a home open to its owner alone: the root's apt reads
# it where the run binds it, past no folder of the home.
run_case closed_above 0 "== trixie: run.sh and test.sh passed" folder=home/mirror holds=closed-above
# A pool kept on another disk, pool/ a link to it: debootstrap and the root's
# apt reach it where the run binds the mirror, past no folder above it.
run_case pool_elsewhere 0 "== trixie: run.sh and test.sh passed" holds=pool-elsewhere
run_case pool_closed_above 0 "== trixie: run.sh and test.sh passed" holds=pool-elsewhere-closed-above
# apt's words name the mirror where the root has it bound; the script says
# which folder that is.
run_case apt 1 "failed at apt: run.sh ended (exit 100); the program's packages" lacks=cmake \
  also_says="(file:/run/v85-try-release/mirror in apt's words is the mirror '$work/apt/mirror')"
run_case build 1 "failed at the build: run.sh ended (exit 1), with the program's packages installed" build=fails-v85
run_case program_ends 1 "failed at the window: run.sh ended (exit 1) after the build" window=exits
run_case_aside no_window 1 "failed at the window: the program did not show its main window within 5 s of its start" \
  window=never wait=5
run_case entry_hidden 1 "failed at the menu entry: it is not one a desktop shows" entry=NoDisplay=true
run_case_aside entry_no_window 1 "failed at the menu entry: the program it started did not show its main window within 5 s" \
  window=not-from-entry wait=5
# The program the entry started turns into another at once: V85_WINDOW_WAIT
# counts from the entry's start, not V85_RUN_WAIT. On a busy machine the script
# may still see the program before it turns, and then says it started.
run_case_aside entry_other 1 "failed at the menu entry: its command did not start the program run.sh built" \
  window=other-from-entry wait=5 \
  or_says="failed at the menu entry: the program it started did not show its main window within 5 s of its start"
run_case tests_only 1 "failed at apt: run.sh installed" run_deps=--tests
run_case tests_apt 1 "failed at apt: test.sh ended (exit 100); the packages" lacks=xfwm4
run_case tests_build 1 "failed at the build: test.sh ended (exit 1) before the tests ran" build=fails
run_case tests_fail 1 "failed at the tests: test.sh ended (exit 8)" tests=fail
run_case no_x 1 "failed at the X server: no X server could be started: Xvfb ended without taking clients on :" \
  stand_in=V85_STAND_IN_NO_X=1
# debootstrap's own failure, from a Release signed in Release.gpg; its words
# name the mirror where the run binds it, and the script says which folder
# that is.
run_case debootstrap 1 "failed at debootstrap: debootstrap ended (exit 1); its last words are above (file:///run/" \
  also_says="/mirror in debootstrap's words is the mirror '$work/debootstrap/mirror')" holds=release-gpg \
  stand_in=V85_STAND_IN_DEBOOTSTRAP=fails
# A command that fails where no check of the script's speaks first, also
# inside a command substitution (named by the command that holds it).
run_case clone 1 "failed at the clone: 'git clone --quiet --no-hardlinks" stand_in=V85_STAND_IN_GIT=fails
run_case deps_list 1 "failed at apt: 'p=\$(inside 'cd /root/v85 && scripts/install-deps.sh --list')' ended (exit 3)" \
  deps=fails
# A root made before whose apt takes a file: mirror that is not there.
mkdir -p "$work/root_from"
cp -a "$base" "$work/root_from/old root"
echo "deb file://$work/root_from/gone%20mirror trixie main" >"$work/root_from/old root/etc/apt/sources.list"
run_case root_from 1 "failed at apt: the root's apt takes packages from file://$work/root_from/gone%20mirror, which\
 is no folder here ('$work/root_from/gone mirror')" \
  mirror=none root_from="$work/root_from/old root"

# Runs refused before anything is made.
run_case root_blank 2 "debootstrap makes no root in a folder whose path holds a blank: '$work/root_blank/a root'" \
  root="a root"
# Mirrors refused before the run, named whole.
run_case missing 2 "the mirror 'file://$work/missing/no such mirror' (V85_MIRROR) is not there" \
  mirror="file://$work/missing/no such mirror"
run_case missing_relative 2 \
  "the mirror 'no mirror here' (V85_MIRROR; the folder '$work/missing_relative/no mirror here') is not there" \
  mirror="no mirror here"
run_case no_dists 2 \
  "(V85_MIRROR; the folder '$work/no_dists/a mirror') is no Debian archive of trixie: it has no dists/trixie/" \
  folder="a mirror" mirror="file:a%20mirror" holds=no-dists
run_case no_release 2 "the mirror 'file://$work/no_release/mirror' (V85_MIRROR) has no Release of trixie: neither" \
  holds=no-release
run_case unsigned 2 "has a Release of trixie that nothing signs: neither dists/trixie/InRelease nor dists/trixie/Release.gpg" \
  holds=unsigned
run_case own_key 2 "(V85_MIRROR) has dists/trixie/InRelease signed, but not by Debian's archive key: no key of\
 $base/usr/share/keyrings/debian-archive-keyring.gpg (the keyring debootstrap checks it with) made its signature" holds=own
run_case own_key_gpg 2 \
  "has dists/trixie/Release (with dists/trixie/Release.gpg) signed, but not by Debian's archive key" holds=own-gpg
run_case changed 2 "has dists/trixie/InRelease changed after it was signed: its signature does not match it" \
  holds=changed
run_case other_release 2 "(V85_MIRROR) has under dists/trixie/ the Release of another release (Codename: bookworm,\
 Suite: oldstable), not trixie's" holds=bookworm
# With a root made before, its own Debian keyring and its apt judge the Release.
run_case root_from_own 2 "has dists/trixie/InRelease signed, but not by Debian's archive key: no key of $work/root_from/\
old root/usr/share/keyrings/debian-archive-keyring.gpg (the keyring the root's apt checks it with)" holds=own \
  root_from="$work/root_from/old root"
run_case root_from_other 2 "has under dists/trixie/ the Release of another release (Codename: bookworm" \
  holds=bookworm root_from="$work/root_from/old root"
run_case no_packages 2 "has no list of trixie's main packages for $arch: none of dists/trixie/main/binary-$arch/Packages.xz" \
  holds=no-packages
# apt in the root reads the mirror as its own user.
run_case closed 2 "the mirror 'file://$work/closed/mirror' (V85_MIRROR) cannot be read by the root's apt, which reads\
 its mirror as its own user _apt: '$work/closed/mirror' is not readable to every user" holds=closed
run_case closed_files 2 ": '$work/closed_files/mirror/dists/trixie/InRelease' is not readable to every user" \
  holds=closed-files
run_case closed_pool 2 ": '$work/closed_pool/mirror/pool' is not readable to every user" holds=closed-pool
run_case closed_pool_elsewhere 2 ": '$work/closed_pool_elsewhere/mirror.disk2/pool' is not readable to every user" \
  holds=pool-elsewhere-closed
run_case no_search 2 ": '$work/no_search/mirror/pool' is not readable to every user (chmod -R a+rX" holds=no-search
run_case web_unreachable 2 "the mirror 'http://elsewhere.invalid/debian' (V85_MIRROR) cannot be reached: wget: unable to resolve host address 'elsewhere.invalid'" \
  mirror=http://elsewhere.invalid/debian
run_case web_no_release 2 "the mirror 'http://stand-in.invalid/mirror' (V85_MIRROR) has no Release of trixie" \
  mirror=http://stand-in.invalid/mirror holds=no-release
run_case web_unsigned 2 "'https://stand-in.invalid/mirror/' (V85_MIRROR) has a Release of trixie that nothing signs" \
  mirror=https://stand-in.invalid/mirror/ holds=unsigned
# A web mirror that answers goes on to debootstrap, here out of its reach.
run_case web 1 "failed at debootstrap: debootstrap ended (exit 1)" mirror=http://stand-in.invalid/mirror
collect_cases
[ $failures -eq 0 ] || exit 1
rm -rf "$work"
echo "each phase passed and failed as it should"
