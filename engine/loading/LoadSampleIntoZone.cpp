// LoadSampleIntoZone: a Load zone's file into its region, or started or taken over as the
// disk stream.
#include <algorithm>
#include <cstring>
#include <span>

#include "data/hooks/StatusLine.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/SampleConversion.h"
#include "engine/loading/SampleBufferWrites.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/loading/ZoneSampleFile.h"
#include "engine/memory/AudioMemory.h"
#include "engine/players/DiskStream.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/realtime/EngineLock.h"

namespace {

// Hands the stream the new file; the player keeps running (a takeover) or is started by the
// caller. Written under the lock because the callback reads these fields.
void TakeStreamFile(OpenedSampleFile& opened, int32_t channel, int32_t loop) {
  DiskStreamState& s = gDiskStream;
  LockEngine();
  s.slot.store(static_cast<int16_t>(std::clamp(channel, 0, kStreamSlots - 1)),
               std::memory_order_release);
  s.ended.store(0, std::memory_order_release);
  s.refillRequested.store(0, std::memory_order_release);
  s.length.store(opened.frames, std::memory_order_release);
  s.queuedPosition.store(0, std::memory_order_release);
  // The buffer read ahead counts as read, so the callback's test of the read position keeps
  // telling whether the other buffer holds new data.
  s.readPosition.store(kStreamBufferFrames, std::memory_order_release);
  s.loop.store(loop != 0 ? 1 : 0, std::memory_order_release);
  UnlockEngine();
  s.fileRef = opened.fd;
  s.dataOffset = opened.dataOffset;
  s.fileName = opened.name;
  opened.fd = -1;
}

// Both stream buffers filled whole, or the stream does not start.
bool FillBothStreamBuffers() {
  for (auto& buffer : gStreamBuffers) {
    size_t got = 0;
    if (ReadSamplesUpTo(gDiskStream.fileRef, buffer, got) != kNoErr) return false;
  }
  return true;
}

void Stream(OpenedSampleFile& opened, int32_t channel, int32_t velocity, const ZoneRecord& zone) {
  DiskStreamState& s = gDiskStream;
  const bool running = s.playing.load(std::memory_order_acquire) != 0;
  if (s.fileRef >= 0) CloseFile(s.fileRef);
  TakeStreamFile(opened, channel, zone.loadOption);
  PostStatusMessage(kStatusPlayingFile, kNoErr, s.fileName);
  // A running stream goes on: the refills continue from this file after the buffer read ahead.
  if (running) return;
  if (!FillBothStreamBuffers()) {
    CloseFile(s.fileRef);
    s.fileRef = -1;
    return;
  }
  s.readPosition.store(2 * kStreamBufferFrames, std::memory_order_release);
  StartStream(0, kStreamBufferFrames, velocity);
}

}  // namespace

void LoadSampleIntoZone(int32_t channel, int32_t velocity, ZoneRecord* zone) {
  if (!zone) return;
  if (zone->loadOption != 0) {
    ClearSampleFrames(zone->play.start, zone->play.end);
    MarkSampleBufferChanged(false);
  }
  OpenedSampleFile opened;
  const int open = OpenZoneSampleFile(zone->loadFile, opened);
  if (open == kSampleFileMissing) {
    PostStatusMessage(kStatusNoSampleFile, kNoErr, {});
    return;
  }
  if (open != kNoErr) {
    PostStatusMessage(kStatusFileLoaded, open,
                      std::string_view(zone->loadFileName,
                                       strnlen(zone->loadFileName, sizeof zone->loadFileName)));
    return;
  }
  if (zone->playStereoFile != 0 && opened.channels == 2) {
    Stream(opened, channel, velocity, *zone);
    return;
  }
  // A region starting outside the buffer, before it included, loads at frame 0.
  const int32_t start = zone->play.start;
  const int32_t frame = start < 0 || start >= gSampleFrames ? 0 : start;
  int32_t read = 0;
  int err = ReadIntoSampleBuffer(opened.fd, opened.channels, frame,
                                 std::max(zone->play.length, 0), read);
  if (err == kEofErr) err = kNoErr;
  CloseZoneSampleFile(opened);
  MarkSampleBufferChanged(true);
  PostStatusMessage(kStatusFileLoaded, err, opened.name);
}
