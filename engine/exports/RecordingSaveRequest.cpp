// The single save request of finished recordings.
#include "engine/exports/RecordingSaveRequest.h"

// Keeps a single save request passed from the audio thread to the periodic task; a recording that
// finishes while one is pending is dropped and uses up no number.
RecordingSaveRequest gRecordingSaveRequest{};
int32_t& gRecordingCounter = gRecordingSaveRequest.number;

void RequestRecordingSave(int32_t startFrame, int32_t frameCount) noexcept {
  if (gRecordingSaveRequest.pending.load(std::memory_order_acquire) != 0) return;
  gRecordingSaveRequest.startFrame = startFrame;
  gRecordingSaveRequest.frameCount = frameCount;
  const int32_t number = gRecordingSaveRequest.number + 1;
  gRecordingSaveRequest.number = number > 999 ? 1 : number;
  gRecordingSaveRequest.pending.store(1, std::memory_order_release);
}
