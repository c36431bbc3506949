// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The intro's program block, as its main runs it under the platform.
#pragma once

#include "platform/application.h"

namespace intro {

int Program(platform::Application& app);

}  // namespace intro
