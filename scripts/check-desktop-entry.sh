#!/usr/bin/env bash
# Checks a desktop entry as this user's desktop reads it:
#
#   scripts/check-desktop-entry.sh [--exec0] ENTRY
#
# The entry's [Desktop Entry] group must be an application (Type=Application)
# that a menu shows: not NoDisplay or Hidden, and shown in every desktop (an
# OnlyShowIn hides it from every desktop it does not name, a NotShowIn from
# those it names). A TryExec must name an executable (by full path or on PATH),
# as must the first word of the Exec line. The Icon must be a full path to a
# non-empty image or an icon name that the icon themes' folders (hicolor, the
# fallback of every theme, and the base folders themselves, under
# ~/.icons, $XDG_DATA_HOME/icons, $XDG_DATA_DIRS/icons and /usr/share/pixmaps)
# hold, every file of that name there a non-empty PNG, SVG or XPM image.
# It prints what it found; with --exec0 it prints instead the command the Exec
# line runs, each word ended by a NUL byte: quoting and escapes undone, the file
# and URL field codes (%f %F %u %U) and the deprecated ones removed, %i, %c and
# %k filled in and %% made %, as a desktop does when it starts the entry
# without files. It needs bash, coreutils, grep and sed alone, so that it can
# run inside a fresh Debian root.
set -euo pipefail
me=check-desktop-entry.sh
exec0=no
if [ "${1:-}" = --exec0 ]; then exec0=yes; shift; fi
[ $# -eq 1 ] || { echo "usage: $me [--exec0] ENTRY" >&2; exit 2; }
entry=$1
fail() { echo "$me: $entry: $*" >&2; exit 1; }
[ -r "$entry" ] || fail "cannot be read"

# The group's keys; localised ones (Name[sv]) and other groups are not read.
declare -A key=()
group=
while IFS= read -r line || [ -n "$line" ]; do
  line=${line%$'\r'}
  case "$line" in
    '' | '#'*) continue ;;
    '['*) group=$line; continue ;;
  esac
  [ "$group" = '[Desktop Entry]' ] || continue
  name=${line%%=*}
  [ "$name" != "$line" ] || continue
  name=${name%"${name##*[![:space:]]}"}
  case "$name" in *'['*) continue ;; esac
  value=${line#*=}
  value=${value#"${value%%[![:space:]]*}"}
  key[$name]=$value
done <"$entry"

# A string value's escapes: \s \n \t \r \\.
unescape() {
  local in=$1 out='' c
  while [ -n "$in" ]; do
    c=${in:0:1} in=${in:1}
    if [ "$c" = "\\" ] && [ -n "$in" ]; then
      c=${in:0:1} in=${in:1}
      case "$c" in s) c=' ' ;; n) c=$'\n' ;; t) c=$'\t' ;; r) c=$'\r' ;; \\) ;; *) c="\\$c" ;; esac
    fi
    out+=$c
  done
  printf '%s' "$out"
}

is_true() { [ "${key[$1]:-false}" = true ]; }

# A program by full path, or the first executable of that name on PATH.
resolve() {
  local p dir
  case "$1" in
    /*) [ -f "$1" ] && [ -x "$1" ] && printf '%s' "$1" ;;
    */*) return 1 ;;
    *)
      IFS=: read -ra p <<<"${PATH:-}"
      for dir in "${p[@]}"; do
        if [ -n "$dir" ] && [ -f "$dir/$1" ] && [ -x "$dir/$1" ]; then printf '%s' "$dir/$1"; return 0; fi
      done
      return 1 ;;
  esac
}

# A non-empty, readable PNG, SVG or XPM file, told by its first bytes.
is_image() {
  local head
  [ -f "$1" ] && [ -r "$1" ] || return 1
  head=$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')
  [ "$head" = 89504e470d0a1a0a ] && return 0
  head -c 4096 "$1" | grep -aq -e '<svg' -e '/\* XPM \*/'
}

