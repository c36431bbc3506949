# Build for the web with Debian's emscripten: its own platform file, then libraries and headers
# only from its sysroot and our dependency prefix (scripts/build-web fills it), never the host's.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(DORQ_WEB_PREFIX "" CACHE PATH "The web libraries built by scripts/build-web")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DORQ_WEB_PREFIX)
list(APPEND CMAKE_FIND_ROOT_PATH ${DORQ_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${DORQ_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
