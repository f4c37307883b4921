# Cross-building for 64-bit Windows with Debian's mingw-w64 compilers (POSIX threads,
# for std::thread and std::mutex). Libraries cross-built for Windows are looked for
# only under CMAKE_FIND_ROOT_PATH (the prefixes given on the command line), never in
# the host's /usr; programs (moc, rcc, python) come from the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DOLMET_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DOLMET_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DOLMET_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DOLMET_MINGW_TRIPLE}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${DOLMET_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests built for Windows run under Wine.
find_program(DOLMET_WINE wine)
if(DOLMET_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DOLMET_WINE})
endif()
