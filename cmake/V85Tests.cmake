find_package(GTest REQUIRED)
include(GoogleTest)
find_package(Qt6 REQUIRED COMPONENTS Test)

add_library(v85testsupport STATIC
  ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/ScriptedDialogs.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/ScriptedDialogs.h
  ${CMAKE_SOURCE_DIR}/tests/support/AppWindows.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/AppWindows.h
  ${CMAKE_SOURCE_DIR}/tests/support/WindowPress.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/WindowPress.h
  ${CMAKE_SOURCE_DIR}/tests/support/TestHttpsServer.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/TestHttpsServer.h
  ${CMAKE_SOURCE_DIR}/tests/support/ImmediateHttp.h)
target_include_directories(v85testsupport PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(v85testsupport PUBLIC v85lib Qt6::Test Qt6::Network GTest::gtest GTest::gmock)
target_compile_definitions(v85testsupport PUBLIC V85_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")

# A program that ends with a request under way; a test runs it and reads what Qt logged.
add_executable(v85_shutdown_probe ${CMAKE_SOURCE_DIR}/tests/support/ShutdownProbe.cpp)
target_link_libraries(v85_shutdown_probe PRIVATE v85lib)
add_dependencies(v85testsupport v85_shutdown_probe)
target_compile_definitions(v85testsupport PUBLIC V85_SHUTDOWN_PROBE="$<TARGET_FILE:v85_shutdown_probe>")

# `cmake --install` into a scratch prefix gives the program, its icons and a
# desktop entry that starts it.
add_test(NAME install.DesktopEntryStartsTheInstalledProgram
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckInstall.cmake)
set_tests_properties(install.DesktopEntryStartsTheInstalledProgram PROPERTIES LABELS install TIMEOUT 120)

# One call per test folder: its *_window_test.cpp files become one binary and its
# other *_test.cpp files another. Each test case is registered with CTest on its
# own, so `ctest -R` picks one and every case runs in a fresh process; the cases
# are listed when the tests run, so building needs no display.
function(v85_test_folder folder)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  file(GLOB windows CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_window_test.cpp)
  set(logic ${all})
  if(windows)
    list(REMOVE_ITEM logic ${windows})
  endif()
  foreach(kind IN ITEMS logic windows)
    if(${kind})
      if(kind STREQUAL "logic")
        set(name test_${folder})
      else()
        set(name test_${folder}_windows)
      endif()
      add_executable(${name} ${${kind}})
      target_link_libraries(${name} PRIVATE v85testsupport)
      gtest_discover_tests(${name}
        TEST_PREFIX "${name}."
        NO_PRETTY_VALUES
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 300 LABELS ${kind})
    endif()
  endforeach()
endfunction()
