// The frame ring between an input stream and an output stream.
//
// One producer (the input thread) owns the write count, one consumer (the output thread) the
// read count. When more than a few buffers have piled up, the consumer skips ahead so that
// the input does not lag ever further behind the output.
#include "platform/audio/SplitStream.h"

#include <cstring>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/OfflineDevice.h"

// Carries float frames from an input callback to an output callback through a ring of fixed-width
// slots, without a lock. PrepareSplitStream empties the ring before the streams start.
// SplitInputProc then copies frames in and publishes gWritten; SplitOutputProc copies one buffer's
// worth into gScratch, publishes gRead and calls the duplex callback. While the streams run, each
// counter is stored by one side only, and its release store paired with the other side's acquire
// load orders the access to the slots.
std::atomic<uint32_t> gSplitInputUnderruns{0};

namespace {

// The counters run past the ring size and wrap at 2^32; a count modulo the size stays continuous
// across that wrap only because the size divides 2^32.
constexpr uint32_t kRingFrames = 8 * kMaxDeviceFrames;  // a power of two
constexpr uint32_t kMaxLagBuffers = 4;

float gRing[kRingFrames * kMaxDeviceChannels];
std::atomic<uint32_t> gWritten{0};  // frames written, wraps at 2^32
std::atomic<uint32_t> gRead{0};     // frames read
std::atomic<AudioIOProc> gDuplex{nullptr};
int32_t gChannels = 2;  // written with both streams stopped

float gScratch[kMaxDeviceFrames * kMaxDeviceChannels];
AudioBuffer gScratchBuffer{gScratch, 2, 0};
AudioBufferList gScratchList{1, &gScratchBuffer};

}  // namespace

void PrepareSplitStream(AudioIOProc duplex, int32_t inputChannels) noexcept {
  gChannels = inputChannels < 1 ? 1 : inputChannels > kMaxDeviceChannels ? kMaxDeviceChannels
                                                                          : inputChannels;
  // These relaxed stores and gChannels reach the output thread through the release store of
  // gDuplex, which therefore has to stay last.
  gWritten.store(0, std::memory_order_relaxed);
  gRead.store(0, std::memory_order_relaxed);
  gSplitInputUnderruns.store(0, std::memory_order_relaxed);
  gDuplex.store(duplex, std::memory_order_release);
}

int32_t SplitInputProc(const AudioBufferList* input, AudioBufferList*) noexcept {
  if (!input || !input->buffers || input->count < 1) return 0;
  const uint32_t write = gWritten.load(std::memory_order_relaxed);
  const uint32_t read = gRead.load(std::memory_order_acquire);
  const int32_t frames = input->buffers[0].frames;
  // Unsigned subtraction gives the fill level even across the wrap: write 5 and read 4294967291
  // mean 10 waiting frames. A buffer that does not fit whole is dropped whole, so unread slots are
  // not overwritten.
  if (frames <= 0 || write - read + static_cast<uint32_t>(frames) > kRingFrames) return 0;
  for (int32_t i = 0; i < frames; ++i) {
    float* frame = gRing + ((write + static_cast<uint32_t>(i)) % kRingFrames) * kMaxDeviceChannels;
    int32_t channel = 0;
    for (int32_t b = 0; b < input->count && channel < gChannels; ++b) {
      const AudioBuffer& buffer = input->buffers[b];
      // A skipped buffer reserves no channels, so those of later buffers move down and the zero
      // fill covers the rest.
      if (!buffer.data || buffer.frames < frames) continue;
      for (int32_t c = 0; c < buffer.channels && channel < gChannels; ++c) {
        frame[channel++] = buffer.data[i * buffer.channels + c];
      }
    }
    while (channel < gChannels) frame[channel++] = 0.0f;
  }
  gWritten.store(write + static_cast<uint32_t>(frames), std::memory_order_release);
  return 0;
}

int32_t SplitOutputProc(const AudioBufferList*, AudioBufferList* output) noexcept {
  const AudioIOProc duplex = gDuplex.load(std::memory_order_acquire);
  if (!duplex || !output || output->count < 1 || !output->buffers) return 0;
  const int32_t frames = output->buffers[0].frames;
  if (frames <= 0 || frames > kMaxDeviceFrames) return duplex(nullptr, output);
  const uint32_t write = gWritten.load(std::memory_order_acquire);
  uint32_t read = gRead.load(std::memory_order_relaxed);
  // With 256-frame buffers the limit is 1024: at 1100 waiting frames, read jumps to write - 256,
  // so the newest 256 are used and 844 are dropped.
  if (write - read > kMaxLagBuffers * static_cast<uint32_t>(frames)) {
    read = write - static_cast<uint32_t>(frames);
  }
  gScratchBuffer = AudioBuffer{gScratch, gChannels, frames};
  // On an underrun read does not advance, so the few frames present stay in the ring for the next
  // buffer.
  if (write - read < static_cast<uint32_t>(frames)) {
    std::memset(gScratch, 0, sizeof(float) * static_cast<size_t>(frames * gChannels));
    gSplitInputUnderruns.fetch_add(1, std::memory_order_relaxed);
  } else {
    for (int32_t i = 0; i < frames; ++i) {
      const float* frame =
          gRing + ((read + static_cast<uint32_t>(i)) % kRingFrames) * kMaxDeviceChannels;
      std::memcpy(gScratch + i * gChannels, frame, sizeof(float) * static_cast<size_t>(gChannels));
    }
    read += static_cast<uint32_t>(frames);
  }
  gRead.store(read, std::memory_order_release);
  return duplex(&gScratchList, output);
}

int32_t SplitLoopbackProc(const AudioBufferList* input, AudioBufferList* output) noexcept {
  SplitInputProc(input, nullptr);
  return SplitOutputProc(nullptr, output);
}
