# Writes the desktop entry: the template with its Exec line pointing at the
# program. Used by the install rules and by scripts/install-desktop.sh:
#   cmake -DV85_EXEC=/path/to/v85 -DV85_TEMPLATE=...desktop.in -DV85_OUT=...desktop -P DesktopEntry.cmake
foreach(var IN ITEMS V85_EXEC V85_TEMPLATE V85_OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "DesktopEntry.cmake needs ${var}")
  endif()
endforeach()
# The path goes in double quotes, so its reserved characters are escaped inside
# the quotes, and the backslashes once more as the entry's strings want them.
set(exec "${V85_EXEC}")
string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
foreach(ch IN ITEMS "\"" "`" "$")
  string(REPLACE "${ch}" "\\\\${ch}" exec "${exec}")
endforeach()
string(REPLACE "%" "%%" exec "${exec}")
file(READ "${V85_TEMPLATE}" entry)
string(REPLACE "@EXEC@" "${exec}" entry "${entry}")
file(WRITE "${V85_OUT}" "${entry}")
