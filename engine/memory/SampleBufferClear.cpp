// The clearing of the Sample Buffer.
#include "engine/memory/SampleBufferClear.h"

#include "data/hooks/StatusLine.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/setup/SetupChanged.h"
#include "engine/memory/SampleBufferMoves.h"

// Silencing the frames comes first, and the state describing them is reset after it. The request
// path wraps the plain clear and resets two editor details more.
std::atomic<int32_t> gClearBufferRequest{0};

void ZeroSampleBuffer() noexcept { ZeroSampleFrames(0, gSampleFrames); }

void ClearSampleBuffer() noexcept {
  ZeroSampleBuffer();
  gSampleSelection.exists = 0;
  gSampleSelection.startFrame = 0;
  gSampleSelection.lengthFrames = 0;
  gSampleBufferEnd = 0;
  gSampleEditorState.playLineShown = 0;
  gSetupChanged = 1;
  gRedrawBufferOverview.store(1, std::memory_order_release);
  gRedrawSampleEditor.store(1, std::memory_order_release);
}

void ClearSampleBufferOnRequest() noexcept {
  // The request is taken before the work, so one raised while the buffer is being cleared stays
  // set for another pass.
  gClearBufferRequest.store(0, std::memory_order_release);
  ClearSampleBuffer();
  gSampleSelection = SampleSelection{};
  gSampleCursorState = 0;
  PostStatusMessage(kStatusBufferCleared, 0, {});
}
