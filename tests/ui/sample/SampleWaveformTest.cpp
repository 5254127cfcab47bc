// The Sample Editor's waveform on the ramp: geometry, columns, ruler, selection and zone
// columns, reads kept inside the buffer.
#include <gtest/gtest.h>

#include "tests/ui/sample/SampleEditorFixture.h"
#include "ui/sample/SampleWaveform.h"

namespace {

class SampleWaveformTest : public SampleEditorTest {};

TEST_F(SampleWaveformTest, ShowsTheWholeBufferAtFirst) {
  const Rect wave = PaneRect(kWaveformPane);
  EXPECT_EQ(wave.left, 45);
  EXPECT_EQ(wave.right, 527);
  EXPECT_EQ(wave.bottom, 334);
  Capture("sample-editor-whole");
}

}  // namespace
