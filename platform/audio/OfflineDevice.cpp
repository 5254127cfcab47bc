// The offline device's buffers, callbacks and render loop.
#include "platform/audio/OfflineDevice.h"

#include <atomic>
#include <thread>

#include "platform/audio/AudioCallbackAdapter.h"

namespace {

// Simulates an audio device whose cycles run when RenderOfflineBuffers is called. Each side keeps
// its layout, its sample storage and a list that points into that storage, and ShapeSide rebuilds
// the list when the layout or frame count changes. The callbacks are atomics, so one thread can
// install or remove them while another renders, and a running counter lets removal wait for a
// cycle in progress. The configured frame count and the one the buffers are shaped for are kept
// apart, because a render may ask for a different size.
struct OfflineSide {
  OfflineDeviceLayout layout;
  AudioBuffer buffers[kOfflineMaxBuffers];
  AudioBufferList list;
  float samples[kOfflineMaxChannels * kMaxDeviceFrames];
};

OfflineSide gOfflineInput;
OfflineSide gOfflineOutput;
int32_t gOfflineFrames = 512;
int32_t gOfflineShapedFrames = 0;  // frames the buffers are currently laid out for
int32_t gOfflineStartBuffers = 0;
std::atomic<AudioIOProc> gOfflineInputProc{nullptr};
std::atomic<AudioIOProc> gOfflineOutputProc{nullptr};
std::atomic<int32_t> gOfflineCallbacksRunning{0};
std::atomic<bool> gOfflineDuplexInput{false};  // the output callback also gets the input

bool LayoutFits(const OfflineDeviceLayout& layout) noexcept {
  if (layout.bufferCount < 0 || layout.bufferCount > kOfflineMaxBuffers) return false;
  int32_t channels = 0;
  for (int32_t b = 0; b < layout.bufferCount; ++b) {
    if (layout.channels[b] < 1) return false;
    channels += layout.channels[b];
  }
  // Together with the frame limit this keeps ShapeSide inside the samples array, which holds
  // kOfflineMaxChannels * kMaxDeviceFrames floats.
  return channels <= kOfflineMaxChannels;
}

// Lays the buffers of one side out back to back for `frames` frames each.
void ShapeSide(OfflineSide& side, int32_t frames) noexcept {
  // Buffers of 2 and 1 channels at 512 frames start at samples 0 and 1024 and end at 1536. Sample
  // values are not cleared, so after a change of size old data sits under new boundaries.
  float* next = side.samples;
  for (int32_t b = 0; b < side.layout.bufferCount; ++b) {
    side.buffers[b] = AudioBuffer{next, side.layout.channels[b], frames};
    next += side.layout.channels[b] * frames;
  }
  side.list = AudioBufferList{side.layout.bufferCount, side.buffers};
}

void ShapeBoth(int32_t frames) noexcept {
  ShapeSide(gOfflineOutput, frames);
  ShapeSide(gOfflineInput, frames);
  gOfflineShapedFrames = frames;
}

}  // namespace

bool ConfigureOfflineDevice(const OfflineDeviceLayout& output, const OfflineDeviceLayout& input,
                            int32_t frames) noexcept {
  // Both layouts and the size are checked before anything is stored, so a refusal leaves the
  // former setup whole.
  if (!LayoutFits(output) || !LayoutFits(input) || frames < 1 || frames > kMaxDeviceFrames) {
    return false;
  }
  gOfflineOutput.layout = output;
  gOfflineInput.layout = input;
  gOfflineFrames = frames;
  ShapeBoth(frames);
  return true;
}

int32_t OfflineDeviceFrames() noexcept { return gOfflineFrames; }

void SetOfflineStartBuffers(int32_t count) noexcept {
  gOfflineStartBuffers = count > 0 ? count : 0;
}

void InstallOfflineCallbacks(AudioIOProc input, AudioIOProc output) noexcept {
  // True on the first install, when nothing is shaped yet, and after a render with another size.
  if (gOfflineShapedFrames != gOfflineFrames) ShapeBoth(gOfflineFrames);
  gOfflineDuplexInput.store(false, std::memory_order_release);
  gOfflineInputProc.store(input, std::memory_order_release);
  gOfflineOutputProc.store(output, std::memory_order_release);
  if (gOfflineStartBuffers > 0) RenderOfflineBuffers(gOfflineStartBuffers);
}

void InstallOfflineDuplexCallback(AudioIOProc duplex, bool withInput) noexcept {
  // Shapes the buffers and clears both callbacks first. If start buffers are set, the render
  // inside finds no callback and ends with nothing called.
  InstallOfflineCallbacks(nullptr, nullptr);
  // Stored before the callback: a render loads the callback first and the flag after it, so
  // whoever sees the new callback also sees its flag.
  gOfflineDuplexInput.store(withInput, std::memory_order_release);
  gOfflineOutputProc.store(duplex, std::memory_order_release);
  if (gOfflineStartBuffers > 0) RenderOfflineBuffers(gOfflineStartBuffers);
}

// The wait lasts until the running counter is back at zero, so a call from inside a callback would
// never return.
void RemoveOfflineCallbacks() noexcept {
  gOfflineInputProc.store(nullptr, std::memory_order_release);
  gOfflineOutputProc.store(nullptr, std::memory_order_release);
  while (gOfflineCallbacksRunning.load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

bool OfflineOutputInstalled() noexcept {
  return gOfflineOutputProc.load(std::memory_order_acquire) != nullptr;
}

int32_t RenderOfflineBuffers(int32_t count, int32_t frames) noexcept {
  if (frames < 0 || frames > kMaxDeviceFrames) return 0;
  const int32_t size = frames == 0 ? gOfflineFrames : frames;
  if (size != gOfflineShapedFrames) ShapeBoth(size);
  int32_t done = 0;
  for (; done < count; ++done) {
    // Raised before the callbacks are loaded, so that the cycle is already counted while it holds
    // their pointers.
    gOfflineCallbacksRunning.fetch_add(1, std::memory_order_acq_rel);
    const AudioIOProc input = gOfflineInputProc.load(std::memory_order_acquire);
    const AudioIOProc output = gOfflineOutputProc.load(std::memory_order_acquire);
    if (input) RunAudioCallback(input, &gOfflineInput.list, nullptr);
    const bool withInput = gOfflineDuplexInput.load(std::memory_order_acquire);
    if (output) {
      RunAudioCallback(output, withInput ? &gOfflineInput.list : nullptr, &gOfflineOutput.list);
    }
    gOfflineCallbacksRunning.fetch_sub(1, std::memory_order_acq_rel);
    // Leaves before done is raised, so an empty cycle is not counted: asking for 4 with nothing
    // installed returns 0.
    if (!input && !output) break;
  }
  return done;
}

AudioBufferList& OfflineInputList() noexcept { return gOfflineInput.list; }

AudioBufferList& OfflineOutputList() noexcept { return gOfflineOutput.list; }
