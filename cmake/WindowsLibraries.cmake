# The Windows build's libraries, all static, from the prefix scripts/build-windows fills (the
# toolchain file points pkg-config and find_package there), under the target names the POSIX
# build gets from pkg-config.

find_package(SDL2 CONFIG REQUIRED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
# SDL2::SDL2-static brings the system libraries it needs; SDL's main wrapper is not used.
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)

# A pkg-config module as a target, with the libraries a static link needs as well.
function(dorq_static_module name module)
  pkg_check_modules(${name} REQUIRED ${module})
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  target_compile_options(PkgConfig::${name} INTERFACE ${${name}_STATIC_CFLAGS})
  target_link_libraries(PkgConfig::${name} INTERFACE ${${name}_STATIC_LDFLAGS})
endfunction()

dorq_static_module(OPENMPT libopenmpt)
dorq_static_module(FREETYPE freetype2)

# GoogleTest from Debian's sources, built with the rest.
function(dorq_googletest)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endfunction()
