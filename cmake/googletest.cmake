# GoogleTest for the tests: GTest::gtest, GTest::gtest_main and our command
# algorytmy_discover_tests(), which registers a test program's cases. A native build takes the system's package;
# a cross build compiles GoogleTest from the sources that come with the
# system's package, for the target, with the same target names.
if(CMAKE_CROSSCOMPILING)
  set(ALGORYTMY_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
      "GoogleTest sources for a cross build")
  if(NOT TARGET gtest)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    add_subdirectory(${ALGORYTMY_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest
                     EXCLUDE_FROM_ALL SYSTEM)
  endif()
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# algorytmy_discover_tests(TARGET [options of gtest_discover_tests]): a
# native build hands everything to the stock gtest_discover_tests(), one
# CTest test a test case. Under the emulator of a cross build every start of
# a program costs about a second, so there a test program runs once, as one
# CTest test; of the options, WORKING_DIRECTORY, EXTRA_ARGS and PROPERTIES
# count.
function(algorytmy_discover_tests target)
  if(NOT CMAKE_CROSSCOMPILING)
    gtest_discover_tests(${target} ${ARGN})
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "WORKING_DIRECTORY" "EXTRA_ARGS;PROPERTIES")
  set(dir ${arg_WORKING_DIRECTORY})
  if(NOT dir)
    set(dir ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${target} COMMAND ${target} ${arg_EXTRA_ARGS} WORKING_DIRECTORY ${dir})
  if(arg_PROPERTIES)
    set_tests_properties(${target} PROPERTIES ${arg_PROPERTIES})
  endif()
endfunction()
