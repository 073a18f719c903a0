find_package(GTest REQUIRED)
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

# One call per test folder: its *_window_test.cpp files become one binary and its
# other *_test.cpp files another, each registered with CTest.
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
      add_test(NAME ${name} COMMAND ${name})
      set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
        TIMEOUT 600)
    endif()
  endforeach()
endfunction()
