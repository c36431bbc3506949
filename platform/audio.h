// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Sound output: 44100 Hz, 16-bit stereo, pulled from a source the music layer gives.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

constexpr int kSampleRate = 44100;

// Fills frames stereo frames (2 x frames samples). Called from the sound device's thread,
// or, headless, from the virtual clock on the program's thread.
using AudioSource = std::function<void(std::int16_t* stereo, int frames)>;

// Starts pulling from source. A machine without a sound device gets a silent output that
// still pulls at the pace of the clock; false only when that fallback is switched off.
bool OpenAudio(AudioSource source);
void CloseAudio();

}  // namespace platform
