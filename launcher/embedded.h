// The launcher's data, embedded at build time: its pictures (PNG), its outline, the About
// page (code page 437) and the two programs it carries (stored layout).
#pragma once

#include <cstdint>
#include <span>

#define LAUNCHER_EMBEDDED(name)                                      \
  extern "C" const std::uint8_t name[], name##_end[];                \
  inline std::span<const std::uint8_t> name##_bytes() { return {name, name##_end}; }

LAUNCHER_EMBEDDED(launcher_skin)
LAUNCHER_EMBEDDED(launcher_light1)
LAUNCHER_EMBEDDED(launcher_light2)
LAUNCHER_EMBEDDED(launcher_light3)
LAUNCHER_EMBEDDED(launcher_light4)
LAUNCHER_EMBEDDED(launcher_icon)
LAUNCHER_EMBEDDED(launcher_mask2)
LAUNCHER_EMBEDDED(launcher_about)
LAUNCHER_EMBEDDED(launcher_scroller)
LAUNCHER_EMBEDDED(launcher_reader)

#undef LAUNCHER_EMBEDDED
