// The request by which the render cycle asks the periodic task to save a finished recording.
#pragma once

#include <atomic>
#include <cstdint>

// The render cycle fills it only while `pending` is 0 and sets `pending` last (release); the
// periodic task reads it once it sees `pending` 1 (acquire) and then sets `pending` to 0.
struct RecordingSaveRequest {
  std::atomic<int32_t> pending;
  int32_t number;      // the recording's number, 1..999; also gRecordingCounter
  int32_t startFrame;  // first Sample Buffer frame of the recording
  int32_t frameCount;
};

extern RecordingSaveRequest gRecordingSaveRequest;
// The number of the last recording asked to be saved (the request's number field).
extern int32_t& gRecordingCounter;

// Audio thread: fills the request for a recording of `frameCount` frames from `startFrame`
// when none is pending, numbering it one on from the last (1 again after 999).
void RequestRecordingSave(int32_t startFrame, int32_t frameCount) noexcept;
