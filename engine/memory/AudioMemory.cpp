// Allocation, locking and layout of the audio memory block.
//
// Placed sizes are whole frames (a size in bytes that is not is rounded down), every buffer
// starts on 16 bytes, and each ring is followed by room for a buffer that runs past its end:
// rings lie max(ring, 2048 frames) apart and 2048 frames of room follow ring D, so the last
// buffer of a lap never reaches into a ring that is rendered in the same buffer.
#include "engine/memory/AudioMemory.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "data/hooks/StatusLine.h"
#include "data/samples/SampleEditorState.h"
#include "engine/voices/VoicePool.h"
#include "platform/audio/LockedMemory.h"

uint8_t* gAudioMemory = nullptr;
int32_t gAudioMemoryLocked = 0;
int32_t gAudioMemoryReserve = 0;
int32_t gAudioMemoryOffset = 0;
uint32_t gMemoryBudget = 0;
int32_t gOutputBufferMs = 0;
int32_t gSampleBufferMs = 0;
int32_t gBusMs = 0;
int16_t* gSampleBuffer = nullptr;
int32_t gSampleBufferBytes = 0;
int16_t* gOutputBuffer = nullptr;
std::atomic<int32_t> gOutputGrabPosition{0};
float* gOutputBuses[kBusCount] = {};
int32_t gBusLength = 0;
std::atomic<int32_t> gBusPosition{1};

extern int32_t gOutputFrames;

namespace {

// Owns the mapping; gAudioMemory only points into it, so the block is released through this
// record.
LockedBlock gAudioBlock{nullptr, 0, 0, 0};

void AlertStub(int32_t code) {
  std::fprintf(stderr, code == 7 ? "Not enough memory available!\n"
                                 : "The memory settings cannot be allocated!\n");
}

// Never null, because the setter puts AlertStub in place of null; callers invoke it unchecked.
// gStatusGeometry can be null and is tested before its call.
AudioMemoryAlert gAlert = AlertStub;
StatusGeometryHook gStatusGeometry = nullptr;

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
// Two channels of 16-bit samples make 4 bytes; the rings' two floats make 8.
constexpr int64_t kSampleFrameBytes = 4;
constexpr int64_t kBusFrameBytes = 8;

// Adding 15 and dropping the low four bits turns 4,097 into 4,112 and leaves 4,096 as it is.
int64_t AlignUp16(int64_t offset) noexcept { return (offset + 15) & ~int64_t{15}; }

// Where the buffers go in a block, in bytes from its start.
struct AudioLayout {
  int64_t sampleBytes;  // whole frames
  int64_t outputOffset;
  int64_t outputBytes;  // whole frames
  int64_t ringsOffset;
  int64_t ringBytes;   // whole frames
  int64_t ringStride;  // distance between ring starts
  int64_t end;         // first byte after ring D's room
};

// Only computes offsets, so callers can reject a layout before any buffer pointer moves. The
// result depends on gOutputFrames at the time of the call.
AudioLayout PlanLayout(const AudioMemorySizes& sizes) noexcept {
  // Spare bytes placed after the Sample Buffer and again after the Output Buffer: 512 output
  // frames give 1,024 bytes each time.
  const int64_t gap = 2 * static_cast<int64_t>(gOutputFrames > 0 ? gOutputFrames : 0);
  AudioLayout layout{};
  layout.sampleBytes = sizes.sampleBytes / kSampleFrameBytes * kSampleFrameBytes;
  layout.outputOffset = AlignUp16(kLeadInBytes + layout.sampleBytes + gap);
  layout.outputBytes = sizes.outputBytes / kSampleFrameBytes * kSampleFrameBytes;
  layout.ringsOffset = AlignUp16(layout.outputOffset + layout.outputBytes + gap);
  layout.ringBytes = sizes.ringBytes / kBusFrameBytes * kBusFrameBytes;
  const int64_t room = kBusRoomFrames * kBusFrameBytes;
  // A 7,056-byte ring is shorter than the 16,384-byte room, so its neighbour starts 16,384 bytes
  // on; longer rings are spaced by their own size, rounded up to 16.
  layout.ringStride = AlignUp16(layout.ringBytes > room ? layout.ringBytes : room);
  layout.end = layout.ringsOffset + kBusCount * layout.ringStride + room;
  return layout;
}

// The three millisecond lengths are left alone, because LayOutAudioMemory needs them to fill a
// block that ResizeAudioMemory has just replaced.
void ClearLayout() noexcept {
  gSampleBuffer = nullptr;
  gSampleBufferBytes = 0;
  gSampleFrames = 0;
  gOutputBuffer = nullptr;
  gOutputBufferFrames = 0;
  gOutputGrabPosition.store(0, std::memory_order_relaxed);
  for (auto& bus : gOutputBuses) bus = nullptr;
  gBusLength = 0;
  gBusPosition.store(1, std::memory_order_relaxed);
}

// Also runs after a failed mapping, to take back the locked and reserve sizes that
// AllocateAudioMemory set beforehand.
void FreeBlock() noexcept {
  UnmapLockedBlock(gAudioBlock);
  gAudioMemory = nullptr;
  gAudioMemoryLocked = 0;
  gAudioMemoryReserve = 0;
  ClearLayout();
}

bool MapBlock(int64_t bytes, int64_t lockBytes) noexcept {
  gAudioBlock = MapLockedBlock(static_cast<size_t>(bytes / 4 * 4), static_cast<size_t>(lockBytes));
  gAudioMemory = gAudioBlock.memory;
  if (!gAudioMemory) return false;
  // A block that could not be locked is still used; only null memory counts as failure.
  if (gAudioBlock.lockResult != 0) PostStatusMessage(kStatusMemoryNotLocked, 0, {});
  return true;
}

// Places the Output Buffer and the rings of `layout` and silences them.
void PlaceOutputAndRings(const AudioLayout& layout) noexcept {
  gOutputGrabPosition.store(0, std::memory_order_relaxed);
  gOutputBuffer = reinterpret_cast<int16_t*>(gAudioMemory + layout.outputOffset);
  gOutputBufferFrames = static_cast<int32_t>(layout.outputBytes / kSampleFrameBytes);
  std::memset(gOutputBuffer, 0, static_cast<size_t>(layout.outputBytes));
  gBusPosition.store(1, std::memory_order_relaxed);
  // Taken from the ring's own bytes and not from the stride, so padding between short rings is not
  // part of a lap.
  gBusLength = static_cast<int32_t>(layout.ringBytes / kBusFrameBytes);
  for (int32_t k = 0; k < kBusCount; ++k) {
    gOutputBuses[k] = reinterpret_cast<float*>(gAudioMemory + layout.ringsOffset + k * layout.ringStride);
  }
  // One clear from ring A to the layout's end also silences the padding and the room behind ring
  // D.
  std::memset(gAudioMemory + layout.ringsOffset, 0,
              static_cast<size_t>(layout.end - layout.ringsOffset));
  gAudioMemoryOffset = static_cast<int32_t>(layout.ringsOffset);
}

}  // namespace

