# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# The web build's libraries, all static, from the prefix scripts/build-web fills (the toolchain
# file points pkg-config and find_package there), under the target names the POSIX build gets
# from pkg-config. The page is the screen: no SDL.
include(${CMAKE_CURRENT_LIST_DIR}/StaticLibraries.cmake)

dorq_static_module(OPENMPT libopenmpt)
dorq_static_module(FREETYPE freetype2)
