// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "scroller/program.h"

int main(int argc, char** argv) { return platform::RunProgram("scroller", argc, argv, scroller::Program); }
