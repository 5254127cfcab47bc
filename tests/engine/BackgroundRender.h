// Buffers rendered on the offline device from a second thread, as the audio thread renders
// them, from construction until Stop (or destruction), for tests of what the main thread does
// meanwhile. Header only.
#pragma once

#include <atomic>
#include <thread>

#include "platform/audio/OfflineDevice.h"

class BackgroundRender {
 public:
  // Starts the thread and returns once it rendered its first buffer.
  BackgroundRender() : thread_([this] {
    while (!stop_.load(std::memory_order_acquire)) {
      rendered_ += RenderOfflineBuffers(1);
      std::this_thread::yield();
    }
  }) {
    while (Rendered() == 0) std::this_thread::yield();
  }
  ~BackgroundRender() { Stop(); }
  BackgroundRender(const BackgroundRender&) = delete;
  BackgroundRender& operator=(const BackgroundRender&) = delete;

  int Rendered() const { return rendered_.load(std::memory_order_acquire); }
  // Waits until `count` more buffers were rendered.
  void WaitFor(int count) const {
    const int from = Rendered();
    while (Rendered() < from + count) std::this_thread::yield();
  }
  void Stop() {
    stop_.store(true, std::memory_order_release);
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> rendered_{0};
  std::thread thread_;
};
