#!/usr/bin/env bash
# Tries the README's two commands as a new user of a Debian release would: makes
# a fresh Debian root of that release (debootstrap, minbase), clones this
# repository into it (its committed HEAD) and runs there, as root:
#   scripts/run.sh   the program must come up with its main window on an X
#                    server that runs outside the root (so run.sh must bring
#                    all the program needs, nothing X-related is put in before)
#                    and is then ended; the menu entry run.sh installs must
#                    be one a desktop shows (scripts/check-desktop-entry.sh
#                    reads it as a desktop does), with its icon, and its Exec
#                    line must start the program run.sh built, whose main
#                    window must come up again; run.sh must not have asked
#                    for any package that scripts/install-deps.sh adds only
#                    with --tests (one that came along as another's
#                    dependency, as openssl does with ca-certificates, is no fault);
#   scripts/test.sh  every test must pass.
# Run it as root on a Debian machine with git, debootstrap, Xvfb and xdotool
# (apt-get install debootstrap xvfb xdotool); desktop-file-validate
# (desktop-file-utils) checks the menu entry's syntax when it is there:
#
#   scripts/try-release.sh bookworm|trixie|sid [root folder]
#
# The root goes to /var/tmp/v85-try-<release> unless named; the folder must not
# exist yet, nor hold a blank in its path where debootstrap makes it. It is
# removed after a good run and kept after a failed or stopped one.
#   V85_MIRROR     the Debian mirror debootstrap and the root's apt take (the
#                  release's main component): an http, https or ftp URI, or a
#                  folder (file:/path, or a path, relative to the current folder
#                  or not), which is bound into the root (at
#                  /run/v85-try-release/mirror; where debootstrap's or apt's
#                  words name the place the run binds it, the script says which
#                  folder that is); unset, the one this machine's apt uses
#                  (scripts/debian-mirror.sh says which source counts), and
#                  where there is none debootstrap's own. It is judged before
#                  debootstrap runs: it must hold the release's own Release
#                  (its Codename or Suite names the release) under
#                  dists/<release>/ (InRelease, or Release with Release.gpg),
#                  signed with a key of the keyring debootstrap checks it with
#                  (with V85_ROOT_FROM, that root's Debian keyring); a folder
#                  must also hold main's package list for this machine's
#                  architecture, all readable to every user (the root's apt
#                  reads as its own user _apt), and its pool/ may be a link to
#                  another folder; a mirror on the web must answer within 30 s
#   V85_ROOT_FROM  a fresh root made with debootstrap before, copied instead of
#                  running debootstrap again (debootstrap is then not needed);
#                  its apt keeps its sources unless V85_MIRROR is set
#   V85_JOBS       compilers and tests at once inside (all processors)
#   V85_RUN_WAIT   seconds run.sh may take to install and build before it
#                  starts the program (3600)
#   V85_WINDOW_WAIT  seconds the program may take from its start to its main
#                  window, for run.sh and for the menu entry (120)
# Past a wait the run fails and says which one. A failed run says at which
# phase it failed: debootstrap, the root, the clone, apt, the X server, the
# build, the window, the menu entry or the tests.
#
# The run goes on in a mount and a process namespace of its own: every mount
# (debootstrap's own, the root's /proc and /dev, a file: mirror, the X server's
# socket folder) stays in it, and every process it starts (debootstrap, apt, the
# build, Xvfb, the program) lives in it and ends with it. Ctrl-C, a closed
# terminal and `kill` (SIGTERM) of the script end it at once, as does `kill -9`
# (the namespace is bound to the script's life); nothing stays mounted in the
# machine's mount table, and the X server's socket goes with the namespace. A
# root kept after a failed or stopped run is a plain folder; with
#   findmnt --list --output TARGET | grep -F <root>     (prints nothing)
# to be sure, `rm -rf --one-file-system <root>` removes it.
set -euo pipefail

