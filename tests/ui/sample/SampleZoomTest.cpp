// Zooming and scrolling the Sample Editor's view on one second (44,100 frames) with a waveform
// and strip 482 pixels wide: the zoom step, the zoom control held under scripted input, Zoom to
// Selection, drags and Control-drags on the overview, the audition zone following the view,
// and the transport panes.
#include <gtest/gtest.h>

#include "app/audition/Audition.h"
#include "app/windows/Panes.h"
#include "data/samples/SampleEditorViewMemory.h"
#include "platform/ui/events/Events.h"
#include "engine/control/VoiceJump.h"
#include "engine/devices/AudioDevices.h"
#include "engine/render/Crossfade.h"
#include "engine/voices/VoicePool.h"
#include "platform/ui/drawing/Cursors.h"
#include "tests/app/fields/FieldFixture.h"
#include "tests/ui/sample/SampleEditorFixture.h"
#include "ui/sample/SampleAuditionFollow.h"
#include "ui/sample/SampleOverview.h"
#include "ui/sample/SampleOverviewDrag.h"
#include "ui/sample/SampleTransport.h"
#include "ui/sample/SampleView.h"
#include "ui/sample/SampleWaveform.h"
#include "ui/sample/SampleZoom.h"

namespace {

constexpr int kLeft = 45;
constexpr int kStripMiddle = 355;

class SampleZoomTest : public SampleEditorTest {
 protected:
  void SetUp() override {
    SampleEditorTest::SetUp();
    BuildFreeVoiceList();
    gActiveVoices = nullptr;
  }
  void TearDown() override {
    EXPECT_EQ(UnrunScriptSteps(), 0) << "script steps the loop never reached";
    gActiveVoices = nullptr;
    BuildFreeVoiceList();
    SampleEditorTest::TearDown();
  }
  static void View(int32_t start, int32_t length) {
    SetSampleViewStart(start);
    gSampleViewLength = length;
    UpdateOverviewMarker();
  }
};

TEST_F(SampleZoomTest, ZoomStepsAboutTheCursorsPlace) {
  struct Case {
    const char* what;
    int32_t start, length, cursorColumn, step;
    int32_t newStart, newLength;
  };
  const Case cases[] = {
      // d = 10 x 100 x 0.5 = 500: the length less 4 (1 - c) d, the start on by 2 c d.
      {"cursor in the middle", 10000, 10000, 241, 10, 10500, 9000},
      {"cursor at the left edge", 10000, 10000, 0, 10, 10000, 8000},
      {"cursor at the right edge", 10000, 10000, 482, 10, 11000, 10000},
      // d = 13, n = 104 below the least length of 482 / 4 = 120.
      {"the least length", 10000, 130, 241, 20, 10013, 120},
      // d = -200, n = 4,400 past the end: the start limited to 44,100 - 4,400.
      {"zooming out near the end", 40000, 4000, 241, -10, 39700, 4400},
      {"zooming out of the whole buffer", 0, 44100, 241, -10, 0, 44100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View(c.start, c.length);
    gSampleCursorColumn = c.cursorColumn;
    ZoomSampleView(c.step);
    EXPECT_EQ(gSampleViewStart, c.newStart);
    EXPECT_EQ(gSampleEditorState.drawnViewStart, c.newStart);
    EXPECT_EQ(gSampleViewLength, c.newLength);
    EXPECT_EQ(gSampleEditorState.markerOffset, static_cast<int32_t>(int64_t{482} * c.newStart / 44100));
  }
}

TEST_F(SampleZoomTest, TheZoomControlZoomsFasterTheFurtherItIsDragged) {
  const Rect control = PaneRect(kZoomControlPane);
  const int h = (control.left + control.right) / 2;
  const int v = control.top + 3;
  gSampleCursorColumn = 241;
  struct Run {
    std::vector<std::pair<int, int>> moves;
    int32_t length = 0;
  };
  // Held still for a second, then dragged 15 pixels up for a second; a press in the lowest
  // eight pixels zooms out.
  Run still{{{h, v}, {h, v}}};
  Run dragged{{{h, v - 15}, {h, v - 15}}};
  for (Run* run : {&still, &dragged}) {
    View(0, 44100);
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(Global(h, v)));
    ScriptAt(30, [p = Global(run->moves[0].first, run->moves[0].second)] { QTest::mouseMove(DesktopHandle(), Q(p)); });
    ScriptAt(60, [p = Global(run->moves[1].first, run->moves[1].second)] {
      QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(p));
    });
    StartScript();
    Pump();
    run->length = gSampleViewLength;
  }
  EXPECT_LT(still.length, 44100);
  EXPECT_GT(still.length, 44100 * 8 / 10) << "about 1 percent each 0.2 s";
  EXPECT_LT(dragged.length, still.length * 3 / 4) << "15 percent a step once dragged";
  View(10000, 10000);
  Drag(h, control.bottom - 3, {{h, control.bottom - 3}});
  EXPECT_GT(gSampleViewLength, 10000) << "the lowest eight pixels zoom out";
  EXPECT_EQ(CurrentCursorId(), -1) << "the arrow again";
}

