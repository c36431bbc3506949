// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "reader/program.h"

int main(int argc, char** argv) { return platform::RunProgram("reader", argc, argv, reader::Program); }
