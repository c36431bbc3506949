// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The reader's program block, as its main runs it under the platform.
#pragma once

#include "platform/application.h"

namespace reader {

int Program(platform::Application& app);

}  // namespace reader
