// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The module-player calls the programs make, over libopenmpt (MOD, XM, S3M, IT).
//
// Poll mode (the default) mixes only inside MIDASpoll, keeping a buffer of the length set
// by option 3 filled; a song that is not polled stands still. Background mode mixes as the
// sound device asks. No call ends or crashes the program: bad handles, calls before init or
// after close, modules that do not load and files over MIDAS_MAX_MODULE_BYTES fail with an
// error code and its text; no exception leaves a call. A second
// MIDASclose succeeds and does nothing. Every call is written to the trace.
#pragma once

#include <cstdint>

using MIDASmodule = std::uint32_t;               // 0: none
using MIDASmodulePlayHandle = std::uint32_t;     // 0: none

struct MIDASmoduleInfo {
  char songName[32];
  unsigned songLength;   // orders
  unsigned numPatterns;
  unsigned numInstruments;
  unsigned numChannels;
  char format[8];          // "mod", "xm", ... (for tools; the programs never read it)
  double lengthSeconds;    // one pass through the song
};

struct MIDASplayStatus {
  unsigned position;  // the current order of the song
  unsigned pattern;
  unsigned row;
  int syncInfo;
  unsigned songLoopCount;
};

constexpr int MIDAS_OPTION_MIXBUFLEN = 3;  // mixing buffer length, milliseconds
constexpr unsigned MIDAS_MAX_VOLUME = 64;

enum MIDASerror : int {
  MIDAS_OK = 0,
  MIDAS_ERR_NOT_INITIALIZED = 1,
  MIDAS_ERR_NO_SOUND_DEVICE = 2,
  MIDAS_ERR_BAD_OPTION = 3,
  MIDAS_ERR_FILE_OPEN = 4,
  MIDAS_ERR_BAD_MODULE = 5,
  MIDAS_ERR_BAD_HANDLE = 6,
  MIDAS_ERR_ALREADY_INITIALIZED = 7,
  MIDAS_ERR_FILE_TOO_LARGE = 8,
  MIDAS_ERR_OUT_OF_MEMORY = 9,
};

// Modules are small: a larger file is refused before any of it is read.
constexpr unsigned long long MIDAS_MAX_MODULE_BYTES = 64ull << 20;

bool MIDASstartup();
bool MIDASsetOption(int option, int value);
bool MIDASinit();
bool MIDASclose();
bool MIDASstartBackgroundPlay(unsigned pollRate);
bool MIDASstopBackgroundPlay();
bool MIDASpoll();
MIDASmodule MIDASloadModule(const char* fileName);
MIDASmodulePlayHandle MIDASplayModule(MIDASmodule module, bool loopSong);
bool MIDASstopModule(MIDASmodulePlayHandle playHandle);
bool MIDASfreeModule(MIDASmodule module);
bool MIDASgetModuleInfo(MIDASmodule module, MIDASmoduleInfo* info);
bool MIDASgetPlayStatus(MIDASmodulePlayHandle playHandle, MIDASplayStatus* status);
// Volume 0..64; play handle 0 is accepted and ignored.
bool MIDASsetMusicVolume(MIDASmodulePlayHandle playHandle, unsigned volume);
int MIDASgetLastError();
const char* MIDASgetErrorMessage(int errorCode);