fail() { echo "$0: $*" >&2; exit 1; }
fail_at() {
  local phase=$1
  shift
  # debootstrap and the root's apt name a file: mirror where the run binds it.
  case "$phase" in
    debootstrap) [ -z "$mirror_for_debootstrap" ] || set -- "$* ($mirror_for_debootstrap)" ;;
    apt) [ -z "$mirror_for_apt" ] || set -- "$* ($mirror_for_apt)" ;;
  esac
  fail "failed at $phase: $*"
}
mirror_for_debootstrap='' mirror_for_apt=''
# The phase the run is in; a command that fails on its own, where no check
# speaks first, is named with it.
phase=
# shellcheck disable=SC2317 # called by the trap
failed_in_phase() {
  # Once, by the run's own process: a failure in a command substitution is
  # named by the command that holds it.
  [ "$BASHPID" = "$$" ] || return 0
  fail_at "$phase" "'$1' ended (exit $2)"
}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
self="$here/$(basename "${BASH_SOURCE[0]}")"
window_name='^Valdra f.* V85'
run_wait=${V85_RUN_WAIT:-3600}
window_wait=${V85_WINDOW_WAIT:-120}
# Where a file: mirror is bound for debootstrap, which takes no blank in a
# mirror's path: a folder of the run's own, /run/v85-try-release.<pid>.<random>
# (the bind is in the run's own mounts; the folder is removed after the run).
mirror_seen=/run/v85-try-release
# Where the root's apt reads a file: mirror named in V85_MIRROR: a folder of the
# root open to apt's own user, whatever the folders above the mirror's are.
mirror_in_root=/run/v85-try-release/mirror
# Seconds every request of judging a mirror on the web takes together, at most.
web_wait=30