AudioMemorySizes ComputeAudioMemorySizes(int32_t outputMs, int32_t sampleMs,
                                         int32_t busMs) noexcept {
  AudioMemorySizes sizes{};
  // Truncation can leave a partial frame: 1 ms gives 176 bytes, which PlanLayout keeps as 44
  // frames, while 3 ms gives 529 bytes, cut to 528.
  sizes.sampleBytes = static_cast<int64_t>(4.0 * (44.1 * sampleMs));
  sizes.outputBytes = static_cast<int64_t>(4.0 * (44.1 * outputMs));
  sizes.ringBytes = static_cast<int64_t>(8.0 * (44.1 * busMs));
  // Summed before truncation, so it can exceed the sum of the parts: 1 ms for all three lengths
  // gives more than the 1,760 bytes the truncated parts add up to.
  const double total = 4.0 * (44.1 * sampleMs) + 4.0 * (44.1 * outputMs) +
                       4.0 * (8.0 * (44.1 * busMs));
  sizes.valid = outputMs > 0 && sampleMs > 0 && busMs > 0 && total <= static_cast<double>(kInt32Max);
  sizes.total = sizes.valid ? static_cast<int64_t>(total) : 0;
  return sizes;
}

int AllocateAudioMemory(const AudioMemoryLengths& lengths) noexcept {
  const AudioMemorySizes sizes =
      ComputeAudioMemorySizes(lengths.outputBufferMs, lengths.sampleBufferMs, lengths.busMs);
  // The larger extra is tested here, which also guarantees that the locked size below fits 32
  // bits.
  if (!sizes.valid || sizes.total + kStartupBlockExtra > kInt32Max) return 0;
  const int64_t locked = sizes.total + kStartupLockedExtra;
  if (static_cast<uint64_t>(locked) > gMemoryBudget) return 0;

  // The old block goes only after every check on the lengths has passed, so refused settings leave
  // it in use.
  if (gAudioMemory) FreeBlock();
  gAudioMemoryOffset = static_cast<int32_t>(sizes.total);
  gAudioMemoryLocked = static_cast<int32_t>(locked);
  // The two start-up extras differ by exactly this reserve, so the block is the locked part plus
  // the reserve, as in ResizeAudioMemory.
  gAudioMemoryReserve = kAudioMemoryReserveBytes;
  if (!MapBlock(sizes.total + kStartupBlockExtra, locked)) {
    FreeBlock();
    gAlert(7);
    return 0;
  }
  gOutputBufferMs = lengths.outputBufferMs;
  gSampleBufferMs = lengths.sampleBufferMs;
  gBusMs = lengths.busMs;

  const AudioLayout layout = PlanLayout(sizes);
  // The sound of each buffer is measured against the locked size, while the room behind ring D
  // need only lie inside the block.
  const bool fits = kLeadInBytes + layout.sampleBytes <= gAudioMemoryLocked &&
                    layout.outputOffset + layout.outputBytes <= gAudioMemoryLocked &&
                    layout.ringsOffset + kBusCount * layout.ringBytes <= gAudioMemoryLocked &&
                    layout.end <= static_cast<int64_t>(gAudioBlock.bytes);
  if (!fits) {
    FreeBlock();
    gAlert(9);
    return 0;
  }
  gSampleBuffer = reinterpret_cast<int16_t*>(gAudioMemory + kLeadInBytes);
  gSampleBufferBytes = static_cast<int32_t>(layout.sampleBytes);
  gSampleFrames = gSampleBufferBytes / 4;
  PlaceOutputAndRings(layout);
  BuildFreeVoiceList();
  return 1;
}

