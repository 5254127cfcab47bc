// The buffer overview and the Status range: the level table and the heights, the edited
// zone's region on the view, the range taken from stored Presets and from the current one,
// the drag on the strip, and the drop marker.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ColourTables.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/StatusScale.h"
#include "data/setup/Preferences.h"
#include "data/setup/PresetStore.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/drawing/Pictures.h"
#include "tests/app/fields/FieldFixture.h"
#include "tests/ui/sample/StatusFixture.h"
#include "ui/sample/BufferHeights.h"
#include "ui/sample/BufferOverview.h"
#include "ui/sample/StatusDropMarker.h"
#include "ui/sample/StatusRange.h"

namespace {

// Sample data, zones and Preset regions are put into the globals, and what the window makes of
// them is checked both as numbers and as pixels. Two scales meet here: the strip maps the whole
// buffer onto 583 columns, while the view starts at gStatusViewStart and shows
// gStatusViewFramesPerPixel frames in a column. Choosing a range, from a Preset or by a drag, sets
// the range, its two markers and the view together. The expected numbers rest on a buffer of 44100
// frames and on the geometry computed in the base SetUp.
constexpr int kViewLeft = 15;
constexpr int kViewWidth = 583;
constexpr int kStripTop = 42;

// Adds a zone to edit and probes for single pixel columns. The zone belongs to the fixture object
// and is only lent to gZones by EditZone.
class StatusRangeTest : public StatusWindowTest {
 protected:
  void SetUp() override {
    StatusWindowTest::SetUp();
    // Cleared after the base SetUp, so that a test sees only the changes it makes itself.
    gPresetModified = 0;
  }
  void TearDown() override {
    // Only the fixture's own zone is taken out. It dies with the fixture object, and gZones would
    // otherwise keep a dangling pointer.
    if (gZones[0] == &zone_) {
      gZones[0] = nullptr;
      gZoneCount = 0;
    }
    gZoneToEdit.store(0);
    gPreferences.showLengthInKSamples = 0;
    EXPECT_EQ(UnrunScriptSteps(), 0) << "script steps the drag never reached";
    StatusWindowTest::TearDown();
  }
  // Every frame of the Sample Buffer holds one value on both channels.
  static void FillBuffer(int16_t value) {
    for (int32_t f = 0; f < gSampleFrames; ++f) gSampleBuffer[2 * f] = gSampleBuffer[2 * f + 1] = value;
  }
  void EditZone(int32_t start, int32_t end) {
    zone_.play.start = start;
    zone_.play.end = end;
    gZones[0] = &zone_;
    gZoneCount = 1;
    gZoneToEdit.store(0);
  }
  // Whether column i of the view holds a pixel of colour c.
  static bool ViewColumnHas(int i, QRgb c) {
    // One picture is taken for the whole search through rows 60 to 99, and the mask leaves alpha
    // out of the comparison.
    const QImage image = Image();
    for (int v = 60; v < 100; ++v)
      if ((image.pixel(kViewLeft + i, v) & 0xFFFFFF) == (c & 0xFFFFFF)) return true;
    return false;
  }
  // Here h is counted from the window's left edge, whereas ViewColumnHas counts from the view's.
  static bool StripColumnHas(int h, QRgb c) {
    const QImage image = Image();
    for (int v = kStripTop; v < kStripTop + 10; ++v)
      if ((image.pixel(h, v) & 0xFFFFFF) == (c & 0xFFFFFF)) return true;
    return false;
  }
  // Toolbox colours have 16 bits for a component and the picture has 8, so the high byte is kept.
  static QRgb Rgb(const RGBColor& c) { return qRgb(c.red >> 8, c.green >> 8, c.blue >> 8); }
  ZoneRecord zone_{};
};

TEST_F(StatusRangeTest, TheLevelTableAndTheHeightsAreLogarithmicAndSymmetric) {
  struct Entry {
    int index;
    int level;
  };
  // trunc(127 ln(i + 1) / ln 127), worked out by hand.
  for (const Entry& e : {Entry{0, 0}, Entry{1, 18}, Entry{15, 72}, Entry{16, 74}, Entry{63, 109}, Entry{126, 127},
                         Entry{127, 127}})
    EXPECT_EQ(gStatusLevelTable[e.index], e.level) << e.index;
  struct View {
    int16_t sample;
    int height;  // in a view 40 pixels high: level / 127 x 10
  };
  // The high byte of the magnitude picks the level: 4096 / 256 = 16 gives 74, and 74 / 127 x 10 =
  // 5.8 is cut to 5. 255 stays at index 0 and draws nothing. -32768 has no positive counterpart in
  // 16 bits, yet must give the same height as -32767.
  for (const View& c : {View{32767, 10}, View{-32768, -10}, View{-32767, -10}, View{256, 1}, View{-256, -1},
                        View{0, 0}, View{4096, 5}, View{255, 0}})
    EXPECT_EQ(ViewColumnHeight(c.sample, 40), c.height) << c.sample;
  struct Strip {
    int16_t left;
    int16_t right;
    int height;  // in a strip 10 pixels high: level / 127 x 5
  };
  // The heights fit the mean of both channels: 2560 and 0 give 1280, index 5, level 46, and 46 /
  // 127 x 5 = 1.8 is cut to 1. Opposite full-scale channels cancel to 0.
  for (const Strip& c : {Strip{32767, 32767, 5}, Strip{-32768, -32768, -5}, Strip{512, 0, 0}, Strip{2560, 0, 1},
                         Strip{-2560, 0, -1}, Strip{32767, -32768, 0}})
    EXPECT_EQ(StripColumnHeight(c.left, c.right, 10), c.height) << c.left << " " << c.right;
}

TEST_F(StatusRangeTest, TheZoneRegionIsColouredWhereItLiesInTheView) {
  // A constant value gives the columns a height above zero, so each has a pixel to find, coloured
  // or black.
  FillBuffer(16384);
  gStatusViewStart = 10000;
  // 583 columns of 10 frames make the view cover frames 10000 to 15829. A region ending at 10500
  // then ends at column (10500 - 10000) / 10 = 50.
  gStatusViewFramesPerPixel = 10.0f;
  const QRgb colour = Rgb(gZoneColours[1]);
  // Columns outside the region are drawn black, so a black zone colour could not be told from
  // them.
  ASSERT_NE(colour & 0xFFFFFF, 0u);
  struct Case {
    const char* what;
    int32_t start;
    int32_t end;
    int first;  // coloured columns first..last - 1
    int last;
  };
  const Case cases[] = {
      {"left of the view", 0, 9000, 0, 0},
      {"across the view's start", 5000, 10500, 0, 50},
      {"inside", 11000, 12000, 100, 200},
      {"across the view's end", 15000, 30000, 500, kViewWidth},
      {"covering the view", 0, 44100, 0, kViewWidth},
      {"right of the view", 20000, 30000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditZone(c.start, c.end);
    DrawBufferOverview();
    for (int i = 0; i < kViewWidth; ++i) {
      const bool inside = i >= c.first && i < c.last;
      ASSERT_EQ(ViewColumnHas(i, colour), inside) << "column " << i;
      ASSERT_EQ(ViewColumnHas(i, qRgb(0, 0, 0)), !inside) << "column " << i;
    }
  }
  // Moving the region redraws from the cache the same columns.
  EditZone(11000, 12000);
  // Heights computed anew from this silence would be 0. Colour still found at column 150 shows
  // that the cached heights were used.
  FillBuffer(0);
  DrawZoneRegionOnOverview();
  EXPECT_TRUE(ViewColumnHas(150, colour));
  EXPECT_FALSE(ViewColumnHas(250, colour));
  Capture("status-overview");
}

TEST_F(StatusRangeTest, StoredAndCurrentRegionsComeInsideTheBuffer) {
  const int32_t f = gSampleFrames;
  // The expected frames and markers are worked out for these values, so the test stops at once if
  // they differ.
  ASSERT_EQ(f, 44100);
  ASSERT_EQ(gStatusGeometry.viewWidth, kViewWidth);
  ASSERT_EQ(gStatusGeometry.stripLeft, kViewLeft);
  struct Case {
    const char* what;
    int32_t start;
    int32_t length;
    int32_t clampedStart;  // ClampPresetSampleRegions
    int32_t clampedLength;
    int32_t shownStart;  // ShowPresetRegionOnStatus
    int32_t shownLength;
  };
  // The two functions differ at length 0: the clamp keeps the start and takes the rest of the
  // buffer, while the display takes the whole buffer from 0. In both, a start outside 0 to f - 1
  // becomes 0, and a negative length means up to the buffer's end.
  const Case cases[] = {
      {"inside", 1000, 2000, 1000, 2000, 1000, 2000},
      {"negative start", -5, 100, 0, 100, 0, 100},
      {"start past the end", f + 10, 100, 0, 100, 0, 100},
      {"start at the end", f, 100, 0, 100, 0, 100},
      {"length 0", 1000, 0, 1000, f - 1000, 0, f},
      {"negative length", 1000, -7, 1000, f - 1000, 1000, f - 1000},
      {"running past the end", f - 10, 100, f - 10, 10, f - 10, 10},
      {"sum above int32", 1000, INT32_MAX, 1000, f - 1000, 1000, f - 1000},
      {"largest start", INT32_MAX, 10, 0, 10, 0, 10},
  };
  PresetRecord stored{};
  gPresets[5] = &stored;
  gEditedPresetNumber.store(5);
  const auto expectShown = [&](int32_t start, int32_t length) {
    EXPECT_EQ(gStatusRangeStart, start);
    EXPECT_EQ(gStatusRangeLength, length);
    EXPECT_EQ(gStatusViewStart, start);
    // Columns of 44100 / 583 frames each.
    const int left = kViewLeft + static_cast<int>(static_cast<int64_t>(start) * kViewWidth / f);
    // Start 1000 gives 1000 x 583 / 44100 = 13.2, so the marker is at 15 + 13 = 28. The length is
    // cut to whole columns separately: 2000 frames give 26, and the second marker is at 54.
    EXPECT_EQ(gStatusRangeMarker[0], left);
    EXPECT_EQ(gStatusRangeMarker[1], left + static_cast<int>(static_cast<int64_t>(length) * kViewWidth / f));
    // An integer division held to at least 1: 2000 frames give 3 frames for a column, and 100
    // frames give 1 and not 0.
    EXPECT_EQ(gStatusViewFramesPerPixel, std::max(1, length / kViewWidth));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stored.sampleRegionStart = c.start;
    stored.sampleRegionLength = c.length;
    ClampPresetSampleRegions();
    EXPECT_EQ(stored.sampleRegionStart, c.clampedStart);
    EXPECT_EQ(stored.sampleRegionLength, c.clampedLength);
    // The clamp also shows its result, since Preset 5 is the edited one.
    expectShown(c.clampedStart, c.clampedLength);
    // The current Preset gets the raw numbers and not the clamped ones, so that the display's own
    // limits are tested.
    gCurrentPreset.sampleRegionStart = c.start;
    gCurrentPreset.sampleRegionLength = c.length;
    ShowPresetRegionOnStatus();
    expectShown(c.shownStart, c.shownLength);
  }
  // The record is on this test's stack, so its pointer is removed before the test returns.
  gPresets[5] = nullptr;
  gEditedPresetNumber.store(0);
}

TEST_F(StatusRangeTest, APresetBecomingThePlayedOneShowsItsRange) {
  gCurrentPreset.sampleRegionStart = 1000;
  gCurrentPreset.sampleRegionLength = 5830;
  const int32_t shown = gShownPresetNumber.load();
  // The task reacts to a change of number, so one that differs from the number now shown is
  // chosen.
  gEditedPresetNumber.store(shown == 3 ? 4 : 3);
  PeriodicTask();
  EXPECT_EQ(gShownPresetNumber.load(), gEditedPresetNumber.load());
  EXPECT_EQ(gStatusRangeStart, 1000);
  EXPECT_EQ(gStatusRangeLength, 5830);
  EXPECT_EQ(gStatusViewStart, 1000);
  // 5830 frames over 583 columns.
  EXPECT_EQ(gStatusViewFramesPerPixel, 10.0f);
  // Nothing changes while the same Preset stays the played one.
  gCurrentPreset.sampleRegionStart = 0;
  PeriodicTask();
  EXPECT_EQ(gStatusRangeStart, 1000);
  // The task runs once more so that the shown number can follow back to 0 and no change is left
  // waiting.
  gEditedPresetNumber.store(0);
  PeriodicTask();
}

TEST_F(StatusRangeTest, DraggingOnTheStripChoosesTheRange) {
  FillBuffer(8000);
  RunRefresh();
  // The strip shows the whole buffer, so a column stands for 44100 / 583 = 75.64 frames.
  const double perPixel = static_cast<double>(gSampleFrames) / kViewWidth;
  struct Case {
    const char* what;
    int press;
    std::vector<int> moves;  // window h, the last one where the button is released
    int left;                // expected marker; -1: the range stays
    int right;
    bool lagging = false;  // the first move arrives before the drag begins
  };
  const Case cases[] = {
      {"no horizontal move", 200, {200, 200}, -1, -1},
      {"left to right", 115, {150, 250, 315}, 115, 315},
      {"right to left", 315, {250, 150, 115}, 115, 315},
      {"past both ends", 300, {700, 400, -40}, 15, 300},
      {"a busy program starts from the press, not from the pointer", 115, {150, 250, 315}, 115, 315, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComputeStatusGeometry();
    RunRefresh();
    gPresetModified = 0;
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(Global(c.press, 47)));
    // This move is already made when the press is handled: the pointer is at 150, but the range
    // must start at 115.
    if (c.lagging) QTest::mouseMove(DesktopHandle(), Q(Global(c.moves[0], 47)));
    uint32_t tick = 1;
    for (size_t i = c.lagging ? 1 : 0; i < c.moves.size(); ++i) {
      // The case without horizontal movement first goes three rows down, so that there is a real
      // move which must not change the range.
      const Point to = Global(c.moves[i], i == 0 && c.left < 0 ? 50 : 47);
      ScriptAt(tick++, [to] { QTest::mouseMove(DesktopHandle(), Q(to)); });
    }
    const Point release = Global(c.moves.back(), 47);
    ScriptAt(tick, [release] { QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(release)); });
    // Pump handles the press and the drag that follows, so the steps are scheduled before it. One
    // tick for each step keeps the moves in order and the release last.
    StartScript();
    Pump();
    if (c.left < 0) {
      EXPECT_EQ(gStatusRangeStart, 0);
      EXPECT_EQ(gStatusRangeLength, gSampleFrames);
      EXPECT_EQ(gPresetModified.load(), 0);
      continue;
    }
    EXPECT_EQ(gStatusRangeMarker[0], c.left);
    EXPECT_EQ(gStatusRangeMarker[1], c.right);
    // From 115 to 315 this is 200 x 75.64 = 15128 frames, starting at frame 100 x 75.64 = 7564.
    // The view then gets 15128 / 583 = 25 whole frames for a column.
    const int32_t length = static_cast<int32_t>(perPixel * (c.right - c.left));
    EXPECT_EQ(gStatusRangeStart, static_cast<int32_t>(perPixel * (c.left - kViewLeft)));
    EXPECT_EQ(gStatusRangeLength, length);
    EXPECT_EQ(gStatusViewStart, gStatusRangeStart);
    EXPECT_EQ(gStatusViewFramesPerPixel, static_cast<float>(length / kViewWidth));
    EXPECT_EQ(gPresetModified.load(), 1);
    EXPECT_TRUE(StripColumnHas((c.left + c.right) / 2, qRgb(255, 0, 0)));
    EXPECT_FALSE(StripColumnHas(c.right + 2, qRgb(255, 0, 0)));
    // With the marker at the strip's left edge there is no strip column further left to look at.
    if (c.left > kViewLeft + 2) {
      EXPECT_FALSE(StripColumnHas(c.left - 2, qRgb(255, 0, 0)));
    }
  }
  Capture("status-range-drag");
}

TEST_F(StatusRangeTest, TheDropMarkerShowsTheFrameAndLeavesNoTrace) {
  gStatusViewStart = 0;
  gStatusViewFramesPerPixel = 75.0f;
  EXPECT_EQ(DropMarkerFrame(kViewLeft), 0);
  EXPECT_EQ(DropMarkerFrame(kViewLeft + 100), 7500);
  EXPECT_EQ(DropMarkerFrame(kViewLeft - 50), 0);
  // A pointer beyond the right end counts as the end of the view: 583 x 75 = 43725.
  EXPECT_EQ(DropMarkerFrame(kViewLeft + kViewWidth + 50), 43725);
  gStatusViewFramesPerPixel = 1000.0f;
  EXPECT_EQ(DropMarkerFrame(kViewLeft + 500), gSampleFrames) << "held inside the buffer";
  gStatusViewFramesPerPixel = 75.0f;

  const Rect first = MakeRect(kViewLeft + 100, 101, kViewLeft + 132, 112);
  const Rect second = MakeRect(kViewLeft + 300, 101, kViewLeft + 332, 112);
  const QImage before = Area(first);
  const QImage beforeSecond = Area(second);
  struct Case {
    bool kSamples;
    const char* text;  // frame 7500 in units of 1024: 7
  };
  // The results fit cutting to whole units first: 7500 / 1024 gives 7, and in seconds 7 x 1024 /
  // 44100 = 0.1625 reads 0.163.
  for (const Case& c : {Case{true, "7"}, Case{false, "0.163"}}) {
    SCOPED_TRACE(c.text);
    gPreferences.showLengthInKSamples = c.kSamples ? 1 : 0;
    SetPort(Window());
    // The first argument is where the marker goes and the second where it stood before.
    ShowStatusDropMarker(kViewLeft + 100, kViewLeft + 300);
    const QImage shown = Area(first);
    // The expected box is drawn on top of the marker. If no pixel changes, the marker already had
    // this text and frame.
    RGBForeColor(RGBColor{0, 0, 0});
    TextFont(kHelveticaFont);
    TextSize(9);
    TextFace(0);
    TextBox(c.text, first, kTextCentre);
    FrameRect(first);
    EXPECT_TRUE(SameImage(Area(first), shown));
    ShowStatusDropMarker(kViewLeft + 300, kViewLeft + 100);
    EXPECT_TRUE(SameImage(Area(first), before)) << "the previous box is repainted from the background";
    EXPECT_FALSE(SameImage(Area(second), before));
    // The marker now stands at the second place. Clearing it lets the next case start from the
    // plain background.
    ClearStatusDropMarker();
  }
  EXPECT_TRUE(SameImage(Area(second), beforeSecond)) << "cleared";
}

}  // namespace
