find_package(GTest REQUIRED)
include(GoogleTest)
find_package(Qt6 REQUIRED COMPONENTS Test)

add_library(v85testsupport STATIC
  ${CMAKE_SOURCE_DIR}/tests/support/TestDataFolder.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/TestDataFolder.h
  ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/ScriptedDialogs.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/ScriptedDialogs.h
  ${CMAKE_SOURCE_DIR}/tests/support/AppWindows.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/AppWindows.h
  ${CMAKE_SOURCE_DIR}/tests/support/WindowPress.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/WindowPress.h
  ${CMAKE_SOURCE_DIR}/tests/support/TestHttpsServer.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/TestHttpsServer.h
  ${CMAKE_SOURCE_DIR}/tests/support/ImmediateHttp.h
  ${CMAKE_SOURCE_DIR}/tests/support/VirtualX.h
  ${CMAKE_SOURCE_DIR}/tests/support/ProbeRun.h)
target_include_directories(v85testsupport PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/core
  ${CMAKE_SOURCE_DIR}/tests/ui)
# VirtualX.h asks the X server whether a window manager has taken the root.
target_include_directories(v85testsupport SYSTEM PUBLIC ${V85_XCB_RANDR_INCLUDE})
target_link_libraries(v85testsupport PUBLIC v85ui Qt6::Test Qt6::Network GTest::gtest GTest::gmock ${V85_XCB})
# The presses and keys go in through the window system's own entry (qpa/qwindowsysteminterface.h).
# Older Qt brings the private target along with Gui; from Qt 6.10 on it is a package of its own.
# The tests run against the Qt they are built with, so Qt's warning about that is no news.
if(NOT TARGET Qt6::GuiPrivate)
  set(QT_NO_PRIVATE_MODULE_WARNING ON)
  find_package(Qt6 REQUIRED COMPONENTS GuiPrivate)
