# scripts/check-desktop-entry.sh on sample entries: it passes an entry a desktop
# shows and starts, and names what keeps any other from the menu.
#   cmake -DSOURCE_DIR=<source folder> -DWORK_DIR=<scratch folder> -P CheckDesktopEntry.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
set(failures "")
set(desktop "${SOURCE_DIR}/src/ui/mainwindow/desktop")

# Each case is a home of its own: its program on PATH as "v85-fake" beside a
# file "v85-plain" that is not executable, its icons in the user's hicolor theme
# (an empty file each with EMPTY_ICONS) and its entry.
function(sample case text)
  cmake_parse_arguments(arg "EMPTY_ICONS" "" "" ${ARGN})
  set(home "${WORK_DIR}/${case}")
  file(WRITE "${home}/bin/v85-fake" "#!/bin/sh\n")
  file(CHMOD "${home}/bin/v85-fake" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  file(WRITE "${home}/bin/v85-plain" "#!/bin/sh\n")
  file(CHMOD "${home}/bin/v85-plain" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  set(icons "${home}/.local/share/icons/hicolor")
  foreach(size IN ITEMS 16 48)
    file(MAKE_DIRECTORY "${icons}/${size}x${size}/apps")
    if(arg_EMPTY_ICONS)
      file(WRITE "${icons}/${size}x${size}/apps/valdra-v85.png" "")
    else()
      file(COPY_FILE "${desktop}/valdra-v85-${size}.png" "${icons}/${size}x${size}/apps/valdra-v85.png")
    endif()
  endforeach()
  file(WRITE "${home}/entry.desktop" "${text}")
endfunction()

# expect(case pass <words of the command>) or expect(case fail <part of the
# message>), either with ENV <variable=value>... last for the locale's settings
# (LANG=C.UTF-8 unless given) or PATH (the case's bin, /usr/bin and /bin unless
# given). The check runs in the case's home.
function(expect case outcome)
  cmake_parse_arguments(arg "" "" "ENV" ${ARGN})
  set(home "${WORK_DIR}/${case}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES
      LANG=C.UTF-8 "HOME=${home}" "XDG_DATA_DIRS=${home}/share" "PATH=${home}/bin:/usr/bin:/bin" ${arg_ENV}
      bash -c "set -o pipefail; \"$0\" --exec0 \"$1\" | tr '\\0' '|'" "${SOURCE_DIR}/scripts/check-desktop-entry.sh" "${home}/entry.desktop"
    WORKING_DIRECTORY "${home}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(outcome STREQUAL "pass")
    string(JOIN "|" want ${arg_UNPARSED_ARGUMENTS})
    if(NOT rc EQUAL 0 OR NOT out STREQUAL "${want}|")
      set(failures "${failures}\n  ${case}: expected to start '${want}|', got '${out}' (exit ${rc}) ${err}" PARENT_SCOPE)
    endif()
  else()
    string(FIND "${err}" "${arg_UNPARSED_ARGUMENTS}" at)
    if(rc EQUAL 0 OR at EQUAL -1)
      set(failures "${failures}\n  ${case}: expected to fail on '${arg_UNPARSED_ARGUMENTS}', got exit ${rc}: ${out} ${err}"
        PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(head "[Desktop Entry]\nType=Application\nName=Valdra för V85\n")
set(good "${head}Exec=v85-fake\nIcon=valdra-v85\n")

# The entry the install writes, from the program's own template, for a prefix
# with a blank, a dollar sign and a backtick, escaped for the Exec line.
function(installed case folder)
  set(program "${WORK_DIR}/${case}/${folder}/v85")
  sample(${case} "")
  file(MAKE_DIRECTORY "${WORK_DIR}/${case}/${folder}")
  file(COPY_FILE "${WORK_DIR}/${case}/bin/v85-fake" "${program}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DV85_EXEC=${program} -DV85_TEMPLATE=${desktop}/valdra-v85.desktop.in
    -DV85_OUT=${WORK_DIR}/${case}/entry.desktop -P ${SOURCE_DIR}/cmake/DesktopEntry.cmake)
  set(program "${program}" PARENT_SCOPE)
endfunction()
installed(installed "pre fix$1`")
expect(installed pass "${program}")
# A per cent sign there is written "%%", as a field code wants it, and GLib looks
# for the program with the line's field codes as they stand: a desktop that goes
# by GLib does not show that entry.
installed(installed_per_cent "pre fix%1")
expect(installed_per_cent fail "pre fix%%1/v85', which is no executable program here (GLib looks for it")

# Quoting, escapes and field codes as a desktop starts the entry without files; a
# TryExec on PATH; keys of other groups and localised keys are not the entry's.
sample(field_codes [=[# a comment
[Desktop Entry]
Type = Application
Name=Valdra för V85
Name[sv]=
TryExec=v85-fake
Exec=v85-fake --new %U "a \\"b\\" \\\\c\\$" %%x %i %c
Icon=valdra-v85

[Desktop Action other]
NoDisplay=true
Exec=nothing-here
]=])
expect(field_codes pass v85-fake --new "a \"b\" \\c$" "%x" --icon valdra-v85 "Valdra för V85")

# An icon by its full path.
sample(icon_path "${head}Exec=v85-fake\nIcon=${desktop}/valdra-v85-48.png\n")
expect(icon_path pass v85-fake)
sample(icon_svg_path "${head}Exec=v85-fake\nIcon=${desktop}/valdra-v85.svg\n")
expect(icon_svg_path pass v85-fake)

sample(no_display "${good}NoDisplay=true\n")
expect(no_display fail "NoDisplay=true")
sample(hidden "${good}Hidden=true\n")
expect(hidden fail "Hidden=true")
sample(only_kde "${good}OnlyShowIn=KDE;\n")
expect(only_kde fail "OnlyShowIn=KDE;")
sample(not_gnome "${good}NotShowIn=GNOME;\n")
expect(not_gnome fail "NotShowIn=GNOME;")
sample(try_exec_path "${good}TryExec=/nowhere/v85\n")
expect(try_exec_path fail "TryExec '/nowhere/v85'")
sample(try_exec_name "${good}TryExec=no-such-program-v85\n")
expect(try_exec_name fail "TryExec 'no-such-program-v85'")
sample(link "[Desktop Entry]\nType=Link\nName=Valdra för V85\nURL=https://example.org/\nIcon=valdra-v85\n")
expect(link fail "not Application")
sample(no_program "${head}Exec=\"/nowhere/v85\" %f\nIcon=valdra-v85\n")
expect(no_program fail "'/nowhere/v85', which is no executable program")
sample(empty_icons "${good}" EMPTY_ICONS)
expect(empty_icons fail "is not a non-empty image")
sample(no_icon "${head}Exec=v85-fake\nIcon=other-name\n")
expect(no_icon fail "Icon other-name is in no icon folder")
sample(icon_path_empty "${head}Exec=v85-fake\nIcon=${WORK_DIR}/icon_path_empty/empty.png\n")
file(WRITE "${WORK_DIR}/icon_path_empty/empty.png" "")
expect(icon_path_empty fail "is not a non-empty image")

# As GLib reads an entry (the desktops of GNOME, Xfce, Cinnamon and others go by
# it): booleans are true or 1, blanks after them allowed, and anything else is
# false; a list key is there even when empty, an empty OnlyShowIn hiding the
# entry everywhere; an empty TryExec is no test.
sample(no_display_1 "${good}NoDisplay=1\n")
expect(no_display_1 fail "NoDisplay=1: no menu shows it")
sample(hidden_1 "${good}Hidden=1\n")
expect(hidden_1 fail "Hidden=1: the desktop takes it as deleted")
sample(no_display_blank "${good}NoDisplay=true \t\n")
expect(no_display_blank fail "no menu shows it")
sample(not_true "${good}NoDisplay=yes\nHidden=0\n")
expect(not_true pass v85-fake)
sample(only_empty "${good}OnlyShowIn=\n")
expect(only_empty fail "OnlyShowIn= names no desktop")
sample(not_show_empty "${good}NotShowIn=\n")
expect(not_show_empty pass v85-fake)
sample(try_exec_empty "${good}TryExec=\n")
expect(try_exec_empty pass v85-fake)

# A program must be executable; a name with a slash is taken from the current
# folder.
sample(try_exec_plain "${good}TryExec=v85-plain\n")
expect(try_exec_plain fail "TryExec 'v85-plain' names no executable program")
sample(try_exec_plain_path "${good}TryExec=${WORK_DIR}/try_exec_plain_path/bin/v85-plain\n")
expect(try_exec_plain_path fail "TryExec '${WORK_DIR}/try_exec_plain_path/bin/v85-plain' names no")
sample(exec_plain "${head}Exec=v85-plain\nIcon=valdra-v85\n")
expect(exec_plain fail "Exec starts 'v85-plain', which is no executable program")
sample(relative "${head}TryExec=bin/v85-fake\nExec=bin/v85-fake\nIcon=valdra-v85\n")
expect(relative pass bin/v85-fake)

# A folder is no program, though it has the execute bit: on PATH or by its path.
sample(try_exec_folder "${good}TryExec=v85-folder\n")
file(MAKE_DIRECTORY "${WORK_DIR}/try_exec_folder/bin/v85-folder")
expect(try_exec_folder fail "TryExec 'v85-folder' names no executable program")
sample(exec_folder "${head}Exec=v85-folder\nIcon=valdra-v85\n")
file(MAKE_DIRECTORY "${WORK_DIR}/exec_folder/bin/v85-folder")
expect(exec_folder fail "Exec starts 'v85-folder', which is no executable program")
sample(exec_folder_path "${head}Exec=bin/v85-folder\nIcon=valdra-v85\n")
file(MAKE_DIRECTORY "${WORK_DIR}/exec_folder_path/bin/v85-folder")
expect(exec_folder_path fail "Exec starts 'bin/v85-folder', which is no executable program")

# An empty entry of PATH, at its start, its end or between two others, is the
# current folder.
foreach(path IN ITEMS ":/usr/bin" "/usr/bin:" "/usr/bin::/bin")
  string(MAKE_C_IDENTIFIER "path${path}" case)
  sample(${case} "${head}TryExec=v85-here\nExec=v85-here\nIcon=valdra-v85\n")
  file(COPY_FILE "${WORK_DIR}/${case}/bin/v85-fake" "${WORK_DIR}/${case}/v85-here")
  expect(${case} pass v85-here ENV "PATH=${path}")
endforeach()

# The Exec line split as the shell splits it: tabs part words too; single
# quotes, a backslash outside quotes (each written twice, as the entry's strings
# want them), quotes within a word and a comment.
sample(exec_tab "${head}Exec=v85-fake\t--new\t\ta\nIcon=valdra-v85\n")
expect(exec_tab pass v85-fake --new a)
sample(exec_shell [=[[Desktop Entry]
Type=Application
Name=Valdra för V85
Exec=v85-fake 'q\\w "r"' e\\ f x""y#z #a comment
Icon=valdra-v85
]=])
expect(exec_shell pass v85-fake "q\\w \"r\"" "e f" "xy#z")
sample(exec_unclosed "${head}Exec=v85-fake \"a\nIcon=valdra-v85\n")
expect(exec_unclosed fail "not one a desktop reads: Exec: a \" is not closed")

# %c is the Name in the user's language with its escapes undone, filled in
# quoted before the line is split (in double quotes its quotes stay); %k the
# entry; %i the Icon without an image file's extension; other codes go.
sample(name_sv [=[[Desktop Entry]
Type=Application
Name=Valdra för V85
Name[sv]=Sv\snamn\'s
Exec=v85-fake %c "%c" x%cy
Icon=valdra-v85
]=])
set(sv "Sv namn\\'s")
expect(name_sv pass v85-fake "${sv}" "'Sv namn\\'\\''s'" "xSv namn\\'sy" ENV LANG=sv_SE.UTF-8)
sample(name_variants [=[[Desktop Entry]
Type=Application
Name=Valdra för V85
Name[sv]=sv
Name[sv.UTF-8]=sv.UTF-8
Name[sv_SE@euro]=sv_SE@euro
Exec=v85-fake %c
Icon=valdra-v85
]=])
expect(name_variants pass v85-fake sv_SE@euro ENV LANG=sv_SE.UTF-8@euro)
sample(name_language "${head}Name[sv]=sv\nExec=v85-fake %c\nIcon=valdra-v85\n")
expect(name_language pass v85-fake sv ENV LANG=C LANGUAGE=de:sv)
sample(other_codes "${head}Exec=v85-fake %k x%fy %d %q %i %\nIcon=valdra-v85.png\n")
expect(other_codes pass v85-fake "${WORK_DIR}/other_codes/entry.desktop" xy --icon valdra-v85 %)

# Lines ended by CR LF, as GLib reads them: the CR is no part of a line.
string(REPLACE "\n" "\r\n" crlf "${head}Exec=v85-fake %c\nIcon=valdra-v85\n")
sample(crlf "${crlf}")
expect(crlf pass v85-fake "Valdra för V85")

# A file GLib does not read at all.
sample(stray_line "${good}a line of text\n")
expect(stray_line fail "not one a desktop reads: line 6: 'a line of text'")
sample(first_group "[Desktop Action new]\nExec=v85-fake\n${good}")
expect(first_group fail "its first group is [Desktop Action new]")

if(failures)
  message(FATAL_ERROR "check-desktop-entry.sh:${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
