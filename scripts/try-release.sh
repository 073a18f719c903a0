#!/usr/bin/env bash
# Tries the README's two commands as a new user of a Debian release would: makes
# a fresh Debian root of that release (debootstrap, minbase), clones this
# repository into it (its committed HEAD) and runs there, as root:
#   scripts/run.sh   under a virtual X server; the program must come up with its
#                    main window, and is then ended; run.sh must have installed
#                    none of the tests' packages;
#   scripts/test.sh  every test must pass.
# Run it as root on a Debian machine with debootstrap and git:
#
#   scripts/try-release.sh bookworm|trixie|sid [root folder]
#
# The root goes to /var/tmp/v85-try-<release> unless named; the folder must not
# exist yet. It is removed after a good run and kept after a failed one.
#   V85_MIRROR     the Debian mirror (http://deb.debian.org/debian)
#   V85_ROOT_FROM  a fresh root made with debootstrap before, copied instead of
#                  running debootstrap again
#   V85_JOBS       compilers and tests at once inside (all processors)
set -euo pipefail

release=${1:-}
case "$release" in
  bookworm | trixie | sid) ;;
  *) echo "usage: $0 bookworm|trixie|sid [root folder]" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "$0: run it as root (debootstrap, chroot and mount need it)" >&2; exit 2; }
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
root=$(realpath -m "${2:-/var/tmp/v85-try-$release}")
mirror=${V85_MIRROR:-http://deb.debian.org/debian}
[ ! -e "$root" ] || { echo "$0: $root is there already; name a new folder" >&2; exit 2; }

mounted() { grep -q " $root[ /]" /proc/mounts; }
cleanup() {
  local rc=$?
  umount -R "$root" 2>/dev/null || umount -R -l "$root" 2>/dev/null || true
  if [ $rc -eq 0 ] && ! mounted; then
    rm -rf --one-file-system "$root"
  else
    echo "The root stays in $root for a look." >&2
  fi
}
trap cleanup EXIT

echo "== A fresh Debian root of $release in $root"
if [ -n "${V85_ROOT_FROM:-}" ]; then
  cp -a "$V85_ROOT_FROM" "$root"
else
  debootstrap --variant=minbase "$release" "$root" "$mirror"
fi
# The root a mount of its own, so the tests that mount a folder read-only in a
# namespace of their own can keep that mount to themselves.
mount --bind "$root" "$root"
mount --make-private "$root"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A mirror's Release file may be past its date.
echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99nocheck"

echo "== A fresh clone of $repo ($(git -C "$repo" rev-parse --short HEAD))"
git clone --quiet --no-hardlinks "$repo" "$root/root/v85"

# A display number that no X server uses, here or inside.
display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "$root/tmp/.X$display-lock" ] ||
  grep -q "/tmp/.X11-unix/X$display\$" /proc/net/unix; do
  display=$((display + 1))
done

inside() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${V85_JOBS:+V85_JOBS=$V85_JOBS} bash -euo pipefail -c "$1"
}

echo "== The virtual X server, for the program's window"
inside 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth xdotool >/dev/null'

echo "== scripts/run.sh"
inside "cd /root/v85 && xvfb-run -n $display -s '-screen 0 1280x1024x24' bash -c '
  scripts/run.sh & program=\$!
  window=
  while kill -0 \$program 2>/dev/null; do
    window=\$(xdotool search --onlyvisible --name \"^Valdra f.* V85\" 2>/dev/null | head -n 1) && [ -n \"\$window\" ] && break
    sleep 2
  done
  if [ -z \"\$window\" ]; then
    wait \$program || true
    echo \"The program did not come up.\" >&2
    exit 1
  fi
  echo \"The program came up: \$(xdotool getwindowname \$window)\"
  kill \$program
  wait \$program || true
'
if dpkg-query -W -f='\${Status}' qt6-base-private-dev 2>/dev/null | grep -q 'install ok installed'; then
  echo 'run.sh installed qt6-base-private-dev, which only the tests need.' >&2
  exit 1
fi"

echo "== scripts/test.sh"
inside 'cd /root/v85 && scripts/test.sh'
echo "== $release: run.sh and test.sh passed"
