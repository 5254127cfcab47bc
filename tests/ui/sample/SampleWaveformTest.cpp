// The Sample Editor's waveform, overview and readouts on the ramp of one second (44,100
// frames) at the window's least size: waveform 45..527 x 34..334 (481 columns, a quarter of
// 75 pixels, 436 per pixel), strip 45..527 x 335..375. Expected columns are worked out by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "app/menus/OptionsToggles.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ColourTables.h"
#include "platform/ui/drawing/Ports.h"
#include "tests/ui/sample/SampleEditorFixture.h"
#include "ui/sample/SampleOverview.h"
#include "ui/sample/SampleReadouts.h"
#include "ui/sample/SampleView.h"
#include "ui/sample/SampleWaveform.h"

namespace {

// Checks what the drawing routines leave behind, both in the editor's state and on the screen.
// Show sets a view and calls the waveform and overview drawing directly; the waveform's results
// (frames per column, peaks, selected columns and colours) are then read through S(), while Pixel
// and CountColour look at the drawn image. Selection, cursor, zone colouring and units must be set
// before Show, since they take effect when it draws. Ruler labels and the splitting of readouts
// are also tested as plain functions.
constexpr int kLeft = 45;
constexpr int kBottom = 334;
// One less than the pane's width of 527 - 45 = 482 pixels. Frames per column come from dividing by
// the 482, so 44,100 frames give 91.
constexpr int kColumns = 481;
constexpr int kStripCentre = 355;

class SampleWaveformTest : public SampleEditorTest {
 protected:
  // gZones may hold the address of this fixture's own zone_, which ends with the test, so the
  // entry is removed here. The comparison leaves a zone list that this fixture did not set up
  // untouched.
  void TearDown() override {
    gSampleZoneColouring = 0;
    gZoneToEdit.store(0);
    if (gZones[0] == &zone_) {
      gZones[0] = nullptr;
      gZoneCount = 0;
    }
    SampleEditorTest::TearDown();
  }
  // The view and its marker are set before drawing, because both drawing calls read them. The
  // drawing is done on return, so the checks need no event loop.
  static void Show(int32_t start, int32_t length) {
    SetSampleViewStart(start);
    gSampleViewLength = length;
    UpdateOverviewMarker();
    DrawSampleWaveform();
    DrawSampleOverview();
  }
  static const SampleEditorState& S() { return gSampleEditorState; }
  // A member and not a local, so that it outlives the test body while gZones[0] points to it.
  ZoneRecord zone_{};
};

TEST_F(SampleWaveformTest, TheWholeBufferAtNinetyOneFramesAColumn) {
  Show(0, 44100);
  const SampleEditorState& s = S();
  EXPECT_EQ(s.waveformRect.left, kLeft);
  EXPECT_EQ(s.waveformRect.right, 527);
  EXPECT_EQ(s.waveformRect.bottom, kBottom);
  EXPECT_EQ(s.framesPerColumn, 91);
  struct Column {
    int i;
    int16_t left, right;
  };
  // Column i reads frames 91 i + 0, 10, .. 90; on the ramp the last is the largest, but for
  // the column over the wrap at 32,768 (column 360: 32,760 .. 32,850) the first.
  const Column columns[] = {{0, 0, 0}, {1, 0, 0}, {100, 21, -21}, {359, 75, -75}, {360, 75, -75}, {361, 0, 0}, {480, 25, -25}};
  for (const Column& c : columns) {
    SCOPED_TRACE(c.i);
    EXPECT_EQ(s.columnPeaks[c.i][0], c.left);
    EXPECT_EQ(s.columnPeaks[c.i][1], c.right);
  }
  Capture("sample-editor-waveform");
}

TEST_F(SampleWaveformTest, AmongEqualMagnitudesTheEarliestFrameCounts) {
  // Frames are interleaved pairs of 16-bit samples: index 2 x frame is the left channel, and one
  // more is the right.
  std::memset(gSampleBuffer, 0, sizeof(int16_t) * 2 * gSampleFrames);
  // Column 5 reads frames 455, 465, ...: -4360 comes first, 4360 after it; +/- 8720 in column 6.
  gSampleBuffer[2 * 455] = -4360;
  gSampleBuffer[2 * 465] = 4360;
  gSampleBuffer[2 * 546 + 1] = 8720;
  gSampleBuffer[2 * 556 + 1] = -8720;
  gSampleBuffer[2 * 547] = 32000;  // not a tenth frame of its column: never read
  Show(0, 44100);
  // -4,360 / 436 = -10: the sign of the earlier frame is kept, where a later equal magnitude would
  // have made it 10.
  EXPECT_EQ(S().columnPeaks[5][0], -10);
  EXPECT_EQ(S().columnPeaks[6][1], 20);
  // Had frame 547 been read, its 32,000 would give 73 here.
  EXPECT_EQ(S().columnPeaks[6][0], 0);
}

TEST_F(SampleWaveformTest, AShortViewShowsOneFramePerColumnFromItsStart) {
  Show(1000, 200);
  const SampleEditorState& s = S();
  // 200 / 482 is 0 in whole numbers, which is raised to 1. Columns from 200 on therefore show
  // frames after the view's end, as column 300 does with frame 1,300.
  EXPECT_EQ(s.framesPerColumn, 1);
  EXPECT_EQ(s.columnPeaks[0][0], 1000 / 436);
  EXPECT_EQ(s.columnPeaks[300][0], 1300 / 436);
  EXPECT_EQ(s.columnPeaks[300][1], -(1300 / 436));
}

TEST_F(SampleWaveformTest, NoFrameAtOrPastTheBufferEndIsReadOrDrawn) {
  struct Case {
    const char* what;
    int32_t start, length;
    int firstOutside;  // the first column whose frames lie past the end
  };
  // Views shorter than the width show one frame a column, the frames after them too: of
  // 44,000 + 100 frames, 100 columns lie inside; of the last 300 frames, 300.
  const Case cases[] = {{"a view ending before the end", 44000, 50, 100}, {"a view ending at the end", 43800, 300, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled with a non-zero pattern, so that the zeros expected past the end must have been
    // written by this draw.
    std::memset(gSampleEditorState.columnPeaks, 0x55, sizeof gSampleEditorState.columnPeaks);
    Show(c.start, c.length);
    for (int i = c.firstOutside; i < kColumns; ++i) ASSERT_EQ(S().columnPeaks[i][0], 0) << i;
    // Columns past the end show only the background between the centre lines' rows.
    EXPECT_EQ(Pixel(kLeft + c.firstOutside + 5, 80), Rgb8(kSampleWaveColour));
    // The last column inside shows frame 44,099 in both cases, a ramp value of 11,331, so its peak
    // is not 0.
    EXPECT_NE(S().columnPeaks[c.firstOutside - 1][0], 0);
  }
}

TEST_F(SampleWaveformTest, RulerLabelsAreSevenCharactersInEitherUnit) {
  struct Case {
    int64_t frame;
    int32_t framesPerColumn;
    bool kSamples;
    const char* label;
  };
  // Seconds have three decimals until the whole part needs the room, as in 1000.00. K samples are
  // units of 1,024 frames: 2,560 is 2.5 of them, and the fraction is shown at 1 frame per column
  // but not at 2.
  const Case cases[] = {
      {0, 91, false, "0.000  "},       {44100000, 91, false, "1000.00"}, {66150, 1, false, "1.500  "},
      {2048, 91, true, "2     "},      {2560, 2, true, "2     "},       {2560, 1, true, "2.500  "},
      {10485760, 91, true, "10240  "},
  };
  for (const Case& c : cases) {
    // Seven characters and the terminating zero.
    char label[8];
    RulerLabel(c.frame, c.framesPerColumn, c.kSamples, label);
    EXPECT_STREQ(label, c.label) << c.frame;
  }
}

TEST_F(SampleWaveformTest, ALabelReachingTheRightEdgeIsLeftOutButItsTickDrawn) {
  // With a silent buffer the waveform does not cover the ruler, so the pixels near the bottom edge
  // belong to ticks and labels.
  std::memset(gSampleBuffer, 0, sizeof(int16_t) * 2 * gSampleFrames);
  Show(0, 44100);
  const QRgb black = Rgb8(kSampleBlack);
  const QRgb background = Rgb8(kSampleWaveColour);
  for (int column : {50, 100, 450}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(Pixel(kLeft + column, kBottom - 2), black);
    EXPECT_EQ(Pixel(kLeft + column, kBottom - 11), black);
    EXPECT_NE(Pixel(kLeft + column, kBottom - 13), black);
  }
  // Column 400's label is drawn, column 450's ("0.851") would reach the edge.
  const Rect drawn = MakeRect(kLeft + 404, kBottom - 12, kLeft + 449, kBottom - 1);
  const Rect left = MakeRect(kLeft + 451, kBottom - 12, 526, kBottom - 1);
  EXPECT_LT(CountColour(drawn, background), (drawn.right - drawn.left) * (drawn.bottom - drawn.top) - 10);
  EXPECT_EQ(CountColour(left, background), (left.right - left.left) * (left.bottom - left.top));
}

TEST_F(SampleWaveformTest, SelectionRectangleAndSelectedColumns) {
  struct Case {
    const char* what;
    int32_t viewStart, viewLength, selStart, selLength;
    int16_t left, right;      // the selection rectangle
    int firstSelected, lastSelected;  // -1: none
  };
  // The whole view: 91 frames a column. From 9,100 over 35,000 frames: 72 a column from 9,072.
  const Case cases[] = {
      {"inside", 0, 44100, 910, 9100, kLeft + 10, kLeft + 110, 10, 110},
      {"starting left of the view", 9100, 35000, 0, 9500, kLeft, kLeft + 5, 0, 5},
      {"wholly left of the view", 9100, 35000, 0, 900, 0, 0, -1, -1},
      {"wholly right of the view", 0, 4810, 5000, 100, 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gSampleSelection.exists = 1;
    gSampleSelection.startFrame = c.selStart;
    gSampleSelection.lengthFrames = c.selLength;
    Show(c.viewStart, c.viewLength);
    EXPECT_EQ(S().selection.rect.left, c.left);
    EXPECT_EQ(S().selection.rect.right, c.right);
    for (int i = 0; i < kColumns; ++i) {
      const bool selected = c.firstSelected >= 0 && i >= c.firstSelected && i <= c.lastSelected;
      // Every column is compared, so flags left by the previous case would be found too.
      ASSERT_EQ(S().columnSelected[i], selected ? 1 : 0) << i;
    }
  }
  // Drawn in yellow.
  gSampleSelection = SampleSelection{1, {}, 910, 9100};
  Show(0, 44100);
  // Columns 20 to 100 lie within the selected 10 to 110, and columns 120 to 300 lie outside it.
  EXPECT_GT(CountColour(MakeRect(kLeft + 20, 34, kLeft + 100, kBottom), Rgb8(kSampleYellow)), 1000);
  EXPECT_EQ(CountColour(MakeRect(kLeft + 120, 34, kLeft + 300, kBottom), Rgb8(kSampleYellow)), 0);
}

TEST_F(SampleWaveformTest, TheEditedZonesColumnsTakeItsColourOnlyWithZoneColouring) {
  zone_.index = 6;
  zone_.play.start = 9100;  // column 100
  zone_.play.end = 18200;   // column 200
  gZones[0] = &zone_;
  gZoneCount = 1;
  gZoneToEdit.store(0);
  // The colour is taken one place after the zone's index: index 6 uses entry 7.
  const RGBColor colour = gZoneColours[7];
  // On comes first, so that drawing with colouring off has to clear the colours left in the
  // columns.
  for (int on : {1, 0}) {
    SCOPED_TRACE(on);
    gSampleZoneColouring = on;
    Show(0, 44100);
    // Columns on either side of both edges: 100 and 200 belong to the zone, 99 and 201 do not.
    for (int i : {99, 100, 150, 200, 201}) {
      const bool inside = on != 0 && i >= 100 && i <= 200;
      const RGBColor shown = S().columnColour[i];
      EXPECT_EQ(shown.red, inside ? colour.red : 0) << i;
      EXPECT_EQ(shown.green, inside ? colour.green : 0) << i;
      EXPECT_EQ(shown.blue, inside ? colour.blue : 0) << i;
    }
  }
}

TEST_F(SampleWaveformTest, TheOverviewMarksTheViewInRedAtLeastEightColumnsWide) {
  struct Case {
    const char* what;
    int32_t start, length;
    int firstRed, endRed;
  };
  // Strip width 482: offset = 482 x 4,410 / 44,100 = 48; 8,820 frames are 96 columns.
  const Case cases[] = {{"a view", 4410, 8820, 48, 144}, {"a very short view", 4410, 10, 48, 56}, {"the whole buffer", 0, 44100, 0, 481}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.start, c.length);
    EXPECT_EQ(S().markerOffset, c.firstRed);
    for (int j = 0; j < kColumns; ++j) {
      const bool red = j >= c.firstRed && j < c.endRed;
      ASSERT_EQ(Pixel(kLeft + j, kStripCentre), red ? Rgb8(kSampleRed) : Rgb8(kSampleBlack)) << j;
    }
  }
  // Column 100 of the whole buffer's strip shows frame 9,100 (91 a column): 9,100 / (32,768 / 20) = 5 pixels above the centre.
  EXPECT_EQ(Pixel(kLeft + 100, kStripCentre - 5), Rgb8(kSampleRed));
  EXPECT_EQ(Pixel(kLeft + 100, kStripCentre - 6), Rgb8(kSampleWaveColour));
  Capture("sample-editor-overview");
}

TEST_F(SampleWaveformTest, ReadoutsInSecondsAndInKSamples) {
  struct Split {
    int32_t frames;
    bool kSamples;
    int32_t whole, remainder;
  };
  // The remainder is in milliseconds for seconds and in frames for k samples: 45,000 leaves 900
  // frames, or 20 ms, and 4,410 leaves 4,410 - 4 x 1,024 = 314 frames.
  const Split splits[] = {{44100, false, 1, 0}, {66150, false, 1, 500}, {45000, false, 1, 20},
                          {2047, true, 1, 1023}, {4410, true, 4, 314}, {0, false, 0, 0}};
  for (const Split& c : splits) {
    const ReadoutParts parts = SplitReadout(c.frames, c.kSamples);
    EXPECT_EQ(parts.whole, c.whole) << c.frames;
    EXPECT_EQ(parts.remainder, c.remainder) << c.frames;
  }
  const auto value = [](int16_t pane) { return PaneOf(kSampleEditorWindow, pane)->value; };
  // The view 4,410 + 8,820 (18 frames a column, and 4,410 is a multiple of 18); the
  // selection 66,150 cannot be: 22,050 + 11,025.
  gSampleSelection = SampleSelection{1, {}, 22050, 11025};
  gSampleCursor = 66150 / 2;
  Show(4410, 8820);
  DrawSampleCursorReadout();
  // Panes 22 to 27 hold the view's start, length and end, first the three whole parts and then the
  // three remainders; 28 to 33 do the same for the selection, and the last two hold the cursor.
  const int32_t seconds[] = {0, 0, 0, 100, 200, 300, 0, 0, 0, 500, 250, 750, 0, 750};
  for (int16_t pane = 22; pane <= 35; ++pane) EXPECT_EQ(value(pane), seconds[pane - 22]) << pane;
  gPreferences.showLengthInKSamples = 1;
  // Values already in the panes stay in the old unit until they are drawn again, so both drawing
  // calls are repeated.
  Show(4410, 8820);
  DrawSampleCursorReadout();
  // The ends are split from the summed frames and not from the parts: 22,050 + 11,025 = 33,075
  // gives 32 and 307, although the whole parts 21 and 10 add up to 31.
  const int32_t kSamples[] = {4, 8, 12, 314, 628, 942, 21, 10, 32, 546, 785, 307, 32, 307};
  for (int16_t pane = 22; pane <= 35; ++pane) EXPECT_EQ(value(pane), kSamples[pane - 22]) << pane;
  EXPECT_EQ(value(kNormaliseLevelPane), 100);
  EXPECT_EQ(value(kSilenceThresholdPane), 3);
  Capture("sample-editor-readouts");
}

TEST_F(SampleWaveformTest, AViewOutsideTheBufferIsBroughtInsideBeforeAnyRead) {
  gSampleSelection = SampleSelection{1, {}, 50000, 900};
  gSampleCursor = -7;
  // Show passes the values on unchecked, so the limits are applied by the code it calls: the start
  // is held to 44,100, which leaves a length of 0.
  Show(60000, 100000);
  EXPECT_EQ(gSampleViewStart, 44100);
  EXPECT_EQ(gSampleViewLength, 0);
  EXPECT_EQ(gSampleSelection.startFrame, 44100);
  EXPECT_EQ(gSampleSelection.lengthFrames, 0);
  EXPECT_EQ(gSampleCursor, 0);
  // A view of 0 frames still counts as 1 frame per column.
  EXPECT_EQ(S().framesPerColumn, 1);
}

}  // namespace