TEST_F(SampleZoomTest, ZoomToSelectionShowsTheStoredSelectionEvenOfNoFrames) {
  gSampleSelection = SampleSelection{1, {}, 1000, 2000};
  ZoomToSelection(kZoomToSelectionPane);
  EXPECT_EQ(gSampleViewStart, 1000);
  EXPECT_EQ(gSampleEditorState.drawnViewStart, 1000);
  EXPECT_EQ(gSampleViewLength, 2000);
  EXPECT_EQ(gSampleEditorState.markerOffset, 10);  // 482 x 1,000 / 44,100
  EXPECT_EQ(gSampleEditorState.overviewMarker.right, kLeft + 10 + 21);
  // A plain click left a selection of 0 frames, not marked: the view is 0 frames long.
  gSampleSelection = SampleSelection{0, {}, 5000, 0};
  ZoomToSelection(kZoomToSelectionPane);
  EXPECT_EQ(gSampleViewStart, 5000);
  EXPECT_EQ(gSampleViewLength, 0);
  EXPECT_EQ(gSampleEditorState.framesPerColumn, 1);
  EXPECT_EQ(gSampleEditorState.columnPeaks[10][0], 5010 / 436);
}

TEST_F(SampleZoomTest, DraggingTheMarkerScrollsWithinTheBuffer) {
  View(0, 4410);  // a marker of 48 pixels from 45
  DrawSampleWaveform();
  DrawSampleOverview();
  // 44,100 / 482 x 450 frames on: past the end, so the view ends at the end.
  Drag(kLeft + 5, kStripMiddle, {{kLeft + 100, kStripMiddle}, {kLeft + 455, kStripMiddle}});
  EXPECT_EQ(gSampleViewStart, 44100 - 4410);
  EXPECT_EQ(gSampleViewLength, 4410);
  EXPECT_EQ(gSampleEditorState.overviewMarker.right - gSampleEditorState.overviewMarker.left, 48);
  // Back past the start.
  Drag(kLeft + 450, kStripMiddle, {{kLeft + 300, kStripMiddle}, {kLeft + 2, kStripMiddle}});
  EXPECT_EQ(gSampleViewStart, 0);
  // One step: 91.49 x 30 = 2,744 frames on.
  Drag(kLeft + 10, kStripMiddle, {{kLeft + 40, kStripMiddle}});
  EXPECT_EQ(gSampleViewStart, 2744);
  EXPECT_EQ(Pixel(gSampleEditorState.overviewMarker.left + 1, kStripMiddle), Rgb8(kSampleRed));
}

TEST_F(SampleZoomTest, ThePointerAboveTheStripZoomsInAndBelowItZoomsOut) {
  const Rect strip = PaneRect(kOverviewPane);
  gSampleCursorColumn = 241;
  View(10000, 10000);
  Drag(kLeft + 100, kStripMiddle, {{kLeft + 100, strip.top - 2}, {kLeft + 100, strip.top - 2}});
  const int32_t zoomedIn = gSampleViewLength;
  EXPECT_LT(zoomedIn, 10000);
  Drag(kLeft + 100, kStripMiddle, {{kLeft + 100, strip.bottom + 5}, {kLeft + 100, strip.bottom + 5}});
  EXPECT_GT(gSampleViewLength, zoomedIn);
}

