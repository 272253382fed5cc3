# GoogleTest for the tests: the system's package on a native build.
find_package(GTest REQUIRED)
include(GoogleTest)
