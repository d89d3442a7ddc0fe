# velvor_library(NAME DIR DEPS... [PRIVATE DEPS...]): a static library of every source file in DIR
# (subfolders too). The DEPS before PRIVATE are what its headers expose to its users; those after it
# only its own files use. New files are picked up when the build runs, so adding a file needs no edit here.
function(velvor_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PRIVATE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS} PRIVATE ${arg_PRIVATE})
  velvor_precompile_headers(${name} ${CMAKE_SOURCE_DIR}/cmake/pch/VelvorQt.h)
  velvor_unity_build(${name})
endfunction()

# velvor_unity_build(TARGET): the target's sources are compiled VELVOR_UNITY_BATCH at a time, each batch
# as one translation unit. Most of a compilation goes to the Qt and test headers every file includes (and
# to loading their precompiled form), so batching cuts the build's CPU time by about half.
# Files of one batch share one scope: names local to a file (anonymous namespaces, static functions)
# must differ between files of a target. A file that cannot share its scope sets the source property
# SKIP_UNITY_BUILD_INCLUSION. -DVELVOR_UNITY=OFF compiles file by file (quicker rebuilds of one file).
option(VELVOR_UNITY "Compile the sources of every target in batches (unity build)" ON)
set(VELVOR_UNITY_BATCH 12 CACHE STRING "Source files per unity batch")
function(velvor_unity_build name)
  if(VELVOR_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELVOR_UNITY_BATCH})
  endif()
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
  velvor_unity_build(${name})
  if(VELVOR_UNITY)
    # In batches the precompiled headers cost more than they save here (building them, and loading
    # 200 MB into every batch), and the tests' own code needs little optimising (the program's code
    # they call keeps its full optimisation): a batch takes 22 s of CPU instead of 37 s.
    # The same headers are still included first, so every test file sees what it saw before.
    # Fixtures in anonymous namespaces are fine in a batch; GCC warns about them there.
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O1>
                           $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>
                           "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/pch/VelvorQt.h"
                           "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/pch/VelvorTest.h")
  else()
    velvor_precompile_headers(${name} ${CMAKE_SOURCE_DIR}/cmake/pch/VelvorQt.h ${CMAKE_SOURCE_DIR}/cmake/pch/VelvorTest.h)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    # One variable only: a list here would be split into property names (the test main sets the
    # web engine's sandbox variable itself).
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 300)
endfunction()

# The linker: every test program holds a large part of the program, and lld links them several times
# faster than the default linker (scripts/install-deps.sh installs it; without it the default one links).
option(VELVOR_LLD "Link with lld when it is installed" ON)
find_program(VELVOR_LLD_PROGRAM ld.lld)
if(VELVOR_LLD AND VELVOR_LLD_PROGRAM AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_link_options(-fuse-ld=lld)
endif()
