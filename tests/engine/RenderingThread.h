// The offline device rendering buffer after buffer on a thread of its own, as a device's
// callback thread does, while the test's main thread edits; the buffers it rendered are counted.
#pragma once

#include <atomic>
#include <thread>

#include "platform/audio/OfflineDevice.h"

class RenderingThread {
 public:
  // Starts rendering and returns once `first` buffers were rendered, however busy the machine.
  explicit RenderingThread(int first = 1) : thread_([this] { Run(); }) {
    while (Rendered() < first) std::this_thread::yield();
  }
  ~RenderingThread() { Stop(); }
  RenderingThread(const RenderingThread&) = delete;
  RenderingThread& operator=(const RenderingThread&) = delete;

  int Rendered() const { return rendered_.load(std::memory_order_acquire); }
  // Stops the thread and waits for it; the buffers it rendered.
  int Stop() {
    stop_.store(true, std::memory_order_release);
    if (thread_.joinable()) thread_.join();
    return Rendered();
  }

 private:
  void Run() {
    while (!stop_.load(std::memory_order_acquire)) {
      rendered_.fetch_add(RenderOfflineBuffers(1), std::memory_order_acq_rel);
      std::this_thread::yield();  // a device's period: the main thread gets its holds in between
    }
  }
  std::atomic<bool> stop_{false};
  std::atomic<int> rendered_{0};
  std::thread thread_;
};
