// The silent device's pacing thread.
#include "platform/audio/NullBackend.h"

#include <time.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "platform/audio/DeviceCallback.h"
#include "platform/audio/DeviceText.h"
#include "platform/audio/OfflineDevice.h"

namespace {

// Stands in for a sound card by calling the program's callback from a thread of its own at the
// rate a real device would. NullOpen stores the callback and buffer size, NullStart launches Run,
// and NullStop clears the running flag and joins the thread. The callback and size are plain
// variables, so they may change only while no thread runs; both NullOpen and NullStart therefore
// stop first.
constexpr int32_t kNullChannels = 2;

std::thread gNullThread;            // main thread starts and joins it
std::atomic<int32_t> gNullRunning{0};
AudioIOProc gNullProc = nullptr;    // set before the thread starts
int32_t gNullFrames = 512;
float gNullInput[kNullChannels * kMaxDeviceFrames];  // stays zero
float gNullOutput[kNullChannels * kMaxDeviceFrames];

void AddNanoseconds(timespec& t, int64_t nanoseconds) noexcept {
  t.tv_nsec += nanoseconds;
  while (t.tv_nsec >= 1000000000) {
    t.tv_nsec -= 1000000000;
    ++t.tv_sec;
  }
}

bool Before(const timespec& a, const timespec& b) noexcept {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The device's thread: one buffer per period of the monotonic clock; a thread that fell
// more than a period behind starts counting again from now instead of catching up.
void Run() noexcept {
  // Widened to 64 bits before multiplying, since 512 * 1000000000 is already far beyond 32 bits.
  const int64_t period = static_cast<int64_t>(gNullFrames) * 1000000000 / kEngineSampleRate;
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  while (gNullRunning.load(std::memory_order_acquire)) {
    RunDeviceBuffers(gNullProc, gNullInput, kNullChannels, gNullOutput, kNullChannels,
                     gNullFrames, gNullFrames);
    AddNanoseconds(next, period);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    timespec late = next;
    AddNanoseconds(late, period);
    // With a 10 ms period and next at 100 ms, a clock of 105 keeps next, so the sleep returns at
    // once and the delay is made up; a clock of 115 is past 110, so next becomes 115.
    if (Before(late, now)) next = now;
    // The deadline is absolute, so a sleep broken by a signal resumes with the same value and does
    // not grow longer.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
    }
  }
}

int32_t NullList(AudioDeviceInfo* devices, int32_t room) noexcept {
  if (room < 1) return 0;
  AudioDeviceInfo& info = devices[0];
  info = AudioDeviceInfo{};
  JoinDeviceText(info.id, kNullDeviceId);
  JoinDeviceText(info.name, kNullDeviceName);
  info.inputChannels = kNullChannels;
  info.outputChannels = kNullChannels;
  info.sampleRate = kEngineSampleRate;
  info.minFrames = 1;
  info.maxFrames = kMaxDeviceFrames;
  return 1;
}

void NullStop() noexcept {
  gNullRunning.store(0, std::memory_order_release);
  if (gNullThread.joinable()) gNullThread.join();
}

int32_t NullOpen(AudioStreamSetup& setup, AudioIOProc proc) noexcept {
  NullStop();
  gNullFrames = setup.frames >= 1 && setup.frames <= kMaxDeviceFrames ? setup.frames : 512;
  gNullProc = proc;
  setup.frames = gNullFrames;
  return 0;
}

int32_t NullStart() noexcept {
  // Assigning to a std::thread that is still joinable would terminate the program.
  NullStop();
  // Set before the thread exists; otherwise Run could read 0 and return at once.
  gNullRunning.store(1, std::memory_order_release);
  try {
    gNullThread = std::thread(Run);
  } catch (const std::exception&) {
    gNullRunning.store(0, std::memory_order_release);
    return EAGAIN;
  }
  return 0;
}

int32_t NullAlive() noexcept { return 1; }

void NullForget() noexcept {}

}  // namespace

const AudioBackend gNullBackend{"null", 0, NullList, NullOpen, NullStart, NullStop, NullAlive, NullForget};