endif()
target_link_libraries(v85testsupport PRIVATE Qt6::GuiPrivate)
target_compile_definitions(v85testsupport PRIVATE V85_TEST_WINDOWS)
target_compile_definitions(v85testsupport PUBLIC V85_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")

# The logic tests' entry, without widgets: they link the core alone.
add_library(v85coretestsupport STATIC ${CMAKE_SOURCE_DIR}/tests/support/TestDataFolder.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/TestDataFolder.h ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
target_include_directories(v85coretestsupport PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/core)
target_link_libraries(v85coretestsupport PUBLIC v85core Qt6::Test GTest::gtest GTest::gmock)
target_compile_definitions(v85coretestsupport PUBLIC V85_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")

# A program that ends with a request under way; a test runs it and reads what Qt logged.
add_executable(v85_shutdown_probe ${CMAKE_SOURCE_DIR}/tests/support/ShutdownProbe.cpp)
target_link_libraries(v85_shutdown_probe PRIVATE v85ui)
add_dependencies(v85testsupport v85_shutdown_probe)
target_compile_definitions(v85testsupport PUBLIC V85_SHUTDOWN_PROBE="$<TARGET_FILE:v85_shutdown_probe>")

# The program's keeper on an X server, whose monitor changes; a test runs it under Xvfb.
add_executable(v85_monitor_probe ${CMAKE_SOURCE_DIR}/tests/support/MonitorProbe.cpp)
target_link_libraries(v85_monitor_probe PRIVATE v85platform Qt6::Test ${V85_XCB})
target_include_directories(v85_monitor_probe SYSTEM PRIVATE ${V85_XCB_RANDR_INCLUDE})
add_dependencies(v85testsupport v85_monitor_probe)
target_compile_definitions(v85testsupport PUBLIC V85_MONITOR_PROBE="$<TARGET_FILE:v85_monitor_probe>")

# The program's windows on an X server under a window manager, used through the
# X server; a test runs it under Xvfb and xfwm4.
add_executable(v85_keys_back_probe ${CMAKE_SOURCE_DIR}/tests/support/KeysBackProbe.cpp)
target_link_libraries(v85_keys_back_probe PRIVATE v85ui Qt6::Test ${V85_XCB})
target_include_directories(v85_keys_back_probe PRIVATE ${CMAKE_SOURCE_DIR}/tests)
add_dependencies(v85testsupport v85_keys_back_probe)
target_compile_definitions(v85testsupport PUBLIC V85_KEYS_BACK_PROBE="$<TARGET_FILE:v85_keys_back_probe>")
# The tests' virtual X server waits for its window manager through xcb (support/VirtualX.h).
target_link_libraries(v85testsupport PUBLIC ${V85_XCB})

# "Egen text" and a drag source of its own on an X server, dragged through the
# X server; a test runs it under Xvfb and openbox.
add_executable(v85_drop_probe ${CMAKE_SOURCE_DIR}/tests/support/DropProbe.cpp)
target_link_libraries(v85_drop_probe PRIVATE v85ui Qt6::Test)
target_include_directories(v85_drop_probe PRIVATE ${CMAKE_SOURCE_DIR}/tests)
add_dependencies(v85testsupport v85_drop_probe)
target_compile_definitions(v85testsupport PUBLIC V85_DROP_PROBE="$<TARGET_FILE:v85_drop_probe>")

# `cmake --install` into a scratch prefix gives the program, its icons and a
# desktop entry that starts it.
add_test(NAME install.DesktopEntryStartsTheInstalledProgram
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBUILD_DIR=${CMAKE_BINARY_DIR}
    -P ${CMAKE_SOURCE_DIR}/cmake/CheckInstall.cmake)
set_tests_properties(install.DesktopEntryStartsTheInstalledProgram PROPERTIES LABELS install TIMEOUT 120)

# scripts/run.sh and scripts/test.sh say what each step is about to do, and
# which one failed and what to do next; on stand-ins for apt, the build and ctest.
add_test(NAME scripts.CommandsSayEachStep
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scripts/commands-say-each-step.sh ${CMAKE_BINARY_DIR}/commands-steps)
set_tests_properties(scripts.CommandsSayEachStep PROPERTIES LABELS logic)

# scripts/try-release.sh takes its mirror from apt's sources; the choice on sample files.
add_test(NAME release.MirrorFromAptSources
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/mirror-check
    -P ${CMAKE_SOURCE_DIR}/cmake/CheckDebianMirror.cmake)
set_tests_properties(release.MirrorFromAptSources PROPERTIES LABELS logic)

# The menu entry check try-release.sh makes, on sample entries.
add_test(NAME release.DesktopEntryAsADesktopReadsIt
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/desktop-entry-check
    -P ${CMAKE_SOURCE_DIR}/cmake/CheckDesktopEntry.cmake)
set_tests_properties(release.DesktopEntryAsADesktopReadsIt PROPERTIES LABELS logic)

# try-release.sh stopped by each signal a user sends leaves nothing running; as
# root only, skipped elsewhere.
add_test(NAME release.StopsWhenTold
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scripts/try-release-stops.sh ${CMAKE_BINARY_DIR}/release-stops)
set_tests_properties(release.StopsWhenTold PROPERTIES LABELS logic SKIP_RETURN_CODE 77 TIMEOUT 600)

# try-release.sh through its phases, with stand-ins for debootstrap, apt, the
# build, the tests, the X server, the program and the web: a mirror that lacks
# what the run needs is refused before anything is made, each phase's failure is
# named, and a good run passes; as root only, skipped elsewhere.
add_test(NAME release.MirrorFirstThenEachPhase
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scripts/try-release-phases.sh ${CMAKE_BINARY_DIR}/release-phases)
set_tests_properties(release.MirrorFirstThenEachPhase PROPERTIES LABELS logic SKIP_RETURN_CODE 77 TIMEOUT 600)

# One call per test folder (a path below tests/): its *_window_test.cpp files become
# test_<name>_windows and its other *_test.cpp files test_<name>, linked with
# the given support library. Each test case is registered with CTest on its
# own, so `ctest -R` picks one and every case runs in a fresh process; the cases
# are listed when the tests run, so building needs no display. The discovery
# writes each property value as separate words, so a list value (two variables
# in ENVIRONMENT) would shift every property after it: the test entry sets its
# platform and locale itself, and the properties here are single words.
function(v85_test_folder folder name support)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  file(GLOB windows CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_window_test.cpp)
  set(logic ${all})
  if(windows)
    list(REMOVE_ITEM logic ${windows})
  endif()
  # Logic tests live under core/ and link no widgets; the windows' under ui/.
  if(folder MATCHES "^core" AND windows)
    message(FATAL_ERROR "window tests belong below tests/ui: ${windows}")
  endif()
  if(folder MATCHES "^ui/" AND logic)
    message(FATAL_ERROR "logic tests belong below tests/core, tests needing windows end in _window_test: ${logic}")
  endif()
  foreach(kind IN ITEMS logic windows)
    if(${kind})
      if(kind STREQUAL "logic")
        set(target test_${name})
      else()
        set(target test_${name}_windows)
      endif()
      add_executable(${target} ${${kind}})
      target_link_libraries(${target} PRIVATE ${support})
      gtest_discover_tests(${target}
        TEST_PREFIX "${target}."
        NO_PRETTY_VALUES
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300 LABELS ${kind})
      if(kind STREQUAL "windows")
        # Every case once more, all in one process in a fixed shuffled order: a
        # case that leaves something behind for another fails here. The monitor
        # cases leave nothing in it: each runs a program of its own on an X
        # server of its own, for a minute.
        add_test(NAME ${target}.AllCasesShuffled
          COMMAND ${target} --gtest_shuffle --gtest_random_seed=11 --gtest_filter=-MonitorChange.*)
        set_tests_properties(${target}.AllCasesShuffled PROPERTIES TIMEOUT 300 LABELS "windows;shuffled")
      endif()
    endif()
  endforeach()
endfunction()

# The core's include roots reach its own headers and none of the layers above.
add_test(NAME fence.CoreSeesOnlyItself
  COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
    "-I$<JOIN:$<TARGET_PROPERTY:v85core,INCLUDE_DIRECTORIES>,;-I>"
    ${CMAKE_SOURCE_DIR}/tests/core/fence_probe.cpp
  COMMAND_EXPAND_LISTS)
set_tests_properties(fence.CoreSeesOnlyItself PROPERTIES LABELS logic)
