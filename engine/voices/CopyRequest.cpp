// Posting and carrying out the copy jobs of Copy zones.
#include "engine/voices/CopyRequest.h"

#include <cstdlib>

#include "data/records/ZoneUnits.h"
#include "data/samples/SampleBufferFlags.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Saturate.h"
#include "platform/realtime/EngineLock.h"

// Brings recent output into the Sample Buffer in two halves joined by this ring. The note-on half
// only converts the zone's units to frames and pushes a job; the periodic half takes one job, fits
// it to the buffers as they are now, copies while measuring the peak, and then scales the block by
// that peak. Both passes hold the engine lock piece by piece, so the audio thread can run in
// between and meet a block that is partly copied or not yet scaled.
RequestRing<CopyRequest> gCopyRequests = {};

namespace {

// The limit is symmetric, so a copied sample and its absolute value both fit in 16 bits.
constexpr int32_t kClip = 32760;
constexpr int32_t kNormalPeak = 32000;
// Frames copied or scaled per hold of the engine lock, so that the audio thread, which plays
// and writes these buffers, waits microseconds at most.
constexpr int32_t kFramesPerLock = 4096;

int32_t Clip(int32_t value) noexcept {
  return value > kClip ? kClip : value < -kClip ? -kClip : value;
}

// The job's source as it exists now: first frame, wrap length and the buffer.
struct Source {
  int32_t first;
  int32_t wrap;
  bool fromBus;
};

// False when the source or the region leaves nothing to copy.
bool Resolve(const CopyRequest& job, Source& source, int32_t& frames) noexcept {
  if (!gSampleBuffer) return false;
  source.fromBus = job.SourceKind == kCopyFromBusA;
  if (!source.fromBus && job.SourceKind != kCopyFromOutputBuffer) return false;
  const int32_t length = source.fromBus ? gBusLength : gOutputBufferFrames;
  if (source.fromBus ? !gOutputBuses[0] : !gOutputBuffer) return false;
  source.first = source.fromBus ? job.BusSource : job.OutputSource;
  const int32_t wrap = source.fromBus ? job.BusWrap : job.OutputWrap;
  if (source.first < 0 || source.first >= length || wrap < 1) return false;
  // A stretch reaching past the buffer's end is shortened and repeats sooner: length 1000, first
  // 900 and wrap 300 leave 100 frames.
  source.wrap = wrap < length - source.first ? wrap : length - source.first;
  if (job.Destination < 0 || job.Destination >= gSampleFrames || job.Frames < 1) return false;
  // Comparing with the room left avoids adding two large frame counts, which could overflow.
  frames =
      job.Frames < gSampleFrames - job.Destination ? job.Frames : gSampleFrames - job.Destination;
  return true;
}

int32_t SourceSample(const Source& source, int32_t frame, int32_t channel) noexcept {
  // Samples are interleaved in pairs, and doubling a frame index may pass 32 bits.
  const int64_t at = 2 * (int64_t{source.first} + frame) + channel;
  if (source.fromBus) return Clip(SaturatingTrunc(gOutputBuses[0][at] * 32767.0f));
  return Clip(gOutputBuffer[at]);
}

// Copies the source into `destination` frames, repeating a shorter stretch; the block's peak.
int32_t CopyBlock(const Source& source, int16_t* destination, int32_t frames) noexcept {
  int32_t peak = 0;
  // The source position lives outside the loop over pieces, so a new hold of the lock carries on
  // where the last one stopped.
  int32_t j = 0;
  for (int32_t done = 0; done < frames;) {
    const int32_t end = frames - done < kFramesPerLock ? frames : done + kFramesPerLock;
    LockEngine();
    for (; done < end; ++done) {
      for (int32_t c = 0; c < 2; ++c) {
        const int32_t value = SourceSample(source, j, c);
        destination[2 * done + c] = static_cast<int16_t>(value);
        if (std::abs(value) > peak) peak = std::abs(value);
      }
      if (++j >= source.wrap) j = 0;
    }
    UnlockEngine();
  }
  return peak;
}

void Normalise(int16_t* block, int32_t frames, int32_t peak) noexcept {
  // A silent block stays as it is; there is nothing to raise and the division below needs a peak
  // above zero.
  if (peak == 0) return;
  for (int32_t done = 0; done < frames;) {
    const int32_t end = frames - done < kFramesPerLock ? frames : done + kFramesPerLock;
    LockEngine();
    for (; done < end; ++done) {
      for (int32_t c = 0; c < 2; ++c) {
        int16_t& sample = block[2 * done + c];
        // A sample of 8000 under a peak of 16000 becomes 16000. Clipping still matters, since the
        // audio thread may write a louder sample here between two holds.
        sample =
            static_cast<int16_t>(Clip(static_cast<int32_t>(int64_t{sample} * kNormalPeak / peak)));
      }
    }
    UnlockEngine();
  }
}

}  // namespace

void PostCopyRequest(ZoneRecord* zone) noexcept {
  if (!zone) return;
  const int32_t offset = FramesFromUnits(zone->copyOffsetUnits, zone->copyOffsetRemainder);
  const int32_t copyLength = FramesFromUnits(zone->copyLengthUnits, zone->copyLengthRemainder);
  CopyRequest job{};
  // The zone's numbering runs opposite to the job's: 0 means bus A in the zone but the Output
  // Buffer in a job, so the value cannot be passed on directly.
  if (zone->copySource == 0) {
    job.SourceKind = kCopyFromBusA;
    job.BusSource = offset;
    job.BusWrap = copyLength;
  } else {
    job.SourceKind = kCopyFromOutputBuffer;
    job.OutputSource = offset;
    job.OutputWrap = copyLength;
  }
  job.Destination = FramesFromUnits(zone->startUnits, zone->startRemainder);
  job.Frames = FramesFromUnits(zone->lengthUnits, zone->lengthRemainder);
  PushRequest(gCopyRequests, job);
}

bool ServiceCopyRequest() noexcept {
  CopyRequest job;
  if (!PopRequest(gCopyRequests, job)) return false;
  Source source{};
  int32_t frames = 0;
  // A job that cannot be used still counts as taken.
  if (!Resolve(job, source, frames)) return true;
  int16_t* block = gSampleBuffer + 2 * int64_t{job.Destination};
  // The copy is an argument of the scaling, so it has finished and its peak is known before
  // scaling starts.
  Normalise(block, frames, CopyBlock(source, block, frames));
  const int32_t end = job.Destination + frames;
  if (end > gSampleBufferEnd) gSampleBufferEnd = end;
  gRedrawBufferOverview.store(1, std::memory_order_release);
  gRedrawSampleEditor.store(1, std::memory_order_release);
  gSampleBufferModified.store(1, std::memory_order_release);
  return true;
}
