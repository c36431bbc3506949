/* SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
 *
 * SPDX-License-Identifier: MIT */

/* Preloaded into a program under test (LD_PRELOAD): the process stops itself (SIGSTOP) just
 * after its Nth exclusive creation of a file in one folder, so that a test acts at that
 * moment, however fast the machine, and lets it go on with SIGCONT.
 *
 *   HOLD_CREATIONS_IN=FOLDER  HOLD_AT_CREATION=N
 *
 * The variables stay in the environment: a command that runs the program (setpriv, say) passes
 * them on, and each process counts its own creations. */
#define _GNU_SOURCE
#undef _FORTIFY_SOURCE /* its inline open would stand in the way of ours */
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>

static char folder[4096];
static long hold_at;
static long created;

__attribute__((constructor)) static void read_settings(void) {
  const char* in = getenv("HOLD_CREATIONS_IN");
  const char* at = getenv("HOLD_AT_CREATION");
  if (in != NULL && at != NULL && strlen(in) + 2 < sizeof folder) {
    strcpy(folder, in);
    strcat(folder, "/");
    hold_at = strtol(at, NULL, 10);
  }
}

static int held(int fd, const char* path, int flags) {
  if (fd >= 0 && hold_at > 0 && (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL) &&
      strncmp(path, folder, strlen(folder)) == 0 && ++created == hold_at)
    raise(SIGSTOP);
  return fd;
}

static mode_t mode_of(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t)va_arg(args, int) : 0;
}

#define HELD_OPEN(name)                                                   \
  int name(const char* path, int flags, ...) {                           \
    static int (*real)(const char*, int, ...);                            \
    if (real == NULL) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, #name); \
    va_list args;                                                         \
    va_start(args, flags);                                                \
    const mode_t mode = mode_of(flags, args);                             \
    va_end(args);                                                         \
    return held(real(path, flags, mode), path, flags);                    \
  }

HELD_OPEN(open)
HELD_OPEN(open64)
