// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The launcher's data, embedded at build time: its pictures (PNG), its outline, the About
// page (code page 437) and the two programs it carries (stored layout).
#pragma once

#include "shared/embedded.h"

DORQ_EMBEDDED(launcher_skin);
DORQ_EMBEDDED(launcher_light1);
DORQ_EMBEDDED(launcher_light2);
DORQ_EMBEDDED(launcher_light3);
DORQ_EMBEDDED(launcher_light4);
DORQ_EMBEDDED(launcher_icon);
DORQ_EMBEDDED(launcher_icon48);
DORQ_EMBEDDED(launcher_mask2);
DORQ_EMBEDDED(launcher_about);
DORQ_EMBEDDED(launcher_scroller);
DORQ_EMBEDDED(launcher_reader);
