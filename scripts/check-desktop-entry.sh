#!/usr/bin/env bash
# Checks a desktop entry as this user's desktop reads it: by freedesktop.org's
# desktop entry rules as GLib (GKeyFile, GDesktopAppInfo) reads them, which the
# menus of GNOME, Xfce, Cinnamon and others go by:
#
#   scripts/check-desktop-entry.sh [--exec0] ENTRY
#
# The file must be one GKeyFile reads: every line a comment, a group or a key,
# the first group [Desktop Entry]. That group must be an application
# (Type=Application) that a menu shows: not NoDisplay or Hidden (true or 1), and
# shown in every desktop (any OnlyShowIn, even an empty one, hides it from every
# desktop it does not name; a NotShowIn from those it names). A TryExec, unless
# empty, must name an executable, as must the first word of the Exec line: a
# name with a slash by itself (from the current folder unless a full path),
# another on PATH. The Icon must be a full path to a non-empty image or an icon
# name that the icon themes' folders (hicolor, the fallback of every theme, and
# the base folders themselves, under ~/.icons, $XDG_DATA_HOME/icons,
# $XDG_DATA_DIRS/icons and /usr/share/pixmaps) hold, every file of that name
# there a non-empty PNG, SVG or XPM image.
# It prints what it found; with --exec0 it prints instead the command the Exec
# line runs, each word ended by a NUL byte, as GLib starts the entry without
# files: the field codes filled in first (%c the Name and %i "--icon" and the
# Icon, both in this locale's language, %k the entry, each quoted; %% a per cent
# sign; any other code dropped), then the line split into words by the shell's
# quoting. Names and icons in the user's language come from LANGUAGE, LC_ALL,
# LC_MESSAGES or LANG, the first one set (locale aliases such as "swedish" are
# not looked up). It needs bash, coreutils and grep alone, so that it can
# run inside a fresh Debian root.
set -euo pipefail
me=check-desktop-entry.sh
exec0=no
if [ "${1:-}" = --exec0 ]; then exec0=yes; shift; fi
[ $# -eq 1 ] || { echo "usage: $me [--exec0] ENTRY" >&2; exit 2; }
entry=$1
fail() { echo "$me: $entry: $*" >&2; exit 1; }
unreadable() { fail "is not one a desktop reads: $*"; }
[ -r "$entry" ] || fail "cannot be read"

# The lines as GKeyFile reads them: a CR before the line's end and blanks before
# its text are dropped, blanks after a key's name and before its value too;
# those after the value stay. The group's keys by their whole names (Name[sv]).
declare -A key=()
key_name='^[^]=[]+(\[[[:alnum:]_.@-]*\])?$' # with its language, if any
group='' first_group='' n=0
while IFS= read -r line || [ -n "$line" ]; do
  n=$((n + 1))
  line=${line%$'\r'}
  line=${line#"${line%%[![:space:]]*}"}
  case "$line" in '' | '#'*) continue ;; esac
  if [[ $line =~ ^\[([^]]*)\][\ $'\t']*$ ]]; then
    group=${BASH_REMATCH[1]}
    case "$group" in '' | *'['* | *[[:cntrl:]]*) unreadable "line $n: '$line' names no group" ;; esac
    [ -n "$first_group" ] || first_group=$group
    continue
  fi
  [[ $line == [!=]*=* ]] || unreadable "line $n: '$line' is neither a key, a group nor a comment"
  [ -n "$first_group" ] || unreadable "line $n: a key before the first group"
  name=${line%%=*}
  name=${name%"${name##*[![:space:]]}"}
  [[ $name =~ $key_name ]] || unreadable "line $n: '$name' is no key's name"
  value=${line#*=}
  value=${value#"${value%%[!$' \t']*}"}
  [ "$group" != 'Desktop Entry' ] || key[$name]=$value
done <"$entry"
[ "$first_group" = 'Desktop Entry' ] || unreadable "its first group is [$first_group], not [Desktop Entry]"

# A value as a string into REPLY, its escapes undone: \s \n \t \r \\ (any other
# backslash stays as it is). With a second argument the value is a list: cut
# into the array items at each ';' that is not "\;", a last empty item dropped.
string() {
  local in=$1 c
  REPLY='' items=()
  while [ -n "$in" ]; do
    c=${in:0:1} in=${in:1}
    if [ "$c" = "\\" ] && [ -n "$in" ]; then
      c=${in:0:1} in=${in:1}
      case "$c" in
        s) c=' ' ;; n) c=$'\n' ;; t) c=$'\t' ;; r) c=$'\r' ;; "\\") ;;
        ';') [ $# -gt 1 ] || c='\;' ;;
        *) c="\\$c" ;;
      esac
    elif [ "$c" = ';' ] && [ $# -gt 1 ]; then
      items+=("$REPLY") REPLY=''
      continue
    fi
    REPLY+=$c
  done
  [ -z "$REPLY" ] || [ $# -eq 1 ] || items+=("$REPLY")
}

# true or 1, blanks after it allowed; anything else is false.
is_true() {
  local v=${key[$1]:-}
  v=${v%"${v##*[![:space:]]}"}
  [ "$v" = true ] || [ "$v" = 1 ]
}

# The user's languages, most wanted first, as GLib makes them from the locale's
# name: lang_TERRITORY.CODESET@MODIFIER gives every one of its forms with fewer
# parts, those with the modifier first; then C.
languages=()
for var in LANGUAGE LC_ALL LC_MESSAGES LANG; do
  [ -z "${!var:-}" ] || break
done
IFS=: read -ra locales <<<"${!var:-C}"
for locale in "${locales[@]}"; do
  [ -n "$locale" ] || continue
  # Each part starts at its sign: the first '_', the first '.' from there, the
  # first '@' from there.
  us=-1 dot=-1 at=-1 from=0
  t=${locale%%_*}
  [ "$t" = "$locale" ] || us=${#t} from=${#t}
  s=${locale:from} t=${s%%.*}
  [ "$t" = "$s" ] || dot=$((from + ${#t})) from=$((from + ${#t}))
  s=${locale:from} t=${s%%@*}
  [ "$t" = "$s" ] || at=$((from + ${#t}))
  end=${#locale} modifier='' codeset='' territory=''
  [ "$at" -lt 0 ] || modifier=${locale:at} end=$at
  [ "$dot" -lt 0 ] || codeset=${locale:dot:end-dot} end=$dot
  [ "$us" -lt 0 ] || territory=${locale:us:end-us} end=$us
  present=0
  [ -z "$codeset" ] || present=$((present | 1))
  [ -z "$territory" ] || present=$((present | 2))
  [ -z "$modifier" ] || present=$((present | 4))
  for ((mask = 7; mask >= 0; mask--)); do
    [ $((mask & ~present)) -eq 0 ] || continue
    variant=${locale:0:end}
    [ $((mask & 2)) -eq 0 ] || variant+=$territory
    [ $((mask & 1)) -eq 0 ] || variant+=$codeset
    [ $((mask & 4)) -eq 0 ] || variant+=$modifier
    languages+=("$variant")
  done
done
languages+=(C)

# A key in the user's language into REPLY: the first Key[language] there is,
# else the key itself; status 1 when neither is there.
localised() {
  local language
  for language in "${languages[@]}"; do
    if [ -n "${key[$1[$language]]+set}" ]; then string "${key[$1[$language]]}"; return 0; fi
  done
  [ -n "${key[$1]+set}" ] || { REPLY=''; return 1; }
  string "${key[$1]}"
}

# A program as GLib finds it, into REPLY: a name with a slash by itself, any
# other in PATH's folders (an empty one the current folder); it must be
# executable and no folder.
find_program() {
  local rest dir
  if [[ $1 == */* ]]; then
    REPLY=$1
    [ -x "$1" ] && [ ! -d "$1" ]
    return
  fi
  rest=${PATH-/bin:/usr/bin:.}
  while :; do
    dir=${rest%%:*}
    REPLY=${dir:-.}/$1
    if [ -x "$REPLY" ] && [ ! -d "$REPLY" ]; then return 0; fi
    [[ $rest == *:* ]] || return 1
    rest=${rest#*:}
  done
}

# A text quoted for the shell, into REPLY, as GLib quotes what it fills in.
quote() {
  local one="'" closed="'\\''"
  REPLY="'${1//$one/$closed}'"
}

# The words of a command line into the array words, as GLib's g_shell_parse_argv
# makes them: blanks (space, tab, newline) outside quotes end a word; '…' keeps
# its text as it is; "…" undoes \" \\ \` \$ and a backslash before a newline,
# and keeps any other backslash; a backslash outside quotes keeps the character
# after it; a '#' at a word's start after a space or a newline (or the line's
# start) begins a comment up to the line's end. Status 1 (words[0] says why)
# when a quote is not closed or there is no word.
shell_words() {
  local line=$1 c prev='' quote='' odd=no token='' i
  local tokens=()
  words=()
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    if [ "$quote" = "\\" ]; then
      [ "$c" = $'\n' ] || token+="\\$c"
      quote=''
    elif [ "$quote" = '#' ]; then
      [ "$c" != $'\n' ] || quote=''
    elif [ -n "$quote" ]; then
      if [ "$c" = "$quote" ] && { [ "$quote" = "'" ] || [ $odd = no ]; }; then quote=''; fi
      token+=$c
    else
      case "$c" in
        ' ' | $'\t' | $'\n') [ -z "$token" ] || tokens+=("$token"); token='' ;;
        "'" | '"') token+=$c quote=$c ;;
        "\\") quote="\\" ;;
        '#')
          if [ "$i" -eq 0 ] || [ "$prev" = ' ' ] || [ "$prev" = $'\n' ]; then quote='#'; else token+=$c; fi ;;
        *) token+=$c ;;
      esac
    fi
    if [ "$c" = "\\" ] && [ $odd = no ]; then odd=yes; else odd=no; fi
    prev=$c
  done
  [ -z "$token" ] || tokens+=("$token")
  case "$quote" in
    "\\") words=("the line ends just after a '\\'"); return 1 ;;
    "'" | '"') words=("a $quote is not closed"); return 1 ;;
  esac
  [ ${#tokens[@]} -gt 0 ] || { words=("it has no word"); return 1; }
  local out
  for token in "${tokens[@]}"; do
    out=''
    while [ -n "$token" ]; do
      c=${token:0:1} token=${token:1}
      case "$c" in
        "\\") if [ -n "$token" ]; then [ "${token:0:1}" = $'\n' ] || out+=${token:0:1}; token=${token:1}; fi ;;
        "'") out+=${token%%"'"*} token=${token#*"'"} ;;
        '"')
          while [ -n "$token" ]; do
            c=${token:0:1} token=${token:1}
            case "$c" in
              '"') break ;;
              "\\")
                case "${token:0:1}" in
                  '"' | "\\" | '`' | '$' | $'\n') out+=${token:0:1} token=${token:1} ;;
                  *) out+="\\" ;;
                esac ;;
              *) out+=$c ;;
            esac
          done ;;
        *) out+=$c ;;
      esac
    done
    words+=("$out")
  done
}

string "${key[Type]:-}"
[ "$REPLY" = Application ] || fail "Type is '$REPLY', not Application"
[ -n "${key[Name]:-}" ] || fail "has no Name"
! is_true NoDisplay || fail "NoDisplay=${key[NoDisplay]}: no menu shows it"
! is_true Hidden || fail "Hidden=${key[Hidden]}: the desktop takes it as deleted"
if [ -n "${key[OnlyShowIn]+set}" ]; then
  string "${key[OnlyShowIn]}" list
  [ ${#items[@]} -gt 0 ] || fail "OnlyShowIn= names no desktop: every desktop hides it"
  fail "OnlyShowIn=${key[OnlyShowIn]}: every other desktop hides it"
fi
string "${key[NotShowIn]:-}" list
for item in "${items[@]}"; do
  [ -z "$item" ] || fail "NotShowIn=${key[NotShowIn]}: those desktops hide it"
done
string "${key[TryExec]:-}"
if [ -n "$REPLY" ]; then
  try=$REPLY
  find_program "$try" || fail "TryExec '$try' names no executable program; the desktop hides the entry"
fi

# The Exec line: its first word must be a program; the command is the line with
# its field codes filled in, then split into words.
localised Name || true
name=$REPLY
localised Icon || true
icon=$REPLY
# A name rather than a path, given with its file's extension, is taken without it.
case "$icon" in /*) ;; *.png | *.xpm | *.svg) icon=${icon%.*} ;; esac
string "${key[Exec]:-}"
exec_line=$REPLY
[ -n "$exec_line" ] || fail "has no Exec line"
shell_words "$exec_line" || unreadable "Exec: ${words[0]}"
if ! find_program "${words[0]}"; then
  [[ ${words[0]} != *%* ]] || fail "Exec starts '${words[0]}', which is no executable program here (GLib looks for it" \
    "with its field codes as they stand, %% too, before it fills them in)"
  fail "Exec starts '${words[0]}', which is no executable program here"
fi
program=$REPLY
line='' rest=$exec_line
while [ -n "$rest" ]; do
  c=${rest:0:1} rest=${rest:1}
  if [ "$c" = % ] && [ -n "$rest" ]; then
    c=${rest:0:1} rest=${rest:1}
    case "$c" in
      %) line+=% ;;
      c) if [ -n "${key[Name]+set}" ]; then quote "$name"; line+=$REPLY; fi ;;
      i) if [ -n "${key[Icon]+set}" ]; then quote "$icon"; line+="--icon $REPLY"; fi ;;
      k) quote "$entry"; line+=$REPLY ;;
    esac
  else
    line+=$c
  fi
done
shell_words "$line" || fail "Exec starts nothing: with its field codes filled in, ${words[0]}"
argv=("${words[@]}")

# The icon, by full path or by name in the themes' folders.
[ -n "$icon" ] || fail "has no Icon"
icons=()
# A non-empty, readable PNG, SVG or XPM file, told by its first bytes.
is_image() {
  local head
  [ -f "$1" ] && [ -r "$1" ] || return 1
  head=$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')
  [ "$head" = 89504e470d0a1a0a ] && return 0
  head -c 4096 "$1" | grep -aq -e '<svg' -e '/\* XPM \*/'
}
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
