#!/usr/bin/env bash
# Installs what is missing on Debian 12, 13 or unstable: what the program needs
# to build and run, and with --tests also what the tests and the benchmarks need.
# With --list it installs nothing and prints those packages, one a line. It says
# before apt fetches anything, and where apt fails, its last line says why.
set -euo pipefail
tests=no list=no
for arg in "$@"; do
  case "$arg" in
    --tests) tests=yes ;;
    --list) list=yes ;;
    *) echo "usage: $0 [--tests] [--list]" >&2; exit 2 ;;
  esac
done
# The compiler and the build, Qt with its translation tools (lrelease compiles the
# catalogue of Qt's dialogs) and its own Swedish texts, RandR's X client library
# (the windows follow the X server's monitors) and XInput's (a dialog's window gives the keys back
# until the user presses anything, whatever window takes it), Xlib's header (the name of the
# display Qt opened, where the presses are watched), the printouts' fonts and the
# certificates of the version note's web site.
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n libxcb-randr0-dev
      libxcb-xinput-dev libx11-dev fonts-liberation fonts-dejavu-core ca-certificates)
if [ $tests = yes ]; then
  # qt6-base-private-dev: the tests give their input through the window system's entry;
  # openssl makes the test web server's certificate; desktop-file-utils checks the menu entry;
  # fonts-dejavu-extra has the oblique and condensed faces the print tests pick;
  # the monitor test changes the monitors of an X server of its own with xrandr, under icewm and openbox
  # (window managers that move windows themselves as monitors change) and under xfwm4 (which narrows its
  # work area when the screen shrinks), the user's drags done with xdotool;
  # the keys-back tests run xfwm4 (the window manager that takes the keys from a window whose dialog
  # closes) in a session bus of its own, and openbox, and type and click with xdotool; a window closed
  # from another gives the keys back under metacity as well, which gives them to the main window;
  # try-release.sh's test signs its mirrors with keys of its own (gpg, gpg-agent), and the script checks
  # them with gpgv and asks a web mirror with wget.
  pkgs+=(qt6-base-private-dev libgtest-dev libgmock-dev googletest libbenchmark-dev openssl desktop-file-utils
         fonts-dejavu-extra xvfb x11-xserver-utils icewm openbox xfwm4 metacity dbus-daemon xdotool
         gpg gpg-agent gpgv wget)
fi
if [ $list = yes ]; then
  printf '%s\n' "${pkgs[@]}"
  exit 0
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

# apt's words, in English whatever the user's language, are kept as well as
# shown, each command's own: they tell a machine that cannot reach the mirror
# from a mirror out of date.
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
said=$(mktemp)
trap 'rm -f "$said"' EXIT
apt_get() {
  local rc=0
  $SUDO env -u LANGUAGE LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>&1 | tee "$said" || rc=$?
  return $rc
}
# apt's reasons for a source it cannot reach: no name server answers or none
# knows the name, or no connection comes about.
cannot_reach="Temporary failure resolving|Could not resolve|Something wicked happened resolving|\
Cannot initiate the connection|Could not connect|Unable to connect|Connection failed|Connection timed out|\
[Nn]etwork (is )?unreachable|[Hh]ost unreachable|No route to host"

# Ends the script after apt-get $1 failed (exit $2), saying why where apt's
# words tell: the mirrors it could not reach, or one out of date.
apt_failed() {
  local mirrors reason
  # An Err: line names the source, the line below it the reason; a "Failed to
  # fetch" line names the file and then the reason.
  mirrors=$(awk -v reason="$cannot_reach" '
    /^Err:/ { source = $2; next }
    source != "" && /^  / && $0 ~ reason { print source }
    /^[WE]: Failed to fetch / && $0 ~ reason { source = $5; sub(/\/(dists|pool)\/.*/, "", source); print source }
    { source = "" }' "$said" | sed 's#/*$#/#' | awk '!seen[$0]++' | paste -sd ' ' -)
  if [ -n "$mirrors" ]; then
    reason=$(grep -m 1 -oE "($cannot_reach).*" "$said")
    case "$mirrors" in
      *' '*) mirrors="the package mirrors ${mirrors// /, }" ;;
      *) mirrors="the package mirror $mirrors" ;;
    esac
    echo "${0##*/}: this machine cannot reach $mirrors ($reason): the network or the name server does not" \
      "answer. Check the network connection and the name server (/etc/resolv.conf), then run the command again." >&2
  elif mirrors=$(sed -n 's#^E: Release file for \([^ ]*\)/dists/.* is expired.*#\1/#p' "$said" | grep -m 1 .); then
    echo "${0##*/}: the package mirror $mirrors is out of date: its Release file is past its Valid-Until date." \
      "Run the command again later, or pick another mirror in apt's sources (/etc/apt/sources.list," \
      "/etc/apt/sources.list.d/)." >&2
  else
    echo "${0##*/}: apt-get $1 failed (exit $2); apt's message above says why." >&2
  fi
  exit "$2"
}

# shellcheck disable=SC2016 # apt's own
sources=$(apt-get indextargets --format '$(REPO_URI)' 2>/dev/null | awk '!seen[$0]++' | paste -sd ' ' - || true)
[ -n "$sources" ] || sources="apt's sources"
echo "==> Fetching the package lists from $sources (apt-get update; within a minute as a rule; where the" \
  "network or the name server does not answer, apt tries again for some minutes before it gives up)"
rc=0
apt_get update -q || rc=$?
[ $rc -eq 0 ] || apt_failed update $rc
# apt takes a source it cannot reach as a warning; where it reached none, the
# packages cannot come either.
grep -qE '^(Hit|Get):' "$said" || ! grep -qE "^W: Failed to fetch .*($cannot_reach)" "$said" || apt_failed update 1
echo "==> Fetching and installing ${missing[*]}, with what they need (apt-get install)"
apt_get install -y -qq "${missing[@]}" || apt_failed install $?