[ "${key[Type]:-}" = Application ] || fail "Type is '${key[Type]:-}', not Application"
[ -n "${key[Name]:-}" ] || fail "has no Name"
! is_true NoDisplay || fail "NoDisplay=true: no menu shows it"
! is_true Hidden || fail "Hidden=true: the desktop takes it as deleted"
[ -z "${key[OnlyShowIn]:-}" ] || fail "OnlyShowIn=${key[OnlyShowIn]}: every other desktop hides it"
[ -z "${key[NotShowIn]:-}" ] || fail "NotShowIn=${key[NotShowIn]}: those desktops hide it"
if [ -n "${key[TryExec]+set}" ]; then
  try=$(unescape "${key[TryExec]}")
  resolve "$try" >/dev/null || fail "TryExec '$try' names no program; the desktop hides the entry"
fi

# The Exec line: quoting, then the field codes word by word.
icon=$(unescape "${key[Icon]:-}")
exec_line=$(unescape "${key[Exec]:-}")
[ -n "$exec_line" ] || fail "has no Exec line"
words=() word='' quoted=no inword=no rest=$exec_line
while [ -n "$rest" ]; do
  c=${rest:0:1} rest=${rest:1}
  if [ $quoted = yes ]; then
    case "$c" in
      '"') quoted=no ;;
      "\\")
        c=${rest:0:1} rest=${rest:1}
        case "$c" in '"' | '`' | '$' | "\\") word+=$c ;; *) fail "Exec: '\\$c' in a quoted word" ;; esac ;;
      *) word+=$c ;;
    esac
  else
    case "$c" in
      ' ') [ $inword = no ] || words+=("$word"); word='' inword=no ;;
      '"') quoted=yes inword=yes ;;
      *) word+=$c inword=yes ;;
    esac
  fi
done
[ $quoted = no ] || fail "Exec: a quote is not closed"
[ $inword = no ] || words+=("$word")
argv=()
for word in "${words[@]}"; do
  case "$word" in
    %[fFuUdDnNvm]) continue ;;
    %i) [ -z "$icon" ] || argv+=(--icon "$icon"); continue ;;
  esac
  out='' rest=$word
  while [ -n "$rest" ]; do
    c=${rest:0:1} rest=${rest:1}
    if [ "$c" = % ]; then
      c=${rest:0:1} rest=${rest:1}
      case "$c" in
        %) out+=% ;;
        [fFuUdDnNvm]) ;;
        c) out+=${key[Name]} ;;
        k) out+=$entry ;;
        *) fail "Exec: '%$c' is no field code" ;;
      esac
    else
      out+=$c
    fi
  done
  argv+=("$out")
done
[ ${#argv[@]} -gt 0 ] || fail "Exec starts nothing"
program=$(resolve "${argv[0]}") || fail "Exec starts '${argv[0]}', which is no program here"

# The icon, by full path or by name in the themes' folders.
[ -n "$icon" ] || fail "has no Icon"
icons=()
case "$icon" in
  /*) is_image "$icon" || fail "Icon $icon is not a non-empty image"; icons=("$icon") ;;
  */*) fail "Icon '$icon' is neither a full path nor a name" ;;
  *)
    data_home=${XDG_DATA_HOME:-$HOME/.local/share}
    IFS=: read -ra dirs <<<"${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
    bases=("$HOME/.icons" "$data_home/icons")
    for dir in "${dirs[@]}"; do [ -z "$dir" ] || bases+=("$dir/icons"); done
    bases+=(/usr/share/pixmaps)
    for base in "${bases[@]}"; do
      for f in "$base"/hicolor/*/*/"$icon".{png,svg,xpm} "$base/$icon".{png,svg,xpm}; do
        [ -e "$f" ] || continue
        is_image "$f" || fail "Icon $icon: $f is not a non-empty image"
        icons+=("$f")
      done
    done
    [ ${#icons[@]} -gt 0 ] || fail "Icon $icon is in no icon folder (${bases[*]})" ;;
esac

if [ $exec0 = yes ]; then
  printf '%s\0' "${argv[@]}"
else
  echo "$entry: shown in every desktop's menu; starts $program; icon $icon: ${#icons[@]} files"
fi
