// The copy jobs of Copy zones: a note-on posts a job into a ring, and the periodic task copies
// a stretch of recent output (the Output Buffer or output bus A) into the zone's region of the
// Sample Buffer and normalises it.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"
#include "platform/realtime/RequestRing.h"

constexpr int32_t kCopyFromOutputBuffer = 0;
constexpr int32_t kCopyFromBusA = 1;

// One job. Positions are frame offsets into their buffers, resolved when the job is carried
// out, so that a job outlives a resize of the audio memory.
struct CopyRequest {
  int32_t SourceKind;    // kCopyFromOutputBuffer (16-bit frames) or kCopyFromBusA (float frames)
  int32_t BusWrap;       // bus A: frames after which the source starts again from its first
  int32_t OutputWrap;    // Output Buffer: the same
  int32_t Frames;        // frames to write
  int32_t BusSource;     // bus A: first source frame in the ring
  int32_t OutputSource;  // Output Buffer: first source frame
  int32_t Destination;   // first frame written in the Sample Buffer
};

// Written by the audio thread (note-on), read one job per tick by the periodic task. A full
// ring drops the new job and counts it.
extern RequestRing<CopyRequest> gCopyRequests;

// Audio thread (note-on of a Copy zone): posts the copy job of `zone`.
void PostCopyRequest(ZoneRecord* zone) noexcept;

// Main thread (periodic task): carries out the oldest job, if any, and returns whether one was
// taken. The source stretch is held inside its buffer and the region inside the Sample
// Buffer as they are now; a job with nothing left to copy is dropped. The copied block is
// normalised to a peak of 32000, gSampleBufferEnd moves past it, and the views and the
// Sample Buffer's saved state are told.
bool ServiceCopyRequest() noexcept;
