// Storage of the device flags and the stall test.
#include "platform/audio/DeviceFlags.h"

#include "platform/audio/AudioBackend.h"
#include "platform/Clock.h"

// Keeps the atomics through which device threads report to the program, and judges from the last
// callback stamp whether a stream has gone quiet. Clearing before a start gives the new stream a
// fresh stamp, so its first callback gets the full time limit.
std::atomic<int32_t> gDeviceDied{0};
std::atomic<int32_t> gDeviceResized{0};
std::atomic<uint32_t> gDeviceXruns{0};
std::atomic<int32_t> gDeviceWarning{0};
std::atomic<uint64_t> gLastCallbackMicroseconds{0};
std::atomic<uint64_t> gDeviceCallbacks{0};
std::atomic<uint64_t> gDeviceUnfitPeriods{0};

namespace {
constexpr uint64_t kMinStallMicroseconds = 500000;
constexpr uint64_t kStallPeriods = 8;
}  // namespace

void ClearDeviceFlags() noexcept {
  gDeviceDied.store(0, std::memory_order_release);
  gDeviceResized.store(0, std::memory_order_release);
  gDeviceXruns.store(0, std::memory_order_release);
  gLastCallbackMicroseconds.store(Microseconds(), std::memory_order_release);
}

bool DeviceStalled(int32_t frames) noexcept {
  const uint64_t period =
      frames > 0 ? static_cast<uint64_t>(frames) * 1000000u / kEngineSampleRate : 0;
  // 512 frames last 11609 us, and eight of them stay under the 500 ms floor; 4096 frames last
  // 92879 us, giving a limit of 743032 us.
  const uint64_t limit =
      kStallPeriods * period > kMinStallMicroseconds ? kStallPeriods * period
                                                     : kMinStallMicroseconds;
  const uint64_t last = gLastCallbackMicroseconds.load(std::memory_order_acquire);
  const uint64_t now = Microseconds();
  // The first test guards the unsigned subtraction, which would wrap to a huge age if a replaced
  // clock read earlier than the stamp.
  return now > last && now - last > limit;
}
