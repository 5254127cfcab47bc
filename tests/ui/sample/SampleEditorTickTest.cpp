// The Sample Editor's refresh on the offline engine: the meters' rise and fall, the cursor
// shape by the pointer's place, the blink, the play line following a playing voice and the
// columns a recording voice adds, the end of a recording; and the resize.
#include <gtest/gtest.h>

#include "app/drags/DragCursors.h"
#include "app/menus/OptionsToggles.h"
#include "data/samples/SampleBufferFlags.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"
#include "platform/Clock.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Drawing.h"
#include "tests/ui/sample/SampleEditorFixture.h"
#include "ui/sample/SampleEditorTick.h"
#include "ui/sample/SampleOverview.h"
#include "ui/sample/SampleView.h"
#include "ui/sample/SampleWaveform.h"

namespace {

constexpr int kLeft = 45;
constexpr int kTop = 34;

class SampleEditorTickTest : public SampleEditorTest {
 protected:
  void SetUp() override {
    SampleEditorTest::SetUp();
    BuildFreeVoiceList();
    gActiveVoices = nullptr;
    DrawSampleWaveform();
    DrawSampleOverview();
  }
  void TearDown() override {
    gActiveVoices = nullptr;
    BuildFreeVoiceList();
    gSampleMeterLevels[0] = gSampleMeterLevels[1] = 0;
    gSampleCursorState = 0;
    gShowPlayCursor = 1;
    SampleEditorTest::TearDown();
  }
  // A voice at the head of the active list, of a zone type, at a frame.
  static Voice* Sounding(int32_t type, int32_t frame) {
    Voice* v = PopFreeVoice();
    v->ZoneCopy.type = type;
    v->Position = v->WritePosition = frame;
    PushActiveVoice(v);
    return v;
  }
  // The cursor line's column on screen: inverted from one below the top over 297 rows (looked
  // at above both channels and between them, where the ramp's columns show the background).
  static bool LineShownAt(int column) {
    const QImage image = Image();
    const QRgb background = Rgb8(kSampleWaveColour);
    return (image.pixel(kLeft + column, kTop + 2) & 0xFFFFFFu) == (~background & 0xFFFFFFu) &&
           (image.pixel(kLeft + column, kTop + 150) & 0xFFFFFFu) == (~background & 0xFFFFFFu);
  }
};

TEST_F(SampleEditorTickTest, MetersRiseByNineTenthsAndFallByFourHundredths) {
  DrawSampleMeters(100, 50);
  EXPECT_EQ(gSampleMeterLevels[0], 90);
  EXPECT_EQ(gSampleMeterLevels[1], 45);
  DrawSampleMeters(0, 60);
  EXPECT_EQ(gSampleMeterLevels[0], 86);  // 0.96 x 90
  EXPECT_EQ(gSampleMeterLevels[1], 58);  // 0.1 x 45 + 0.9 x 60
  // The left meter 529..539 x 34..334: a bar of 298 x 86 / 127 = 201 rows above row 333.
  const Rect meter = PaneRect(kLeftMeterPane);
  EXPECT_EQ(meter.left, 529);
  EXPECT_EQ(Pixel(534, 333 - 200), Rgb8(kSampleMeterColour));
  EXPECT_NE(Pixel(534, 333 - 202), Rgb8(kSampleMeterColour));
  EXPECT_EQ(Pixel(meter.left, 100), Rgb8(kSampleBlack)) << "framed after a fall";
  // The inputs: the level table at peak / 512, index 127 at most.
  EXPECT_EQ(SampleMeterInput(0), 0);
  EXPECT_EQ(SampleMeterInput(32767 * 4), SampleMeterInput(127 * 512));
  EXPECT_EQ(SampleMeterInput(127 * 512), 127);
}

TEST_F(SampleEditorTickTest, TheCursorShapeFollowsThePointersPlace) {
  gSampleSelection = SampleSelection{1, {}, 9100, 9100};  // columns 100..200
  DrawSampleWaveform();
  struct Case {
    const char* what;
    int h, v;
    int32_t state;
    int16_t cursor;
  };
  const Case cases[] = {
      {"over the selection", kLeft + 150, 100, 1, kOpenHandCursor},
      {"over the waveform", kLeft + 300, 100, 2, kIBeamCursor},
      {"over the overview", kLeft + 150, 350, 0, -1},
      {"back over the selection", kLeft + 120, 200, 1, kOpenHandCursor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTest::mouseMove(DesktopHandle(), Q(Global(c.h, c.v)));
    QCoreApplication::processEvents();
    SampleEditorTick();
    EXPECT_EQ(gSampleCursorState, c.state);
    EXPECT_EQ(CurrentCursorId(), c.cursor);
  }
}

TEST_F(SampleEditorTickTest, TheCursorBlinksWithTheDoubleClickTimeOnlyWithoutASelection) {
  UseFakeClock(1000000);
  gSampleEditorState.cursorColumn = 240;
  gSampleNextBlink = TickCount();
  const QImage before = Image();
  SampleEditorTick();
  EXPECT_TRUE(LineShownAt(240));
  EXPECT_EQ(gSampleEditorState.playLineShown, 1);
  SampleEditorTick();  // not yet time
  EXPECT_TRUE(LineShownAt(240));
  AdvanceFakeClock(static_cast<uint64_t>(GetDblTime()) * 1000000 / 60 + 20000);
  SampleEditorTick();
  EXPECT_EQ(gSampleEditorState.playLineShown, 0);
  const Rect wave = PaneRect(kWaveformPane);
  EXPECT_EQ(Image().copy(wave.left, wave.top, wave.right - wave.left, wave.bottom - wave.top),
            before.copy(wave.left, wave.top, wave.right - wave.left, wave.bottom - wave.top))
      << "inverting twice restores every pixel";
  // With a selection the cursor stays still.
  gSampleSelection = SampleSelection{1, {}, 100, 100};
  AdvanceFakeClock(1000000);
  SampleEditorTick();
  EXPECT_EQ(gSampleEditorState.playLineShown, 0);
  UseRealClock();
}

TEST_F(SampleEditorTickTest, ThePlayLineFollowsTheNewestPlayingVoiceInsideTheView) {
  const Rect wave = PaneRect(kWaveformPane);
  const QImage before = Image().copy(wave.left, wave.top, wave.right - wave.left, wave.bottom - wave.top);
  Voice* v = Sounding(kZonePlay, 22050);
  SampleEditorTick();
  // 481 / 44,100 x 22,050 = 240.5.
  EXPECT_EQ(gSampleCursor, 22050);
  EXPECT_EQ(gSampleEditorState.playColumn, 240);
  EXPECT_EQ(gSampleEditorState.cursorColumn, 240);
  EXPECT_TRUE(LineShownAt(240));
  v->Position = 11025;  // column 120
  SampleEditorTick();
  EXPECT_TRUE(LineShownAt(120));
  EXPECT_FALSE(LineShownAt(240));
  // A position outside the buffer moves nothing.
  v->Position = 50000;
  SampleEditorTick();
  EXPECT_EQ(gSampleCursor, 11025);
  EXPECT_TRUE(LineShownAt(120));
  // Played outside the view: no line drawn, the old one stays.
  SetSampleViewStart(0);
  gSampleViewLength = 10000;
  v->Position = 20000;
  SampleEditorTick();
  EXPECT_EQ(gSampleCursor, 20000);
  EXPECT_EQ(gSampleEditorState.playColumn, 120);
  EXPECT_TRUE(LineShownAt(120));
  ErasePlayCursor();
  EXPECT_EQ(gSampleEditorState.playLineShown, 0);
  EXPECT_EQ(Image().copy(wave.left, wave.top, wave.right - wave.left, wave.bottom - wave.top), before)
      << "the play line taken away restores every pixel";
}

TEST_F(SampleEditorTickTest, ARecordingVoiceAddsTheColumnsItRecorded) {
  // Silence shown, then frames recorded from 0 to 22,050 (columns 0..240).
  for (int32_t f = 0; f < gSampleFrames; ++f) gSampleBuffer[2 * f] = gSampleBuffer[2 * f + 1] = 0;
  DrawSampleWaveform();
  for (int32_t f = 0; f < 22050; ++f) gSampleBuffer[2 * f] = gSampleBuffer[2 * f + 1] = 20000;
  Voice* v = Sounding(kZoneRec, 11025);  // column 120
  SampleEditorTick();
  EXPECT_EQ(gSampleEditorState.playColumn, 120);
  // Column 60 shows 20,000 / 436 = 45 pixels around the left centre line at row 109.
  EXPECT_EQ(Pixel(kLeft + 60, 109 - 45), Rgb8(kSampleBlack));
  EXPECT_EQ(Pixel(kLeft + 60, 109 + 45), Rgb8(kSampleBlack));
  EXPECT_NE(Pixel(kLeft + 130, 109 - 45), Rgb8(kSampleBlack)) << "not recorded yet";
  v->WritePosition = 22050;
  SampleEditorTick();
  EXPECT_EQ(gSampleEditorState.playColumn, 240);
  EXPECT_EQ(Pixel(kLeft + 130, 109 - 45), Rgb8(kSampleBlack));
  EXPECT_EQ(Pixel(kLeft + 60, 109 - 45), Rgb8(kSampleBlack));
}

TEST_F(SampleEditorTickTest, TheRefreshEndsARecordingAndRedrawsOnRequest) {
  gSampleEditorAudition.store(3);
  gSampleEditorState.recordReturn = {1234, 56};
  gSampleCursor = 9999;
  gSampleEditorState.cursorColumn = 300;
  gShowPlayCursor = 0;
  RefreshSampleEditor();
  EXPECT_EQ(gSampleEditorAudition.load(), 0);
  EXPECT_EQ(gSampleCursor, 1234);
  EXPECT_EQ(gSampleEditorState.cursorColumn, 56);
  // A changed buffer is drawn again when its owner asks.
  for (int32_t f = 0; f < gSampleFrames; ++f) gSampleBuffer[2 * f] = 0;
  gRedrawSampleEditor.store(1);
  RefreshSampleEditor();
  EXPECT_EQ(gRedrawSampleEditor.load(), 0);
  EXPECT_EQ(gSampleEditorState.columnPeaks[100][0], 0);
  // While a selection is tracked the refresh waits.
  gRedrawSampleEditor.store(1);
  gSampleSelectionTracking = 1;
  RefreshSampleEditor();
  EXPECT_EQ(gRedrawSampleEditor.load(), 1);
  gSampleSelectionTracking = 0;
  gRedrawSampleEditor.store(0);
}

TEST_F(SampleEditorTickTest, AResizeMovesWaveformMetersAndOverview) {
  gSampleEditorState.cursorColumn = 240;
  SetSampleViewStart(4410);
  gSampleViewLength = 8820;
  SizeWindow(Window(), 760, 500);
  gSampleEditorHooks.resizeSampleEditor();
  const Rect wave = PaneRect(kWaveformPane);
  EXPECT_EQ(wave.right, 727);
  EXPECT_EQ(wave.bottom, 450);
  EXPECT_EQ(PaneRect(kLeftMeterPane).left, 729);
  EXPECT_EQ(PaneRect(kLeftMeterPane).bottom, 450);
  EXPECT_EQ(PaneRect(kRightMeterPane).left, 740);
  const Rect strip = PaneRect(kOverviewPane);
  EXPECT_EQ(strip.top, 451);
  EXPECT_EQ(strip.right, 727);
  // 682 x (240 x 8,820 / 482) / 8,820 = 339; marker 682 x 4,410 / 44,100 = 68 on.
  EXPECT_EQ(gSampleEditorState.cursorColumn, 339);
  EXPECT_EQ(gSampleEditorState.markerOffset, 68);
  EXPECT_EQ(gSampleEditorState.overviewMarker.right, kLeft + 68 + 136);
  // A buffer of several minutes: the products need 64 bits.
  const int32_t frames = gSampleFrames;
  gSampleFrames = 30000000;
  gSampleViewStart = 20000000;
  gSampleViewLength = 5000000;
  UpdateOverviewMarker();
  EXPECT_EQ(gSampleEditorState.markerOffset, 454);
  EXPECT_EQ(gSampleEditorState.overviewMarker.right, kLeft + 454 + 113);
  gSampleFrames = frames;
  // The window grows no wider than 2,048 waveform columns.
  SizeWindow(Window(), 2400, 500);
  gSampleEditorHooks.resizeSampleEditor();
  const Rect wide = PaneRect(kWaveformPane);
  EXPECT_EQ(wide.right - wide.left - 1, kSampleColumns);
  Pump();
  Capture("sample-editor-resized");
}

}  // namespace