// The old block is freed before the new one is mapped, so the two never coexist and the Sample
// Buffer's sound is lost.
int16_t ResizeAudioMemory(int32_t bytes) noexcept {
  if (bytes <= 0 || static_cast<uint32_t>(bytes) > gMemoryBudget) return kAudioMemoryError;
  FreeBlock();
  // The sum is made in 64 bits because `bytes` near the 32-bit limit plus the reserve would
  // overflow.
  if (!MapBlock(static_cast<int64_t>(bytes) + kAudioMemoryReserveBytes, bytes)) {
    FreeBlock();
    return kAudioMemoryError;
  }
  gAudioMemoryLocked = bytes;
  gAudioMemoryReserve = kAudioMemoryReserveBytes;
  return 0;
}

bool LayOutAudioMemory() noexcept {
  if (!gAudioMemory) return false;
  const AudioMemorySizes sizes = ComputeAudioMemorySizes(gOutputBufferMs, gSampleBufferMs, gBusMs);
  if (!sizes.valid) return false;
  const AudioLayout layout = PlanLayout(sizes);
  // The last refusal; nothing has been written up to here, so the former layout stays valid.
  if (layout.end > static_cast<int64_t>(gAudioBlock.bytes)) return false;

  // Must be read before the size is overwritten. It is 0 after ResizeAudioMemory, so the whole new
  // buffer is then silenced.
  const int32_t oldFrames = gSampleBufferBytes / 4;
  gSampleBuffer = reinterpret_cast<int16_t*>(gAudioMemory + kLeadInBytes);
  gSampleBufferBytes = static_cast<int32_t>(layout.sampleBytes);
  gSampleFrames = gSampleBufferBytes / 4;
  // Kept frames need no move, as the buffer always starts at the lead-in. Growing from 1,000 to
  // 1,500 frames clears 500 frames from sample 2,000 on, ground that other buffers may have used.
  if (gSampleFrames > oldFrames) {
    std::memset(gSampleBuffer + 2 * static_cast<int64_t>(oldFrames), 0,
                static_cast<size_t>(gSampleFrames - oldFrames) * kSampleFrameBytes);
  }
  PlaceOutputAndRings(layout);
  // The undo region and the clipboard were taken from the buffer as it was: nothing of them is
  // read back into the new one.
  gSampleUndo = SampleUndoRecord{};
  gSampleClipboardFrames = 0;
  // Called last, so the hook sees the finished layout.
  if (gStatusGeometry) gStatusGeometry();
  return true;
}

// False between ResizeAudioMemory and the next successful layout, although a block exists then.
bool AudioMemoryLaidOut() noexcept {
  return gAudioMemory && gSampleBuffer && gOutputBuffer && gBusLength > 0;
}

void ReleaseAudioMemory() noexcept { FreeBlock(); }

void SetAudioMemoryAlert(AudioMemoryAlert alert) noexcept { gAlert = alert ? alert : AlertStub; }

void SetStatusGeometryHook(StatusGeometryHook hook) noexcept { gStatusGeometry = hook; }
