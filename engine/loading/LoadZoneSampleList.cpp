// LoadZoneSampleList: a DynL zone's list of files, merged or read into its region in one go,
// or in "Listen" mode read step by step ahead of the one-shot player while the key is held.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "data/hooks/DataUiHooks.h"
#include "data/hooks/StatusLine.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/SampleConversion.h"
#include "engine/EngineControl.h"
#include "engine/loading/SampleBufferWrites.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/loading/ZoneSampleFile.h"
#include "engine/memory/AudioMemory.h"
#include "engine/players/OneShot.h"
#include "engine/voices/ZoneRequests.h"
#include "platform/files/FileErrors.h"

namespace {

constexpr int32_t kMergeBlockFrames = 1024;
constexpr int32_t kFirstReadFrames = 8192;
constexpr int32_t kChunkFrames = 2048;

// The load in progress; main thread only. "Listen" keeps it across calls.
struct ListLoad {
  bool pending = false;
  ZoneRecord* zone = nullptr;
  int32_t slot = 0;   // the next slot to open
  int64_t frame = 0;  // where the next file goes
  int err = kNoErr;   // the last error
  bool oneShotStarted = false;
  bool endList = false;
  OpenedSampleFile file;  // the file being read in "Listen" mode
  int32_t fileFrame = 0;
  int32_t fileFrames = 0;  // its frames that fit before the end of the buffer
  int32_t fileDone = 0;    // of them, read
};
ListLoad gListLoad;

bool KeyHeld() { return gZoneRequest.active.load(std::memory_order_acquire) != 0; }

// The first slot: with dynOffset, chosen by velocity among the slots in use; kept within 0..7.
int32_t FirstSlot(const ZoneRecord& zone, int32_t velocity) {
  if (zone.dynOffset == 0) return 0;
  const int32_t used = std::clamp(zone.dynSlotsUsed, 0, kDynSlotCount);
  return std::clamp(velocity * used / 128, 0, kDynSlotCount - 1);
}

void NoteError(int err) {
  if (err != kNoErr && err != kEofErr) gListLoad.err = err;
}

// Mixes the file into the buffer from `frame`: both channels of a buffer frame take
// trunc(old + (left + right) × level × 0.5), limited to ±32,767 (a mono sample counts twice).
int MergeFile(const OpenedSampleFile& file, int32_t frame, int32_t frames, double level,
              int32_t& merged) {
  std::array<int16_t, 2 * kMergeBlockFrames> block;
  merged = 0;
  while (merged < frames) {
    const int32_t want = std::min(kMergeBlockFrames, frames - merged);
    size_t got = 0;
    const int err = ReadFramesAsStereo(file.fd, file.channels,
                                       std::span(block).first(2 * static_cast<size_t>(want)), got);
    int16_t* out = gSampleBuffer + 2 * (int64_t{frame} + merged);
    for (size_t i = 0; i < got; ++i) {
      const double x =
          (static_cast<double>(block[2 * i]) + static_cast<double>(block[2 * i + 1])) * level * 0.5;
      for (int c = 0; c < 2; ++c) {
        const double sum = std::trunc(static_cast<double>(out[2 * i + c]) + x);
        out[2 * i + c] = static_cast<int16_t>(std::clamp(sum, -32767.0, 32767.0));
      }
    }
    merged += static_cast<int32_t>(got);
    if (err != kNoErr) return err;
  }
  return kNoErr;
}

// The frames of a file that fit from `frame`; 0 when the frame lies outside the buffer.
int32_t FramesThatFit(const OpenedSampleFile& file, int64_t frame) {
  if (frame < 0 || frame >= gSampleFrames) return 0;
  return static_cast<int32_t>(std::min<int64_t>(std::max(file.frames, 0), gSampleFrames - frame));
}

void Finish() {
  CloseZoneSampleFile(gListLoad.file);
  gListLoad.pending = false;
  gZoneRequest.active.store(0, std::memory_order_release);
  PostStatusMessage(kStatusCollectionLoaded, gListLoad.err, {});
}

// Opens the next slot's file; false when the list has ended.
bool OpenNextFile(const ZoneRecord& zone, bool listen) {
  while (!gListLoad.endList && gListLoad.slot < kDynSlotCount) {
    const DynLoadSlot& slot = zone.dynSlots[gListLoad.slot++];
    if (!slot.filePresent) return false;
    const int open = OpenZoneSampleFile(slot.file, gListLoad.file);
    if (open == kNoErr) return true;
    NoteError(open == kSampleFileMissing ? kFileNotFoundErr : open);
    if (!listen && zone.dynOffset != 0 && zone.dynOnlyOne != 0) return false;
  }
  return false;
}

void MergeList(const ZoneRecord& zone) {
  const double level = zone.dynLevel / 100.0;
  while (OpenNextFile(zone, false)) {
    OpenedSampleFile& file = gListLoad.file;
    const int32_t frames = FramesThatFit(file, gListLoad.frame);
    const auto frame = static_cast<int32_t>(gListLoad.frame);
    int32_t done = 0;
    if (frames > 0) {
      NoteError(zone.dynMerge != 0 ? MergeFile(file, frame, frames, level, done)
                                   : ReadIntoSampleBuffer(file.fd, file.channels, frame, frames, done));
    }
    gListLoad.frame += done;
    CloseZoneSampleFile(file);
    MarkSampleBufferChanged(true);
    if (zone.dynOffset != 0 && zone.dynOnlyOne != 0) break;
  }
  Finish();
}

// Reads up to `frames` more frames of the "Listen" file into place and counts them as loaded.
void ReadListenFrames(int32_t frames) {
  ListLoad& l = gListLoad;
  int32_t read = 0;
  const int err = ReadIntoSampleBuffer(l.file.fd, l.file.channels, l.fileFrame + l.fileDone,
                                       std::min(frames, l.fileFrames - l.fileDone), read);
  NoteError(err);
  l.fileDone = err == kNoErr ? l.fileDone + read : l.fileFrames;
  gOneShot.loadedBytes.fetch_add(read * 4, std::memory_order_acq_rel);
}

// Ends the "Listen" file: closed, the buffer marked; a released key ends the list.
void EndListenFile(const ZoneRecord& zone) {
  ListLoad& l = gListLoad;
  CloseZoneSampleFile(l.file);
  MarkSampleBufferChanged(true);
  l.frame = int64_t{l.fileFrame} + l.fileFrames;
  if ((zone.dynOffset != 0 && zone.dynOnlyOne != 0) || !KeyHeld()) l.endList = true;
}

// One step of "Listen" mode: a file opened and its first 8,192 frames read, one chunk of
// 2,048 frames, the rest after the last whole chunk, or the end of the list.
void ListenStep(const ZoneRecord& zone) {
  ListLoad& l = gListLoad;
  if (l.file.fd < 0) {
    if (!OpenNextFile(zone, true)) return Finish();
    l.fileFrames = FramesThatFit(l.file, l.frame);
    if (l.fileFrames == 0) {
      l.endList = true;
      return Finish();
    }
    l.fileFrame = static_cast<int32_t>(l.frame);
    l.fileDone = 0;
    ReadListenFrames(kFirstReadFrames);
    if (!l.oneShotStarted) {
      StartOneShot(l.fileFrame, zone.dynListen, zone.dynOnlyOne);
      l.oneShotStarted = true;
    }
    return;
  }
  const bool held = KeyHeld();
  if (held && l.fileFrames - l.fileDone >= kChunkFrames) {
    // A one-shot that stopped, or an engine that does not run, consumes nothing: read on.
    const bool ready = gOneShot.consumed.load(std::memory_order_acquire) != 0 ||
                       gOneShot.playing.load(std::memory_order_acquire) == 0 ||
                       gAudioRunning.load(std::memory_order_acquire) == 0;
    if (!ready) {
      gStatusLevel = 3;
      DrawStatusLine();
      return;
    }
    gOneShot.consumed.store(0, std::memory_order_release);
    ReadListenFrames(kChunkFrames);
    return;
  }
  if (held && l.fileDone < l.fileFrames) ReadListenFrames(l.fileFrames - l.fileDone);
  EndListenFile(zone);
}

}  // namespace

bool ZoneSampleListPending() { return gListLoad.pending; }

const ZoneRecord* ZoneSampleListZone() {
  return gListLoad.pending ? gListLoad.zone : gZoneRequest.zone;
}

void AbandonZoneSampleList() {
  CloseZoneSampleFile(gListLoad.file);
  gListLoad = ListLoad{};
}

void LoadZoneSampleList() {
  if (!gListLoad.pending) {
    ZoneRecord* zone = gZoneRequest.zone;
    if (!KeyHeld()) return;
    if (!zone || !gSampleBuffer) {
      gZoneRequest.active.store(0, std::memory_order_release);
      return;
    }
    gOneShot.more.store(0, std::memory_order_release);
    gListLoad = ListLoad{};
    gListLoad.pending = true;
    gListLoad.zone = zone;
    gListLoad.slot = FirstSlot(*zone, gZoneRequest.velocity);
    gListLoad.frame = zone->play.start;
    if (zone->dynMode == 0) return MergeList(*zone);
    gOneShot.loadedBytes.store(0, std::memory_order_release);
  }
  ListenStep(*gListLoad.zone);
}
