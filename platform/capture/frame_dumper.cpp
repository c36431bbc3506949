// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

#include "platform/capture/frame_dumper.h"

#include <cstdio>
#include <system_error>

#include "platform/png.h"

namespace platform {

namespace {
// Enough to ride out a slow disk for a moment; each is 600 KB.
constexpr std::size_t kQueueLimit = 8;
}  // namespace

FrameDumper::FrameDumper(std::string dir) : dir_(std::move(dir)) {
  try {
    worker_ = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    // A system without a second thread (the web's): each frame is written as it comes.
  }
}

FrameDumper::~FrameDumper() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void FrameDumper::Dump(std::int64_t number, const Surface& frame) {
  if (!worker_.joinable()) {
    Write(number, frame);
    return;
  }
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.size() < kQueueLimit; });
  queue_.push_back({number, frame});
  lock.unlock();
  changed_.notify_all();
}

void FrameDumper::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return closing_ || !queue_.empty(); });
    if (queue_.empty()) return;  // closing, and all written
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    changed_.notify_all();
    Write(job.number, job.frame);
    lock.lock();
  }
}

void FrameDumper::Write(std::int64_t number, const Surface& frame) const {
  char name[32];
  std::snprintf(name, sizeof name, "/%06lld.png", static_cast<long long>(number));
  if (!WritePng(dir_ + name, frame)) std::fprintf(stderr, "cannot write frame to %s%s\n", dir_.c_str(), name);
}

}  // namespace platform
