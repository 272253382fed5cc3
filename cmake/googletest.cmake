# GoogleTest for the tests: GTest::gtest, GTest::gtest_main and the
# gtest_discover_tests() command. A native build takes the system's package;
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
  # The test lists are taken when CTest runs, under the emulator, not at
  # build time.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
