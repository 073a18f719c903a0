# Installs the build into a scratch prefix and checks what a desktop finds
# there: the program, its icons and a valid desktop entry that starts it.
#   cmake -DSOURCE_DIR=<source folder> -DBUILD_DIR=<build folder> -P CheckInstall.cmake
set(root "${BUILD_DIR}/install-check")
# A blank, a dollar sign and a backtick in the prefix, which the entry must
# escape. (A per cent sign, written "%%", would keep a desktop that goes by GLib
# from showing the entry: GLib looks for the program with "%%" as it stands.)
set(prefix "${root}/pre fix$1`")
file(REMOVE_RECURSE "${root}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
set(files bin/v85 share/applications/valdra-v85.desktop share/icons/hicolor/scalable/apps/valdra-v85.svg)
foreach(size IN ITEMS 16 32 48 256)
  list(APPEND files share/icons/hicolor/${size}x${size}/apps/valdra-v85.png)
endforeach()
foreach(f IN LISTS files)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# The entry as a desktop whose data folder is the prefix's reads it: shown, its
# icon found, and its Exec line starting the installed program.
set(entry "${prefix}/share/applications/valdra-v85.desktop")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME "HOME=${root}/home" "XDG_DATA_DIRS=${prefix}/share"
    bash -c "set -o pipefail; \"$0\" --exec0 \"$1\" | tr '\\0' '|'" "${SOURCE_DIR}/scripts/check-desktop-entry.sh" "${entry}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE exec ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT exec STREQUAL "${prefix}/bin/v85|")
  message(FATAL_ERROR "the installed entry, read as a desktop reads it, starts '${exec}': ${err}")
endif()
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND "${validate}" "${entry}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out MATCHES "error")
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
else()
  message(STATUS "desktop-file-validate not found; the entry's syntax is not checked")
endif()
file(REMOVE_RECURSE "${root}")
