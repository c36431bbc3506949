# Cross-build for 64-bit Windows with Debian's mingw-w64. The posix thread model is needed for
# std::thread; everything is linked statically so the programs need no DLL of ours.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(DORQ_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${DORQ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DORQ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DORQ_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${DORQ_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${DORQ_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")
set(CMAKE_OBJCOPY ${DORQ_MINGW_TRIPLE}-objcopy CACHE FILEPATH "")
set(CMAKE_STRIP ${DORQ_MINGW_TRIPLE}-strip CACHE FILEPATH "")

# Libraries and headers only from the mingw root and our dependency prefix, programs from the host.
get_filename_component(_dorq_default_prefix ${CMAKE_CURRENT_LIST_DIR}/../build-windows/deps/prefix ABSOLUTE)
set(DORQ_WINDOWS_PREFIX ${_dorq_default_prefix} CACHE PATH "The Windows libraries built by scripts/build-windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DORQ_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH ${DORQ_WINDOWS_PREFIX} /usr/${DORQ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Windows programs run here under Wine, when it is installed.
find_program(DORQ_WINE wine)
if(DORQ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DORQ_WINE})
endif()
