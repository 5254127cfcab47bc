// The preview: the file read and converted into memory, one buffer, a callback at its end.
#include "engine/players/Preview.h"

#include <algorithm>
#include <span>

#include "data/hooks/DataUiHooks.h"
#include "data/records/Memory.h"
#include "data/samples/SampleConversion.h"
#include "engine/players/PreviewMemory.h"
#include "engine/players/SoundChannels.h"
#include "platform/files/FileOps.h"

std::atomic<int32_t> gPreviewActive{0};
std::atomic<int32_t> gPreviewDone{0};

namespace {

constexpr int32_t kPreviewCeilingAlert = 11;

int16_t* gPreviewSamples = nullptr;  // main thread: the memory of the preview playing

// The bytes of sound the file holds past its current position; `claimed` when it cannot say.
int64_t BytesLeftInFile(int fd, int64_t claimed) {
  uint64_t size = 0;
  uint64_t here = 0;
  if (FilePositionOf(fd, here) != 0 || FileSizeOf(fd, size) != 0) return claimed;
  return size > here ? static_cast<int64_t>(size - here) : 0;
}

void PreviewFile(int fd, int32_t bytes, int32_t volume, int32_t channels) {
  // A preview still held would otherwise play on from memory nobody frees.
  if (gPreviewSamples) StopPreview();
  int64_t n = std::min<int64_t>(std::max(bytes, 0), BytesLeftInFile(fd, bytes));
  const int64_t ceiling = PreviewMemoryCeiling();
  if (n > ceiling) {
    if (channels == 1) ShowAlert(kPreviewCeilingAlert);
    n = ceiling;
  }
  const int32_t frameBytes = 2 * channels;
  n -= n % frameBytes;
  auto* samples = n > 0 ? static_cast<int16_t*>(AllocTemporary(static_cast<size_t>(n))) : nullptr;
  if (!samples) {
    CloseFile(fd);
    return;
  }
  size_t got = 0;
  ReadSamplesUpTo(fd, std::span<int16_t>(samples, static_cast<size_t>(n / 2)), got);
  CloseFile(fd);
  const auto frames = static_cast<int32_t>(got / static_cast<size_t>(channels));
  if (frames == 0) {
    FreeMemory(samples);
    return;
  }
  gPreviewSamples = samples;
  QueueAuxVolume(gPreviewPlayer, volume);
  QueueAuxBuffer(gPreviewPlayer, samples, frames, channels);
  QueueAuxCallback(gPreviewPlayer);
  gPreviewActive.store(1, std::memory_order_release);
}

}  // namespace

void PreviewStereoFile(int fd, int32_t bytes, int32_t volume) { PreviewFile(fd, bytes, volume, 2); }

void PreviewMonoFile(int fd, int32_t bytes, int32_t volume) { PreviewFile(fd, bytes, volume, 1); }

void PreviewDoneCallback(AuxPlayer&) noexcept { gPreviewDone.store(1, std::memory_order_release); }

void StopPreview() noexcept {
  QuietAuxPlayer(gPreviewPlayer);
  FreeMemory(gPreviewSamples);
  gPreviewSamples = nullptr;
  gPreviewActive.store(0, std::memory_order_release);
}
