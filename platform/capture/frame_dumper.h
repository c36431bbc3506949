// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// Presented frames written as numbered PNGs by a worker thread, so that encoding them does
// not hold up the run (where the system has no second thread, by the run itself).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/surface.h"

namespace platform {

class FrameDumper {
 public:
  explicit FrameDumper(std::string dir);
  // Writes what is still queued, then ends the worker.
  ~FrameDumper();
  FrameDumper(const FrameDumper&) = delete;
  FrameDumper& operator=(const FrameDumper&) = delete;

  // Queues the frame as DIR/NNNNNN.png; waits while the queue is full, so memory stays bounded.
  void Dump(std::int64_t number, const Surface& frame);

 private:
  struct Job {
    std::int64_t number;
    Surface frame;
  };
  void Work();
  void Write(std::int64_t number, const Surface& frame) const;

  std::string dir_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  bool closing_ = false;
  std::thread worker_;
};

}  // namespace platform
