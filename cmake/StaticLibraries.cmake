# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# What the builds for another target (Windows, the web) share: libraries from a prefix of our
# own, linked statically, and GoogleTest built from Debian's sources with the rest.

# A pkg-config module as a target, with the libraries a static link needs as well.
function(dorq_static_module name module)
  pkg_check_modules(${name} REQUIRED ${module})
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  target_compile_options(PkgConfig::${name} INTERFACE ${${name}_STATIC_CFLAGS})
  target_link_libraries(PkgConfig::${name} INTERFACE ${${name}_STATIC_LDFLAGS})
endfunction()

# GoogleTest from Debian's sources, built with the rest.
function(dorq_googletest)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Its own list names its targets GTest::gtest and GTest::gtest_main as well.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endfunction()
