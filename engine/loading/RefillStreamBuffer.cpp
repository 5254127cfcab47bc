// RefillStreamBuffer: the disk stream's reader, run on every tick of the periodic task.
#include <algorithm>

#include "data/hooks/StatusLine.h"
#include "data/samples/SampleConversion.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/players/DiskStream.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"

// Does at most one job per tick: a due refill returns before the closing branch, so a finished
// stream is closed on a later tick.
void RefillStreamBuffer() {
  DiskStreamState& s = gDiskStream;
  if (s.playing.load(std::memory_order_acquire) != 0 &&
      s.refillRequested.load(std::memory_order_acquire) != 0) {
    const int32_t length = s.length.load(std::memory_order_acquire);
    // A looping stream rewinds once no more than one buffer remains past the queued position; the
    // file and that position go back together, before the read below.
    if (s.queuedPosition.load(std::memory_order_acquire) >= length - kStreamBufferFrames &&
        s.loop.load(std::memory_order_acquire) != 0) {
      SeekTo(s.fileRef, static_cast<uint64_t>(std::max(s.dataOffset, 0)));
      SetStreamQueuedPosition(0);
    }
    // Cleared ahead of the stop check and the read, so a request raised meanwhile survives for the
    // next tick.
    s.refillRequested.store(0, std::memory_order_release);
    const int32_t slot = std::clamp<int32_t>(s.slot.load(std::memory_order_acquire), 0,
                                             kStreamSlots - 1);
    // The exchange takes and clears the stop in one step, so it acts once.
    if (gStreamStopRequests[slot].exchange(0, std::memory_order_acq_rel) != 0) {
      SetStreamQueuedPosition(length);
      return;
    }
    // The callback moves to the other buffer only once the read position says it is filled.
    const int32_t idle = 1 - s.playingBuffer.load(std::memory_order_acquire);
    size_t got = 0;
    if (s.fileRef < 0 || ReadSamplesUpTo(s.fileRef, gStreamBuffers[idle], got) != kNoErr) {
      SetStreamQueuedPosition(length);
    } else {
      // Published after the samples are in place, and by a whole buffer whatever `got` says.
      s.readPosition.fetch_add(kStreamBufferFrames, std::memory_order_acq_rel);
    }
    return;
  }
  if (s.ended.load(std::memory_order_acquire) != 0) {
    if (s.fileRef >= 0) CloseFile(s.fileRef);
    PostStatusMessage(kStatusStoppedPlaying, kNoErr, s.fileName);
    s.ended.store(0, std::memory_order_release);
    s.fileRef = -1;
  }
}
