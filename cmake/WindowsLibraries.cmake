# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# The Windows build's libraries, all static, from the prefix scripts/build-windows fills (the
# toolchain file points pkg-config and find_package there), under the target names the POSIX
# build gets from pkg-config.

include(${CMAKE_CURRENT_LIST_DIR}/StaticLibraries.cmake)

find_package(SDL2 CONFIG REQUIRED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
# SDL2::SDL2-static brings the system libraries it needs; SDL's main wrapper is not used.
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)

dorq_static_module(OPENMPT libopenmpt)
dorq_static_module(FREETYPE freetype2)
