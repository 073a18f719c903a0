#!/usr/bin/env bash
# Prints the Debian mirror this machine's apt uses, or nothing when it uses none:
#
#   scripts/debian-mirror.sh [etc folder]        (/etc unless named)
#
# It reads apt's sources as apt has them: the deb822 files sources.list.d/*.sources
# first, then the one-line sources.list, then sources.list.d/*.list. A source
# carries the Debian archive when
#   - it is enabled and of type deb (deb-src has no packages to install);
#   - one of its suites is a Debian release: a codename (buzz to duke, sid, or
#     the machine's own when it runs Debian) or an alias (stable, testing,
#     unstable, oldstable, oldoldstable, experimental), bare or with -updates,
#     -backports or -proposed-updates. So a security suite (-security, or the
#     old "<codename>/updates") is not one, nor a vendor's own (nodistro,
#     cloud-sdk-bookworm);
#   - its URI is not the security archive's (a path ending in debian-security);
#   - the key it names, if it names one (Signed-By, [signed-by=...]), is
#     Debian's archive keyring (debian-archive-*): a vendor that reuses Debian's
#     suite names signs with a key of its own;
#   - its URI is one debootstrap can fetch from (http, https, ftp, file).
# The first URI of the first such source is printed.
set -euo pipefail
etc=${1:-/etc}

codename=
if [ -r "$etc/os-release" ] && grep -qx 'ID="\{0,1\}debian"\{0,1\}' "$etc/os-release"; then
  codename=$(sed -n 's/^VERSION_CODENAME="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$etc/os-release")
fi

# Each source as one record: types|URIs|suites|keys|enabled, the lists blank-separated.
deb822_sources() {
  awk '
    function value(name) { v = f[name]; gsub(/^[ \t]+|[ \t]+$/, "", v); return v }
    function flush() {
      if (value("uris") != "")
        print value("types") "|" value("uris") "|" value("suites") "|" value("signed-by") "|" value("enabled")
      delete f; last = ""
    }
    /^[ \t]*$/ { flush(); next }
    /^#/ { next }
    # A continuation line; a key block given in Signed-By so names no keyring file.
    /^[ \t]/ { if (last != "") f[last] = f[last] " " $0; next }
    {
      colon = index($0, ":")
      last = tolower(substr($0, 1, colon - 1))
      f[last] = substr($0, colon + 1)
    }
    END { flush() }
  ' "$1"
}

one_line_sources() {
  awk '
    $1 != "deb" { next }
    {
      keys = ""; i = 2
      if ($2 ~ /^\[/) {
        # [ option=value ... ], the brackets alone or on the first and last option.
        for (; i <= NF; i++) {
          option = $i; gsub(/[][]/, "", option)
          if (option ~ /^signed-by=/) { sub(/^signed-by=/, "", option); gsub(/,/, " ", option); keys = keys " " option }
          if ($i ~ /\]$/) { i++; break }
        }
      }
      if (i + 1 <= NF) print "deb|" $i "|" $(i + 1) "|" keys "|yes"
    }
  ' "$1"
}

all_sources() {
  local file
  for file in "$etc"/apt/sources.list.d/*.sources; do
    [ ! -f "$file" ] || deb822_sources "$file"
  done
  [ ! -f "$etc/apt/sources.list" ] || one_line_sources "$etc/apt/sources.list"
  for file in "$etc"/apt/sources.list.d/*.list; do
    [ ! -f "$file" ] || one_line_sources "$file"
  done
}

debian_suite() {
  local base=${1%-proposed-updates}
  base=${base%-updates}
  base=${base%-backports}
  [ -n "$codename" ] && [ "$base" = "$codename" ] && return 0
  case "$base" in
    buzz | rex | bo | hamm | slink | potato | woody | sarge | etch | lenny | squeeze | wheezy | jessie | \
      stretch | buster | bullseye | bookworm | trixie | forky | duke | sid | \
      stable | testing | unstable | oldstable | oldoldstable | experimental) return 0 ;;
  esac
  return 1
}

# No key named, or one of Debian's archive keyrings among those named.
debian_keys() {
  local key
  [ $# -gt 0 ] || return 0
  for key in "$@"; do
    case "${key##*/}" in debian-archive-*) return 0 ;; esac
  done
  return 1
}

while IFS='|' read -r types uris suites keys enabled; do
  read -ra types <<<"$types"
  read -ra uris <<<"$uris"
  read -ra suites <<<"$suites"
  read -ra keys <<<"$keys"
  case " ${types[*]} " in *' deb '*) ;; *) continue ;; esac
  case "${enabled,,}" in no | false | off | 0) continue ;; esac
  debian_keys "${keys[@]}" || continue
  found=no
  for suite in "${suites[@]}"; do
    if debian_suite "$suite"; then found=yes; break; fi
  done
  [ $found = yes ] || continue
  for uri in "${uris[@]}"; do
    case "$uri" in
      *debian-security | *debian-security/) ;;
      http://* | https://* | ftp://* | file:/*) echo "$uri"; exit 0 ;;
    esac
  done
done < <(all_sources)
