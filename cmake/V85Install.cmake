# `cmake --install <build folder> --prefix DIR` puts the program in DIR/bin, its icon in
# the hicolor theme and a desktop entry that starts the installed program.
include(GNUInstallDirs)
set(V85_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/src/ui/mainwindow/desktop)

install(TARGETS v85 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${V85_DESKTOP_DIR}/valdra-v85.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN ITEMS 16 32 48 256)
  install(FILES ${V85_DESKTOP_DIR}/valdra-v85-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME valdra-v85.png)
endforeach()

# The entry's Exec names the program where it is installed, so it is written at
# install time, when the prefix (given to --install) is known.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(v85_exec "${CMAKE_INSTALL_BINDIR}/v85")
else()
  set(v85_exec "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/v85")
endif()
install(CODE "
  set(V85_EXEC \"${v85_exec}\")
  set(V85_TEMPLATE \"${V85_DESKTOP_DIR}/valdra-v85.desktop.in\")
  set(V85_OUT \"${CMAKE_BINARY_DIR}/valdra-v85.desktop\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/DesktopEntry.cmake\")
")
install(FILES ${CMAKE_BINARY_DIR}/valdra-v85.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
