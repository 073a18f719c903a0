# scripts/check-desktop-entry.sh on sample entries: it passes an entry a desktop
# shows and starts, and names what keeps any other from the menu.
#   cmake -DSOURCE_DIR=<source folder> -DWORK_DIR=<scratch folder> -P CheckDesktopEntry.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
set(failures "")
set(desktop "${SOURCE_DIR}/src/ui/mainwindow/desktop")

# Each case is a home of its own: its program on PATH as "v85-fake", its icons
# in the user's hicolor theme (an empty file each with EMPTY_ICONS) and its entry.
function(sample case text)
  cmake_parse_arguments(arg "EMPTY_ICONS" "" "" ${ARGN})
  set(home "${WORK_DIR}/${case}")
  file(WRITE "${home}/bin/v85-fake" "#!/bin/sh\n")
  file(CHMOD "${home}/bin/v85-fake" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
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

# expect(case pass <words of the command>) or expect(case fail <part of the message>).
function(expect case outcome)
  set(home "${WORK_DIR}/${case}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME "HOME=${home}" "XDG_DATA_DIRS=${home}/share"
      "PATH=${home}/bin:/usr/bin:/bin"
      bash -c "set -o pipefail; \"$0\" --exec0 \"$1\" | tr '\\0' '|'" "${SOURCE_DIR}/scripts/check-desktop-entry.sh" "${home}/entry.desktop"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(outcome STREQUAL "pass")
    string(JOIN "|" want ${ARGN})
    if(NOT rc EQUAL 0 OR NOT out STREQUAL "${want}|")
      set(failures "${failures}\n  ${case}: expected to start '${want}|', got '${out}' (exit ${rc}) ${err}" PARENT_SCOPE)
    endif()
  else()
    string(FIND "${err}" "${ARGN}" at)
    if(rc EQUAL 0 OR at EQUAL -1)
      set(failures "${failures}\n  ${case}: expected to fail on '${ARGN}', got exit ${rc}: ${out} ${err}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(head "[Desktop Entry]\nType=Application\nName=Valdra för V85\n")
set(good "${head}Exec=v85-fake\nIcon=valdra-v85\n")

# The entry the install writes, from the program's own template: a prefix with a
# blank and a per cent sign, escaped for the Exec line.
set(program "${WORK_DIR}/installed/pre fix%1/v85")
sample(installed "")
file(MAKE_DIRECTORY "${WORK_DIR}/installed/pre fix%1")
file(COPY_FILE "${WORK_DIR}/installed/bin/v85-fake" "${program}")
execute_process(COMMAND ${CMAKE_COMMAND} -DV85_EXEC=${program} -DV85_TEMPLATE=${desktop}/valdra-v85.desktop.in
  -DV85_OUT=${WORK_DIR}/installed/entry.desktop -P ${SOURCE_DIR}/cmake/DesktopEntry.cmake)
expect(installed pass "${program}")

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
expect(no_program fail "'/nowhere/v85', which is no program")
sample(empty_icons "${good}" EMPTY_ICONS)
expect(empty_icons fail "is not a non-empty image")
sample(no_icon "${head}Exec=v85-fake\nIcon=other-name\n")
expect(no_icon fail "Icon other-name is in no icon folder")
sample(icon_path_empty "${head}Exec=v85-fake\nIcon=${WORK_DIR}/icon_path_empty/empty.png\n")
file(WRITE "${WORK_DIR}/icon_path_empty/empty.png" "")
expect(icon_path_empty fail "is not a non-empty image")

if(failures)
  message(FATAL_ERROR "check-desktop-entry.sh:${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
