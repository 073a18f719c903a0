# shellcheck shell=bash
# What the tests of scripts/try-release.sh share; sourced.

# try-release.sh runs as root, in namespaces of its own: without them the test
# is skipped (exit 77). Otherwise sets source_dir and work, the scratch folder
# $1, made afresh with a folder bin for the stand-ins, and the umask 022.
start_test() {
  [ "$(id -u)" -eq 0 ] || { echo "try-release.sh runs as root only; skipped"; exit 77; }
  unshare --mount --pid --fork --kill-child --mount-proc true 2>/dev/null ||
    { echo "no mount and process namespaces here; skipped"; exit 77; }
  # shellcheck disable=SC2034 # for the test that sources this
  source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  work=$1
  # What the tests make readable to every user, as a mirror is made.
  umask 022
  rm -rf "$work"
  mkdir -p "$work/bin"
}

# Waits up to $2 seconds for the condition $1.
wait_until() {
  local deadline=$((SECONDS + $2))
  until eval "$1"; do
    [ $SECONDS -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
