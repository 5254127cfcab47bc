// Clearing the Sample Buffer on the clear controller's request: the buffer, the load position,
// the Sample Editor's selection and cursor, the change and redraw flags and the status line.
#include "engine/memory/SampleBufferClear.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/hooks/StatusLine.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleSelection.h"
#include "data/setup/SetupChanged.h"
#include "engine/memory/AudioMemory.h"
#include "tests/engine/EngineFixture.h"

namespace {

using SampleBufferClear = EngineFixture;

TEST_F(SampleBufferClear, TheRequestEmptiesTheBufferAndForgetsWhatPointedIntoIt) {
  ASSERT_EQ(AllocateAudioMemory({1000, 2000, 100}), 1);
  for (int64_t i = 0; i < 2 * int64_t{gSampleFrames}; ++i) gSampleBuffer[i] = 1234;
  gSampleBufferEnd = 5000;
  gSampleSelection = SampleSelection{1, {}, 100, 200};
  gSampleCursorState = 2;
  gSetupChanged = 0;
  gRedrawBufferOverview.store(0);
  gRedrawSampleEditor.store(0);
  TakeStatusMessage();
  gClearBufferRequest.store(1);

  ClearSampleBufferOnRequest();

  EXPECT_EQ(gClearBufferRequest.load(), 0);
  for (int64_t i = 0; i < 2 * int64_t{gSampleFrames}; ++i) ASSERT_EQ(gSampleBuffer[i], 0) << i;
  EXPECT_EQ(gSampleBufferEnd, 0);
  EXPECT_EQ(gSampleSelection.exists, 0);
  EXPECT_EQ(gSampleSelection.startFrame, 0);
  EXPECT_EQ(gSampleSelection.lengthFrames, 0);
  EXPECT_EQ(gSampleCursorState, 0);
  EXPECT_EQ(gSetupChanged, 1);
  EXPECT_EQ(gRedrawBufferOverview.load(), 1);
  EXPECT_EQ(gRedrawSampleEditor.load(), 1);
  ASSERT_TRUE(TakeStatusMessage());
  EXPECT_STREQ(gStatusText, "Sample buffer cleared...");
}

}  // namespace
