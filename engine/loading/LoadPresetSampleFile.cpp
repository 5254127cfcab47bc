// LoadPresetSampleFile: the played Preset's linked file applied to the whole Sample Buffer.
#include <algorithm>
#include <array>
#include <span>

#include "data/hooks/StatusLine.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "data/samples/LocateMissingSampleFile.h"
#include "data/samples/SampleConversion.h"
#include "data/samples/SampleBufferSize.h"
#include "engine/loading/SampleBufferWrites.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/loading/ZoneSampleFile.h"
#include "engine/memory/AudioMemory.h"
#include "platform/files/FileErrors.h"

namespace {

// Applies the played Preset's linked file to the Sample Buffer from frame 0. Replace reads the
// file straight in, clear needs no file, and the two merging modes go through CopyBlocks, which
// decides block by block whether the file or the existing sound stays. Once the buffer and mode
// checks are passed, each outcome posts a status message.
constexpr int32_t kBlockFrames = 1024;

enum : int32_t { kReplace = 1, kCopySound = 2, kFillSilence = 3, kClear = 4 };

bool AnySound(std::span<const int16_t> samples) {
  return std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
}

// Whether the Sample Buffer's left channel is silent over `frames` frames from `frame`.
bool LeftSilent(int32_t frame, int32_t frames) {
  // Samples are interleaved, so index 2 * i is the left one of frame i.
  const int16_t* s = gSampleBuffer + 2 * int64_t{frame};
  for (int32_t i = 0; i < frames; ++i) {
    if (s[2 * i] != 0) return false;
  }
  return true;
}

// Modes 2 and 3: the file block by block, each block copied where the mode allows it.
int CopyBlocks(int fd, int32_t channels, int32_t mode, int32_t frames, int32_t& covered) {
  std::array<int16_t, 2 * kBlockFrames> block;
  covered = 0;
  while (covered < frames) {
    // The last block may be short: 5000 frames are read as four blocks of 1024 and one of 904.
    const int32_t want = std::min(kBlockFrames, frames - covered);
    size_t got = 0;
    const int err =
        ReadFramesAsStereo(fd, channels, std::span(block).first(2 * static_cast<size_t>(want)), got);
    const auto n = static_cast<int32_t>(got);
    const std::span<const int16_t> read = std::span(block).first(2 * got);
    // The choice covers the whole block: in mode 2 one nonzero sample in the file's block copies
    // all of it, silence included.
    const bool copy = mode == kCopySound ? AnySound(read) : LeftSilent(covered, n);
    if (copy) std::copy(read.begin(), read.end(), gSampleBuffer + 2 * int64_t{covered});
    covered += n;
    // Checked after the copy, so frames delivered together with an end of file are kept and
    // counted.
    if (err != kNoErr) return err;
  }
  return kNoErr;
}

PresetRecord* PlayedPreset() {
  const int32_t slot = gEditedPresetNumber;
  // A slot outside the table gives null, which the caller reports like a Preset without a file.
  return slot >= 0 && slot < kMaxPresets ? gPresets[slot] : nullptr;
}

}  // namespace

void LoadPresetSampleFile(int32_t, int32_t mode) {
  if (!gSampleBuffer) return;
  if (mode == kClear) {
    PostStatusMessage(kStatusBufferCleared, kNoErr, {});
    ClearSampleFrames(0, gSampleFrames);
    MarkSampleBufferChanged(false);
    return;
  }
  if (mode < kReplace || mode > kFillSilence) return;
  PresetRecord* preset = PlayedPreset();
  SampleFileRecord* entry = preset ? preset->sampleFile : nullptr;
  if (!entry) {
    PostStatusMessage(kStatusBufferFilled, 1, "?");
    return;
  }
  OpenedSampleFile opened;
  const int open = OpenZoneSampleFile(entry, opened);
  if (open == kSampleFileMissing) {
    PostStatusMessage(kStatusBufferFilled, 1, SampleFileLocation(*entry).name);
    return;
  }
  if (open != kNoErr) {
    PostStatusMessage(kStatusBufferFilled, open, SampleFileLocation(*entry).name);
    return;
  }
  // A file longer than the Sample Buffer is cut to it.
  const int32_t frames = std::min(opened.frames, gSampleFrames);
  int32_t covered = 0;
  int err = mode == kReplace
                ? ReadIntoSampleBuffer(opened.fd, opened.channels, 0, frames, covered)
                : CopyBlocks(opened.fd, opened.channels, mode, frames, covered);
  // A file that ends early is accepted as loaded, with the end mark set to the frames covered.
  // After another error the old end mark stays.
  if (err == kEofErr) err = kNoErr;
  if (err == kNoErr) gSampleBufferEnd = covered;
  CloseZoneSampleFile(opened);
  MarkSampleBufferChanged(false);
  PostStatusMessage(kStatusBufferFilled, err, opened.name);
}
