# Cross build for 64-bit Windows with mingw-w64 (the posix-threads variant
# where it is installed). The runtime is linked statically, so algorytmy.exe
# needs no DLL beside it on a clean Windows. The built programs run here
# under wine, which CTest uses for the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${mingw_triple}-gcc-posix ${mingw_triple}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${mingw_triple}-g++-posix ${mingw_triple}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC 12 of mingw-w64 inlines std::string's operator+ so that -Wrestrict
# warns about its own memcpy (GCC bug 105651, fixed in GCC 13). The native
# build keeps the warning for the same sources.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(ALGORYTMY_WINE NAMES wine wine64)
if(ALGORYTMY_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ALGORYTMY_WINE})
endif()
