// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "intro/program.h"

int main(int argc, char** argv) { return platform::RunProgram("intro", argc, argv, intro::Program); }
