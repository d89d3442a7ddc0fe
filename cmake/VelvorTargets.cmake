# velvor_library(NAME DIR DEPS...): a static library of every source file in DIR (subfolders too).
# New files are picked up when the build runs, so adding a file needs no edit here.
function(velvor_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  velvor_precompile_headers(${name} ${CMAKE_SOURCE_DIR}/cmake/pch/VelvorQt.h)
endfunction()

# velvor_precompile_headers(TARGET HEADERS...): the target's sources are compiled with the headers
# precompiled (VELVOR_PCH=OFF switches it off, for a check that every file includes what it uses).
option(VELVOR_PCH "Precompile the Qt and test headers of every target" ON)
function(velvor_precompile_headers name)
  if(VELVOR_PCH)
    target_precompile_headers(${name} PRIVATE ${ARGN})
  endif()
endfunction()

# velvor_test_suite(NAME DIR DEPS...): one GoogleTest program of every test file in DIR and its subfolders
# (a feature's tests mirror its source folder).
# Tests run offscreen and never touch the real user folder: VELVOR_HOME points into the build tree.
function(velvor_test_suite name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARGN} velvor_test_support GTest::gtest GTest::gmock Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    VELVOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VELVOR_BIN_DIR="${VELVOR_BIN_DIR}")
  velvor_precompile_headers(${name} ${CMAKE_SOURCE_DIR}/cmake/pch/VelvorQt.h ${CMAKE_SOURCE_DIR}/cmake/pch/VelvorTest.h)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1"
               TIMEOUT 300)
endfunction()
