#!/usr/bin/env bash
# Installs what is missing on Debian 12, 13 or unstable: what the program needs
# to build and run, and with --tests also what the tests and the benchmarks need.
# With --list it installs nothing and prints those packages, one a line.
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
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
