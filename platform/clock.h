// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The time of day as the programs see it.
#pragma once

namespace platform {

// The seconds (0..59) of the current time of day. Headless runs take them from the virtual
// clock, started at second 0, so that the same command gives the same names and trace.
int SecondOfMinute();

}  // namespace platform