# The path of a file: URI into REPLY, its %XX escapes undone, as apt reads it.
uri_path() {
  local s=${1#file:} c
  REPLY=''
  while [[ $s =~ %([0-9A-Fa-f]{2}) ]]; do
    printf -v c '%b' "\\x${BASH_REMATCH[1]}"
    REPLY+=${s%%"${BASH_REMATCH[0]}"*}$c
    s=${s#*"${BASH_REMATCH[0]}"}
  done
  REPLY+=$s
}

# A folder as a file: URI into REPLY, each byte apt's sources cannot hold as it
# stands (a blank, a per cent sign, a bracket...) written %XX.
file_uri() {
  local LC_ALL=C s=$1 c i
  REPLY=file:
  for ((i = 0; i < ${#s}; i++)); do
    c=${s:i:1}
    case "$c" in
      [A-Za-z0-9/._~+-]) REPLY+=$c ;;
      *) printf -v c '%%%02X' "'$c"; REPLY+=$c ;;
    esac
  done
}

# --- The part inside the run's own namespaces.

# A clean environment inside the root; V85_JOBS goes along when set.
root_env=(/usr/bin/env -i HOME=/root LANG=C.UTF-8 "TERM=${TERM:-dumb}"
          PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
[ -z "${V85_JOBS:-}" ] || root_env+=("V85_JOBS=$V85_JOBS")
inside() { chroot "$root" "${root_env[@]}" bash -euo pipefail -c "$1"; }
# shellcheck disable=SC2016 # the fields are dpkg-query's own
installed() { inside 'dpkg-query -W -f "\${db:Status-Status} \${Package}\n" | sed -n "s/^installed //p"'; }

# Starts Xvfb on the first free display from :99 on; it writes the number to the
# pipe once it takes clients, or ends without a word when the display is taken
# (another server's socket in the abstract namespace, which is the machine's).
# Its socket folder is a tmpfs of the namespace's own, so a socket left by a
# killed run never takes a display, and none is left.
start_x() {
  local n tried=() locked=() said
  install -d -m 1777 /tmp/.X11-unix
  mount -t tmpfs -o mode=1777,size=1m v85-try-x11 /tmp/.X11-unix
  mkfifo "$scratch/ready"
  for ((n = 99; n < 200; n++)); do
    if [ -e "/tmp/.X$n-lock" ]; then locked+=("$n"); continue; fi
    tried+=("$n")
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -displayfd 3 3>"$scratch/ready" 2>"$scratch/xvfb.log" &
    xvfb=$!
    if read -r display <"$scratch/ready"; then return 0; fi
    wait "$xvfb" || true
    xvfb=
  done
  [ ! -s "$scratch/xvfb.log" ] || { echo "Xvfb on :${tried[-1]} said:"; cat "$scratch/xvfb.log"; } >&2
  said="Xvfb ended without taking clients on $(displays "${tried[@]}")"
  [ ${#locked[@]} -eq 0 ] || said+="; not tried, for the lock file /tmp/.X<n>-lock: $(displays "${locked[@]}")"
  fail_at "the X server" "no X server could be started: $said"
}

# Display numbers in rising order, said as runs: ":99 to :101, :105" ("none"
# without any).
displays() {
  local out='' from='' last='' n
  for n in "$@" end; do
    if [ -n "$last" ] && [ "$n" != $((last + 1)) ]; then
      out+=", :$from"
      [ "$last" = "$from" ] || out+=" to :$last"
      from=''
    fi
    [ -n "$from" ] || from=$n
    last=$n
  done
  out=${out#, }
  echo "${out:-none}"
}

# The program run.sh builds runs in some process of the namespace.
program_runs() { grep -qxF "$root$built" < <(readlink /proc/[0-9]*/exe 2>/dev/null); }

main_window() { DISPLAY=":$display" xdotool search --onlyvisible --name "$window_name" 2>/dev/null; }

# The packages of the list $@ that are not installed in the root.
not_installed() { comm -23 <(printf '%s\n' "$@" | sort -u) <(installed | sort -u) | paste -sd ' ' -; }

# run.sh did not bring the main window up ($1 says how it ended): the phase it
# stopped in, told by what it left in the root.
run_sh_failed() {
  local missing
  missing=$(not_installed "${needs[@]}")
  [ -z "$missing" ] || fail_at apt "run.sh $1; the program's packages $missing are not installed"
  [ -x "$root$built" ] || fail_at "the build" "run.sh $1, with the program's packages installed but no program built"
  fail_at "the window" "run.sh $1 after the build, without the program's main window"
}

# Waits for the program's main window while process $1 runs: run.sh has
# V85_RUN_WAIT to start the program, the program V85_WINDOW_WAIT from its start
# to show it. With $2 (menu), $1 is the program started from the menu entry.
wait_for_window() {
  local pid=$1 menu=${2:-} started='' deadline=$((SECONDS + run_wait)) rc=0 phase="the window"
  [ -z "$menu" ] || deadline=$((SECONDS + window_wait)) phase="the menu entry"
  until main_window >"$scratch/window"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" || rc=$?
      [ -z "$menu" ] || fail_at "the menu entry" "the program it started ended (exit $rc) without its main window"
      run_sh_failed "ended (exit $rc)"
    fi
    if [ -z "$started" ] && program_runs; then started=$SECONDS deadline=$((SECONDS + window_wait)); fi
    if [ $SECONDS -ge $deadline ]; then
      [ -z "$started" ] || fail_at "$phase" "the program${menu:+ it started}" \
        "did not show its main window within $window_wait s of its start (V85_WINDOW_WAIT sets the limit)"
      [ -z "$menu" ] || fail_at "the menu entry" "its command did not start the program run.sh built"
      run_sh_failed "did not start the program within $run_wait s (V85_RUN_WAIT sets the limit)"
    fi
    sleep 0.5
  done
  echo "The program came up: $(DISPLAY=":$display" xdotool getwindowname "$(head -n 1 "$scratch/window")")"
}

# Ends process $1 and waits until no main window is left ($2: the phase).
end_program() {
  local deadline=$((SECONDS + window_wait))
  kill "$1" 2>/dev/null || true
  wait "$1" || true
  while main_window >/dev/null; do
    [ $SECONDS -lt $deadline ] || fail_at "${2:-the window}" "the program's window stays after the program ended"
    sleep 0.2
  done
}

# scripts/check-desktop-entry.sh (this copy's) inside the root, as root's desktop
# (which starts programs in the home folder).
check_entry_inside() {
  chroot "$root" "${root_env[@]}" bash -c 'cd && bash -s -- "$@"' check "$@" <"$here/check-desktop-entry.sh"
}

# The menu entry named as the README names it must be one a desktop shows, with
# its icon, and its Exec line must start the program run.sh built: read inside
# the root as its desktop would, then started once from that line.
check_menu_entry() {
  local data="$root/root/.local/share" entry out argv=() program
  entry=$(grep -l "^Name=${window_name#^}\$" "$data"/applications/*.desktop 2>/dev/null | head -n 1) ||
    fail_at "the menu entry" "run.sh installed no menu entry under ~/.local/share/applications"
  entry=${entry#"$root"}
  check_entry_inside "$entry" || fail_at "the menu entry" "it is not one a desktop shows and starts"
  check_entry_inside --exec0 "$entry" >"$scratch/exec"
  mapfile -d '' argv <"$scratch/exec"
  [ "${argv[0]}" = "$built" ] || fail_at "the menu entry" "it starts '${argv[0]}', not the program run.sh built"
  if command -v desktop-file-validate >/dev/null; then
    if ! out=$(desktop-file-validate "$root$entry" 2>&1) || grep -q error <<<"$out"; then
      fail_at "the menu entry" "desktop-file-validate: $out"
    fi
    echo "desktop-file-validate: no errors${out:+ ($out)}"
  else
    echo "desktop-file-validate is not on this machine; the entry's syntax is not checked"
  fi
  echo "The menu entry's command:$(printf " '%s'" "${argv[@]}")"
  chroot "$root" "${root_env[@]}" "DISPLAY=:$display" bash -c 'cd && exec "$@"' menu-entry "${argv[@]}" &
  program=$!
  wait_for_window "$program" menu
  end_program "$program" "the menu entry"
}

# The root's apt takes the release's main component from the run's mirror,
# whatever debootstrap wrote for it (for a file: mirror Debian 12's writes none).
write_sources() {
  [ -n "$mirror" ] || return 0
  local uri=$mirror
  [ -z "$mirror_dir" ] || uri=file:$mirror_in_root
  rm -f "$root"/etc/apt/sources.list.d/*.list "$root"/etc/apt/sources.list.d/*.sources
  printf '# The mirror of scripts/try-release.sh%s\ndeb %s %s main\n' "${mirror_dir:+, $mirror, bound here during its run}" \
    "$uri" "$release" >"$root/etc/apt/sources.list"
}

# The mirror folder $1 at the folder $2 as debootstrap and apt read it: a
# folder of its own holding the mirror's dists/ and pool/, each bound
# read-only from where it really is, so that a pool kept on another disk
# (pool/ a link to another folder) is reached through the bind as well.
bind_mirror() {
  local part
  mount -t tmpfs -o mode=755,size=1m v85-try-mirror "$2"
  for part in dists pool; do
    [ -d "$1/$part" ] || continue
    mkdir "$2/$part"
    mount --bind "$1/$part" "$2/$part"
    mount -o remount,bind,ro "$2/$part"
  done
  mount -o remount,ro "$2"
}

# The mirror folder $1 bound at $2 in the root, for the root's apt to reach.
bind_in_root() {
  # The folders above it open to apt's own user, whatever the umask.
  (umask 022 && mkdir -p "$root$2")
  bind_mirror "$1" "$root$2"
}

# The run's file: mirror is bound at mirror_in_root; without one, a file:
# mirror in the root's own apt sources (V85_ROOT_FROM) at its own path.
bind_file_mirrors() {
  local uri dir
  if [ -n "$mirror_dir" ]; then
    echo "The mirror '$mirror_dir' is bound into the root at $mirror_in_root"
    bind_in_root "$mirror_dir" "$mirror_in_root"
    mirror_for_apt="file:$mirror_in_root in apt's words is the mirror '$mirror_dir'"
    return 0
  fi
  [ -z "$mirror" ] || return 0
  while read -r uri; do
    uri_path "$uri"
    dir=$REPLY
    while [ "${dir#//}" != "$dir" ]; do dir=${dir#/}; done
    [ -d "$dir" ] || fail_at apt "the root's apt takes packages from $uri, which is no folder here ('$dir')"
    echo "The mirror '$dir' is bound into the root"
    bind_in_root "$dir" "$dir"
  done < <(grep -ho 'file:/[^] ]*' "$root"/etc/apt/sources.list "$root"/etc/apt/sources.list.d/*.list \
             "$root"/etc/apt/sources.list.d/*.sources 2>/dev/null | sort -u)
}

# The run, as the first process of its own namespaces: every process it
# started ends with it, and every mount it made goes with the namespace.
try_in_own_mounts() {
  release=$1 root=$2
  mirror=$3 seen=$4 mirror_dir=
  local repo program tests_only before after auto p asked=() rc=0 missing from
  if [[ $mirror == file:* ]]; then
    uri_path "$mirror"
    mirror_dir=$REPLY
  fi
  built=/root/v85/build/v85
  set -E
  trap 'failed_in_phase "$BASH_COMMAND" "$?"' ERR

  echo "== A fresh Debian root of $release in $root"
  if [ -n "${V85_ROOT_FROM:-}" ]; then
    phase="the root"
    echo "copied from $V85_ROOT_FROM"
    cp -a "$V85_ROOT_FROM" "$root"
  else
    phase=debootstrap
    from=$mirror
    if [ -n "$mirror_dir" ]; then
      echo "from the folder '$mirror_dir'"
      mount -t tmpfs -o mode=755,size=1m v85-try-mirror "$seen"
      mkdir "$seen/mirror"
      bind_mirror "$mirror_dir" "$seen/mirror"
      from=file://$seen/mirror
      mirror_for_debootstrap="$from in debootstrap's words is the mirror '$mirror_dir'"
    else
      echo "from ${mirror:-the mirror debootstrap chooses}"
    fi
    debootstrap --variant=minbase "$release" "$root" ${from:+"$from"} ||
      fail_at debootstrap "debootstrap ended (exit $?); its last words are above"
  fi
  phase="the root"
  # The root a mount of its own, so the tests that mount a folder read-only in a
  # namespace of their own can keep that mount to themselves.
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # A mirror's Release file may be past its date, and a mirror need not hold the
  # translations of the packages' descriptions, which nothing here reads.
  printf '%s\n' 'Acquire::Check-Valid-Until "false";' 'Acquire::Languages "none";' \
    >"$root/etc/apt/apt.conf.d/99try-release"
  write_sources
  p=$(cat "$root"/etc/apt/sources.list "$root"/etc/apt/sources.list.d/*.list "$root"/etc/apt/sources.list.d/*.sources \
    2>/dev/null | grep -v '^#' || true)
  echo "The root's apt sources: ${p:-none}"
  # The script's own files, in the root: a run stopped by kill -9 leaves them
  # there, in the root it keeps.
  scratch=$(mktemp -d "$root/tmp/try-release.XXXXXX")

  phase="the clone"
  repo=$(git -C "$here" rev-parse --show-toplevel)
  echo "== A fresh clone of $repo ($(git -C "$repo" rev-parse --short HEAD))"
  git clone --quiet --no-hardlinks "$repo" "$root/root/v85"
  phase=apt
  # After the clone, whose folder must not be there yet: a mirror of the root's
  # own sources is bound at its own path, which may lie below the clone's.
  bind_file_mirrors
  p=$(inside 'cd /root/v85 && scripts/install-deps.sh --list')
  mapfile -t needs <<<"$p"
  p=$(inside 'cd /root/v85 && scripts/install-deps.sh --tests --list')
  mapfile -t needs_tests <<<"$p"
  p=$(comm -13 <(printf '%s\n' "${needs[@]}" | sort) <(printf '%s\n' "${needs_tests[@]}" | sort))
  [ -n "$p" ] || fail_at apt "install-deps.sh adds no package with --tests"
  mapfile -t tests_only <<<"$p"
  before=$(installed)

  phase="the X server"
  echo "== An X server outside the root, its socket bound into the root"
  start_x
  install -d -m 1777 "$root/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

  phase="the window"
  echo "== scripts/run.sh, the program on display :$display"
  chroot "$root" "${root_env[@]}" "DISPLAY=:$display" bash -c 'cd /root/v85 && exec scripts/run.sh' &
  program=$!
  wait_for_window "$program"
  end_program "$program"

  phase="the menu entry"
  echo "== The menu entry run.sh installed"
  check_menu_entry
  kill "$xvfb"
  wait "$xvfb" || true

  phase=apt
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
  [ ${#asked[@]} -eq 0 ] || fail_at apt "run.sh installed ${asked[*]}, which only the tests need"
  echo "run.sh asked for none of them"

  phase="the tests"
  echo "== scripts/test.sh"
  inside 'cd /root/v85 && scripts/test.sh' || rc=$?
  if [ $rc -ne 0 ]; then
    missing=$(not_installed "${needs_tests[@]}")
    [ -z "$missing" ] || fail_at apt "test.sh ended (exit $rc); the packages $missing are not installed"
    # CTest makes its Testing folder as it starts.
    [ -d "$root/root/v85/build/Testing" ] || fail_at "the build" "test.sh ended (exit $rc) before the tests ran"
    fail_at "the tests" "test.sh ended (exit $rc): a test failed (the list is above)"
  fi
  rm -rf "$scratch"
}

# --- The part in the machine's own mount namespace.

# The mirror refused before anything is made, in words that name it and what
# it lacks.
refuse_mirror() {
  local from=$mirror_from
  [ -z "$folder" ] || from+="; the folder '$folder'"
  echo "$0: the mirror '$mirror_given' ($from) $*" >&2
  exit 2
}

# The file $1 of the web mirror's dists/<release>/ fetched into the judging
# folder: status 0 fetched, 1 not there (the server says 404 or 410, or an ftp
# server has no such file or folder). A mirror that cannot be reached, or
# answers with another error, is refused in wget's words: its last line that
# is not blank (on ftp they end with a blank one). Every request together
# ends within web_wait seconds. wget runs in the background, where the script's
# end ends it (end_judging) however the script is stopped, and writes its
# words into the judging folder (at a terminal it would write them to wget-log
# in the current folder).
fetch() {
  local rc=0 left=$((web_deadline - SECONDS)) said
  [ $left -gt 0 ] || left=1
  timeout "$left" wget --tries=2 --waitretry=1 -nv -o "$judging/wget.log" -O "$judging/$1" "${mirror%/}/$rel/$1" &
  fetching=$!
  wait "$fetching" || rc=$?
  fetching=
  # shellcheck disable=SC2016 # sed's own: the last line that is not blank, without its time
  said=$(sed -n 's/^[0-9-]\{10\} [0-9:]\{8\} //; /./h; ${x;p}' "$judging/wget.log")
  case "$rc:$said" in
    0:*) return 0 ;;
    124:*) refuse_mirror "cannot be reached: no answer within $web_wait s" ;;
    8:*'ERROR 404'* | 8:*'ERROR 410'* | 8:*'No such file'* | 8:*'No such directory'*) rm -f "$judging/$1"; return 1 ;;
    8:*) refuse_mirror "answers with an error for $rel/$1: $said" ;;
    *) refuse_mirror "cannot be reached: $said" ;;
  esac
}

# The keyring whose keys must have signed the release's Release into keyring,
# and into keyring_of whose it is; keyring empty when there is none here.
# It is the one debootstrap checks it with, named as debootstrap finds it (its
# script for the release), or with V85_ROOT_FROM that root's Debian keyring,
# which the root's apt checks it with.
release_keyring() {
  local dir=${DEBOOTSTRAP_DIR:-} script
  if [ -n "${V85_ROOT_FROM:-}" ]; then
    keyring=$V85_ROOT_FROM/usr/share/keyrings/debian-archive-keyring.gpg
    [ -f "$keyring" ] || keyring=${keyring%.gpg}.pgp
    keyring_of="the keyring the root's apt checks it with"
  else
    if [ -z "$dir" ]; then
      dir=/usr/share/debootstrap
      [ ! -x /debootstrap/debootstrap ] || dir=/debootstrap
    fi
    script=$dir/scripts/$release
    [ ! -e "$script.minbase" ] || script+=.minbase
    keyring=$(sed -n 's/^keyring[[:blank:]]\{1,\}//p' "$script" 2>/dev/null | head -n 1)
    keyring_of="the keyring debootstrap checks it with"
    [ -n "$keyring" ] || { echo "The Release's signature is not checked before the run: $script names no keyring"; return; }
  fi
  if [ ! -f "$keyring" ]; then
    echo "The Release's signature is not checked before the run: $keyring_of ($keyring) is not on this machine"
    keyring=''
  fi
}

# Whether the Release is signed with a key of the keyring: $1 the signed
# Release (InRelease), or $1 the signature and $2 the Release; what is wrong in
# REPLY. Read by gpgv, as debootstrap does, or else by sqv.
signed_with() {
  local said
  # As debootstrap tells whether gpgv is there.
  if gpgv --version >/dev/null 2>&1; then
    said=$(gpgv --status-fd 1 --keyring "$keyring" --ignore-time-conflict "$@" 2>&1) || true
    case "$said" in
      *'[GNUPG:] VALIDSIG '*) return 0 ;;
      *'[GNUPG:] BADSIG '*) REPLY="changed after it was signed: its signature does not match it" ;;
      *'[GNUPG:] NO_PUBKEY '* | *'[GNUPG:] ERRSIG '*)
        REPLY="signed, but not by Debian's archive key: no key of $keyring ($keyring_of) made its signature" ;;
      *) REPLY="with no signature gpgv can read: $(grep -v '^\[GNUPG:\]' <<<"$said" | tail -n 1)" ;;
    esac
    return 1
  fi
  if [ $# -eq 1 ]; then
    signed_text "$1" "$judging/signed" "$judging/signature"
    set -- "$judging/signature" "$judging/signed"
  fi
  said=$(sqv "$@" --keyring "$keyring" 2>&1) && return 0
  said=$(tail -n 1 <<<"$said" | sed 's/^[[:space:]]*//')
  case "$said" in
    *manipulated*) REPLY="changed after it was signed (sqv: $said)" ;;
    *) REPLY="signed, but not by Debian's archive key: sqv finds no good signature by a key of $keyring ($keyring_of):"
       REPLY+=" $said" ;;
  esac
  return 1
}

# The signed Release $1 split, as debootstrap splits it, into its text $2 (its
# last line break left out) and its signature $3.
signed_text() {
  local line state=head text='' signature=''
  while IFS= read -r line; do
    case "$state:$line" in
      'head:-----BEGIN PGP SIGNED MESSAGE-----') state='hash' ;;
      hash:) state=text ;;
      'text:-----BEGIN PGP SIGNATURE-----') state=signature signature=$line$'\n' ;;
      text:*) text+=${line#- }$'\n' ;;
      signature:*) signature+=$line$'\n' ;;
    esac
  done <"$1"
  printf '%s' "${text%$'\n'}" >"$2"
  printf '%s' "$signature" >"$3"
}

# The release's Release in the folder $1 (InRelease, or Release with
# Release.gpg) judged as debootstrap and the root's apt will: signed with a key
# of their keyring, and the release's own (its Codename or its Suite names it,
# as Debian's say "Codename: trixie" and "Suite: stable").
judge_release() {
  local at=$1 text codename suite
  text=$at/InRelease
  [ -f "$text" ] || text=$at/Release
  release_keyring
  if [ -n "$keyring" ] && ! gpgv --version >/dev/null 2>&1 && ! sqv --version >/dev/null 2>&1; then
    echo "The Release's signature is not checked before the run: neither gpgv nor sqv is on this machine"
  elif [ -n "$keyring" ]; then
    if [ "$text" = "$at/InRelease" ]; then
      signed_with "$text" || refuse_mirror "has $rel/InRelease $REPLY"
    else
      signed_with "$at/Release.gpg" "$text" || refuse_mirror "has $rel/Release (with $rel/Release.gpg) $REPLY"
    fi
  fi
  codename=$(sed -n 's/^Codename:[[:blank:]]*//p' "$text" | head -n 1)
  suite=$(sed -n 's/^Suite:[[:blank:]]*//p' "$text" | head -n 1)
  [ "$release" = "$codename" ] || [ "$release" = "$suite" ] ||
    refuse_mirror "has under $rel/ the Release of another release (Codename: ${codename:-none}, Suite:" \
      "${suite:-none}), not $release's"
}

# apt in the root reads its mirror as its own user _apt, who owns none of it,
# where the run binds it: the folders above the mirror's own do not count. The
# first of the folders and files $2... (inside the mirror $1, "." for itself)
# that a user who owns none of them cannot read, in full, into REPLY. Read from
# within the mirror, so that only the mirror's own folders are passed through.
closed_to_apt() {
  local dir=$1
  shift
  # shellcheck disable=SC2016 # the paths are the inner shell's
  REPLY=$(cd -- "$dir" && setpriv --reuid=65534 --regid=65534 --clear-groups -- bash -c '
    for p; do
      if [ -d "$p" ]; then [ -r "$p" ] && [ -x "$p" ]; else [ -r "$p" ]; fi || { echo "$p"; exit; }
    done' closed "$@")
  [ -z "$REPLY" ] && return 1
  [ "$REPLY" = . ] && REPLY=$dir || REPLY=$dir/$REPLY
}

# Judges the mirror before debootstrap runs: its release's Release there,
# signed with Debian's key and the release's own, and for a folder also main's
# package list for this machine, all readable to apt's own user. A folder's
# mirror becomes the file: URI of its full path. Files fetched or split go to
# the folder judging.
judge_mirror() {
  local dir p list='' arch='' apt_reads=() pool_there=''
  mirror_given=$mirror folder='' rel=dists/$release
  case "$mirror" in
    http://* | https://* | ftp://*)
      if ! command -v wget >/dev/null; then
        echo "wget is not on this machine: the mirror is not judged before the run"
        return 0
      fi
      web_deadline=$((SECONDS + web_wait))
      if ! fetch InRelease; then
        fetch Release || refuse_mirror "has no Release of $release: neither $rel/InRelease nor $rel/Release is there"
        fetch Release.gpg || refuse_mirror "has a Release of $release that nothing signs: neither $rel/InRelease nor" \
          "$rel/Release.gpg is there"
      fi
      judge_release "$judging"
      return 0 ;;
    file://*)
      dir=${mirror#file://}
      [ -z "$dir" ] || [[ $dir == /* ]] ||
        refuse_mirror "names the host '${dir%%/*}'; a folder of this machine is file:/<path>"
      uri_path "$dir"
      dir=$REPLY ;;
    file:*) uri_path "$mirror"; dir=$REPLY ;;
    [A-Za-z]*://*) refuse_mirror "is none that debootstrap takes: an http, https, ftp or file: URI, or a folder" ;;
    *) dir=$mirror ;;
  esac
  [ -n "$dir" ] || refuse_mirror "names no folder"
  [[ $dir == /* ]] || dir=$(realpath -ms -- "$dir")
  p=${mirror#file:}
  [ "$dir" = "${p#//}" ] || folder=$dir
  [ -e "$dir" ] || refuse_mirror "is not there"
  [ -d "$dir" ] || refuse_mirror "is no folder"
  [ -d "$dir/$rel" ] || refuse_mirror "is no Debian archive of $release: it has no $rel/"
  apt_reads=(. dists "$rel")
  if [ -f "$dir/$rel/InRelease" ]; then
    apt_reads+=("$rel/InRelease")
  else
    [ -f "$dir/$rel/Release" ] || refuse_mirror "has no Release of $release: neither $rel/InRelease nor $rel/Release"
    [ -f "$dir/$rel/Release.gpg" ] ||
      refuse_mirror "has a Release of $release that nothing signs: neither $rel/InRelease nor $rel/Release.gpg"
    apt_reads+=("$rel/Release" "$rel/Release.gpg")
  fi
  judge_release "$dir/$rel"
  ! command -v dpkg >/dev/null || arch=$(dpkg --print-architecture)
  if [ -n "$arch" ]; then
    p=$rel/main/binary-$arch
    for list in "$p/Packages.xz" "$p/Packages.gz" "$p/Packages" ''; do
      [ -z "$list" ] || [ ! -f "$dir/$list" ] || break
    done
    [ -n "$list" ] || refuse_mirror "has no list of $release's main packages for $arch: none of $p/Packages.xz," \
      "$p/Packages.gz and $p/Packages"
    apt_reads+=("$rel/main" "$p" "$list")
    for p in "$p/by-hash" "$p/by-hash/SHA256"; do
      [ ! -d "$dir/$p" ] || apt_reads+=("$p")
    done
  fi
  # A pool/ that links to another folder is bound from there: there the
  # folders above its own do not count either.
  if [ -L "$dir/pool" ]; then pool_there=$(realpath -- "$dir/pool"); elif [ -d "$dir/pool" ]; then apt_reads+=(pool); fi
  if closed_to_apt "$dir" "${apt_reads[@]}" || { [ -d "$pool_there" ] && closed_to_apt "$pool_there" .; }; then
    refuse_mirror "cannot be read by the root's apt, which reads its mirror as its own user _apt: '$REPLY' is not" \
      "readable to every user (chmod -R a+rX makes a folder readable and searchable)"
  fi
  file_uri "$dir"
  mirror=$REPLY
}

# The judge's wget ended, where one runs, and the judging folder removed.
end_judging() {
  [ -z "$fetching" ] || { kill "$fetching" 2>/dev/null; wait "$fetching"; } || true
  rm -rf "$judging"
}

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
  for limit in V85_RUN_WAIT V85_WINDOW_WAIT; do
    [[ ${!limit:-1} =~ ^[1-9][0-9]*$ ]] || { echo "$0: $limit must be a number of seconds" >&2; exit 2; }
  done
  root=$(realpath -m "${2:-/var/tmp/v85-try-$release}")
  if [ -e "$root" ]; then
    echo "$0: $root is there already; name a new folder, or remove it (a root a run before kept) with" \
      "rm -rf --one-file-system $root" >&2
    exit 2
  fi
  if [ -z "${V85_ROOT_FROM:-}" ] && [[ $root == *[[:space:]]* ]]; then
    echo "$0: debootstrap makes no root in a folder whose path holds a blank: '$root'" >&2
    exit 2
  fi
  mirror=${V85_MIRROR:-} mirror_from=V85_MIRROR
  if [ -z "${V85_ROOT_FROM:-}" ] && [ -z "$mirror" ]; then
    mirror=$("$here/debian-mirror.sh")
    mirror_from="the one this machine's apt uses; V85_MIRROR names another"
  fi
  if [ -n "$mirror" ]; then
    echo "== Judging the mirror '$mirror' ($mirror_from)"
    judging=$(mktemp -d) fetching=
    trap end_judging EXIT
    judge_mirror
    end_judging
    trap - EXIT
  fi
  seen=
  if [[ $mirror == file:* ]] && [ -z "${V85_ROOT_FROM:-}" ]; then seen=$(mktemp -d "$mirror_seen.$$.XXXXXX"); fi

  # The namespaces' mounts are private: none reaches the machine's table. The
  # run is their first process: when it ends, the kernel ends every other one.
  # unshare ends it when unshare itself ends (--kill-child), and unshare is
  # ended when this script ends, however it ends (--pdeathsig); a signal this
  # script takes ends unshare at once.
  setpriv --pdeathsig KILL -- unshare --mount --propagation private --pid --fork --kill-child --mount-proc -- \
    "$self" --in-own-mounts "$release" "$root" "$mirror" "$seen" &
  run=$!
  stopped=
  for sig in INT TERM HUP; do
    # shellcheck disable=SC2064 # the signal's name now, the run's process then
    trap "stopped=$sig; kill -KILL $run 2>/dev/null || true" "$sig"
  done
  rc=0
  wait "$run" 2>/dev/null || rc=$?
  [ -z "$stopped" ] || wait "$run" 2>/dev/null || true
  # Empty here: what the run bound in it was in the run's own mounts.
  [ -z "$seen" ] || rmdir "$seen" 2>/dev/null || true
  if findmnt --list --noheadings --output TARGET | awk -v root="$root" '$0 == root || index($0, root "/") == 1 { found = 1 }
      END { exit !found }'; then
    echo "$0: something is mounted under $root; it stays" >&2
    exit 1
  fi
  if [ -n "$stopped" ]; then
    echo "$0: stopped by SIG$stopped; the run and all it started have ended." >&2 || true
    [ ! -e "$root" ] || echo "The root stays in $root; nothing is mounted in it." >&2 || true
    trap - "$stopped"
    kill -s "$stopped" $$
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