TEST_F(SampleZoomTest, AControlDragMarksColumnsAsTheNewView) {
  struct Case {
    const char* what;
    int press;
    std::vector<int> moves;  // strip columns
    int32_t start, length;   // expected view; -1: unchanged
  };
  // 481 columns: column j begins at frame j x 44,100 / 481.
  const Case cases[] = {
      {"marked forth, half unmarked back", 100, {200, 150}, 100 * 44100 / 481, 50 * 44100 / 481},
      {"marked to the end", 400, {470, 500}, 400 * 44100 / 481, 81 * 44100 / 481},
      {"a click without a move", 250, {}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View(1000, 3000);
    std::vector<std::pair<int, int>> moves;
    for (int m : c.moves) moves.push_back({kLeft + m, kStripMiddle});
    Drag(kLeft + c.press, kStripMiddle, moves, Qt::MetaModifier);
    EXPECT_EQ(gSampleViewStart, c.start < 0 ? 1000 : c.start);
    EXPECT_EQ(gSampleViewLength, c.length < 0 ? 3000 : c.length);
    if (c.start >= 0) {
      EXPECT_EQ(gSampleEditorState.markerOffset, c.press);
    }
  }
}

TEST_F(SampleZoomTest, TheAuditionZoneFollowsTheViewAndItsVoiceJumps) {
  gSampleEditorAudition.store(1);
  Voice* v = PopFreeVoice();
  v->Zone = &gSampleEditorZone;
  v->ZoneCopy = gSampleEditorZone.play;
  v->ZoneCopy.length = gSampleViewLength;
  v->Position = 5000;
  v->FadeFactor = -1.0f;
  PushActiveVoice(v);
  View(10000, 5000);
  AuditionFollowsView();
  EXPECT_EQ(gSampleEditorZone.play.start, 10000);
  EXPECT_EQ(gSampleEditorZone.play.startCopy, 10000);
  EXPECT_EQ(gSampleEditorZone.play.absoluteStart, 10000);
  EXPECT_EQ(gSampleEditorZone.play.end, 15000);
  EXPECT_EQ(gSampleEditorZone.play.length, 5000);
  EXPECT_EQ(v->ZoneCopy.start, 10000);
  EXPECT_EQ(v->ZoneCopy.end, 15000);
  EXPECT_EQ(v->Position, 5000) << "following does not move the voice";
  // A scroll: crossfaded from where it was.
  View(20000, 5000);
  AuditionJumpsToView();
  EXPECT_EQ(v->Position, 20000);
  EXPECT_EQ(v->FadePosition, 5000);
  EXPECT_FLOAT_EQ(v->FadeFactor, gCrossfadeStart);
  // While that crossfade runs the next jump is set directly.
  View(30000, 5000);
  AuditionJumpsToView();
  EXPECT_EQ(v->Position, 30000);
  EXPECT_EQ(v->FadePosition, 5000);
  // Auditioning a selection, the zone keeps its region.
  gSampleSelection.exists = 1;
  View(0, 5000);
  AuditionJumpsToView();
  EXPECT_EQ(gSampleEditorZone.play.start, 30000);
  gSampleEditorAudition.store(0);
}

TEST_F(SampleZoomTest, TransportPanesStartAndStopTheAudition) {
  // Pressed in the window: play fills the triangle, stop fills its square and ends it.
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(Global(60, 12)));
  Pump();
  EXPECT_EQ(gSampleEditorAudition.load(), 1);
  EXPECT_EQ(gSampleEditorZone.play.type, kZonePlay);
  EXPECT_EQ(Pixel(60, 12), Rgb8(kSamplePressedColour));
  AuditionOncePane(kSamplePlayPane);  // while auditioning: nothing
  EXPECT_EQ(gSampleEditorAudition.load(), 1);
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(Global(43, 12)));
  Pump();
  EXPECT_EQ(gSampleEditorAudition.load(), 0);
  EXPECT_NE(Pixel(60, 12), Rgb8(kSamplePressedColour)) << "the buttons at rest again";
  // Record: the zone records and its button is shown inverted.
  const QRgb before = Pixel(22, 12);
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(Global(22, 12)));
  Pump();
  EXPECT_EQ(gSampleEditorAudition.load(), 1);
  EXPECT_EQ(gSampleEditorZone.play.type, kZoneRec);
  EXPECT_EQ(Pixel(22, 12), ~before & 0xFFFFFFu);
  StopAuditionPane(kSampleStopPane);
  EXPECT_EQ(gSampleEditorAudition.load(), 0);
  StopAuditionPane(kSampleStopPane);  // idle: nothing
  EXPECT_EQ(gSampleEditorAudition.load(), 0);
}

TEST_F(SampleZoomTest, TheSpaceBarPlaysAndOptionSpaceRecords) {
  PostEvent(EventRecord{kKeyDown, ' ', 0, {}, 0});
  Pump();
  EXPECT_EQ(gSampleEditorAudition.load(), 1);
  EXPECT_EQ(gSampleEditorZone.play.type, kZonePlay);
  StopAudition();
  PostEvent(EventRecord{kKeyDown, 202, kOptionKey, {}, 0});  // Option-space
  Pump();
  EXPECT_EQ(gSampleEditorAudition.load(), 1);
  EXPECT_EQ(gSampleEditorZone.play.type, kZoneRec);
  StopAudition();
}

TEST_F(SampleZoomTest, UsedViewMemoriesShowTheirMarks) {
  gSampleEditorViewMemories[1].used = 1;
  InvalWindow(Window());
  Pump();
  const Rect second = PaneRect(kFirstViewMemoryPane + 1);
  const Rect first = PaneRect(kFirstViewMemoryPane);
  EXPECT_GT(CountColour(second, Rgb8(kSampleYellow)), 50);
  EXPECT_EQ(CountColour(first, Rgb8(kSampleYellow)), 0);
  gSampleEditorViewMemories[1].used = 0;
}

}  // namespace
