// The Sample Editor's four view memories on one second of ramp: Shift-click stores and a click
// recalls, the clipboard and undo bookkeeping staying as they are; an empty memory's alert;
// memories brought inside a smaller buffer; and a hostile memory from a file recalled and
// auditioned on the offline device inside the buffer.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "app/alerts/Alerts.h"
#include "app/audition/Audition.h"
#include "data/codecs/SampleEditorViewMemoryCodec.h"
#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/samples/SampleEditorViewMemory.h"
#include "engine/voices/VoicePool.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/ui/events/Events.h"
#include "tests/data/HexFixture.h"
#include "tests/ui/sample/SampleEditorFixture.h"
#include "ui/sample/SampleView.h"
#include "ui/sample/SampleViewMemories.h"
#include "ui/sample/SampleWaveform.h"

namespace {

// Drives storing and recalling of editor views through real clicks on the memory buttons and
// through direct calls, then checks the editor's globals, its pixels and the voices rendered. A
// memory is filled by a Shift-click, by hand or by decoding a byte image, and then recalled over
// the live state. The memories, the voice lists and the editor state are globals, so the fixture
// resets memories and voices on both sides of a test.
class SampleViewMemoryTest : public SampleEditorTest {
 protected:
  void SetUp() override {
    SampleEditorTest::SetUp();
    for (SampleEditorViewMemory& m : gSampleEditorViewMemories) m = SampleEditorViewMemory{};
    // The free and active voice lists are reset as a pair; resetting just one could leave a voice
    // in both or in neither.
    BuildFreeVoiceList();
    gActiveVoices = nullptr;
  }
  // Undoes the set-up before the base fixture goes, so that no stored view reaches a later test in
  // the same process.
  void TearDown() override {
    for (SampleEditorViewMemory& m : gSampleEditorViewMemories) m = SampleEditorViewMemory{};
    gActiveVoices = nullptr;
    BuildFreeVoiceList();
    SampleEditorTest::TearDown();
  }
  // The length is a plain assignment, so the overview marker has to be brought up to date
  // explicitly, once both values are in place.
  static void View(int32_t start, int32_t length) {
    SetSampleViewStart(start);
    gSampleViewLength = length;
    UpdateOverviewMarker();
  }
  // A click in the middle of memory k's button (0..3).
  static void ClickMemory(int k, Qt::KeyboardModifiers modifiers = {}) {
    const Rect r = PaneRect(static_cast<int16_t>(kFirstViewMemoryPane + k));
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, modifiers, Q(Global((r.left + r.right) / 2, (r.top + r.bottom) / 2)));
    // Lets the editor handle the click before the caller checks the result.
    Pump();
  }
  // A mark is recognised by its colour: the tests expect more than 50 yellow pixels on a used
  // button and 0 on an empty one.
  static int MarkPixels(int k) {
    return CountColour(PaneRect(static_cast<int16_t>(kFirstViewMemoryPane + k)), Rgb8(kSampleYellow));
  }
};

TEST_F(SampleViewMemoryTest, ShiftClickStoresAClickRecallsAndTheClipboardAndUndoStayAsTheyAre) {
  SampleEditorState& s = gSampleEditorState;
  View(10000, 5000);
  // Selection, cursor and play region lie inside the view of 10,000 to 15,000 and differ from the
  // values set before the recall, so a field that was not restored shows up.
  gSampleSelection = SampleSelection{1, {}, 12000, 1000};
  gSampleCursor = 12500;
  gSampleEditorZone.play.start = 12000;
  gSampleEditorZone.play.length = 1000;
  gSampleEditorZone.play.end = 13000;
  // In force while the view is stored. The recall must leave the later 333, 2 and 444 alone; 11, 1
  // or 22 coming back would mean that the memory had overwritten them.
  s.clipboardFrames = 11;
  s.undo.state = 1;
  s.undo.count = 22;
  ClickMemory(1, Qt::ShiftModifier);
  ASSERT_EQ(gSampleEditorViewMemories[1].used, 1);
  EXPECT_GT(MarkPixels(1), 50) << "the button shows it holds a view";
  EXPECT_EQ(MarkPixels(2), 0);
  // Another view, selection, cursor, region, clipboard and undo.
  View(0, gSampleFrames);
  gSampleSelection = SampleSelection{};
  gSampleCursor = 0;
  gSampleEditorZone.play.start = 0;
  gSampleEditorZone.play.length = 44100;
  gSampleEditorZone.play.end = 44100;
  s.clipboardFrames = 333;
  s.undo.state = 2;
  s.undo.start = 4;
  s.undo.count = 444;
  const QImage before = Image();
  ClickMemory(1);
  EXPECT_EQ(gSampleViewStart, 10000);
  EXPECT_EQ(s.drawnViewStart, 10000);
  EXPECT_EQ(gSampleViewLength, 5000);
  // With a pane 482 pixels wide this is 5,000 / 482 = 10, the remainder dropped.
  EXPECT_EQ(s.framesPerColumn, 5000 / (PaneRect(kWaveformPane).right - PaneRect(kWaveformPane).left));
  EXPECT_EQ(gSampleSelection.exists, 1);
  EXPECT_EQ(gSampleSelection.startFrame, 12000);
  EXPECT_EQ(gSampleSelection.lengthFrames, 1000);
  EXPECT_EQ(gSampleCursor, 12500);
  EXPECT_EQ(gSampleEditorZone.play.start, 12000);
  EXPECT_EQ(gSampleEditorZone.play.end, 13000);
  EXPECT_EQ(s.clipboardFrames, 333);
  EXPECT_EQ(s.undo.state, 2);
  EXPECT_EQ(s.undo.start, 4);
  EXPECT_EQ(s.undo.count, 444);
  // 482 x 10,000 / 44,100 = 109 pixels from the strip's left edge.
  EXPECT_EQ(s.markerOffset, static_cast<int32_t>(int64_t{SampleStripWidth()} * 10000 / 44100));
  EXPECT_GT(MarkPixels(1), 50) << "the button back at rest, mark and all";
  EXPECT_NE(Image(), before) << "the view was drawn again";
  // The mark survives a redraw of the whole window.
  InvalWindow(Window());
  Pump();
  EXPECT_GT(MarkPixels(1), 50);
  Capture("sample-view-memory");
}

TEST_F(SampleViewMemoryTest, AnEmptyMemoryShowsItsAlertAndChangesNothing) {
  View(100, 2000);
  // The alert runs inside the ViewMemoryPane call below, so the key that dismisses it must already
  // be waiting in the queue.
  PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});
  // The pane's handler is called here without a click, so modifiers left by an earlier one are
  // cleared; Shift would mean store and not recall.
  gMouseDownModifiers = 0;
  ViewMemoryPane(kFirstViewMemoryPane + 2);
  EventRecord left;
  EXPECT_FALSE(TakeInputEvent(left)) << "the alert took the Return";
  EXPECT_EQ(LastNoteAlertCode(), 74);
  EXPECT_EQ(gSampleViewStart, 100);
  EXPECT_EQ(gSampleViewLength, 2000);
  EXPECT_EQ(gSampleEditorViewMemories[2].used, 0);
}

TEST_F(SampleViewMemoryTest, MemoriesFromALongerBufferOrResetAfterItShrankFitTheBuffer) {
  const int32_t frames = gSampleFrames;  // 44,100
  const int32_t width = PaneRect(kWaveformPane).right - PaneRect(kWaveformPane).left;
  struct Case {
    const char* what;
    int32_t viewStart, viewLength, selStart, selLength, cursor;
    bool reset;
    int32_t wantStart, wantLength, wantSelStart, wantSelLength, wantCursor;
  };
  // With 44,100 frames, a selection from 50,000 is pulled back to 44,100, where no frames remain,
  // so its length becomes 0. The view from 60,000 ends the same way, while its selection of 100 +
  // 200 already fits and is kept. The reset to 30,000 frames shows the whole shorter buffer, drops
  // the selection and keeps the cursor at 22,000, which still lies inside.
  const Case cases[] = {
      {"stored with a buffer twice as long", 0, 2 * frames, 50000, 20000, 80000, false, 0, frames, frames, 0, frames},
      {"a view past the end", 60000, 1000, 100, 200, 300, false, frames, 0, 100, 200, 300},
      {"reset after the buffer shrank", 20000, 8000, 21000, 500, 22000, true, 0, 30000, 0, 0, 22000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleEditorViewMemory& m = gSampleEditorViewMemories[0];
    m.used = 1;
    // Starting from the live state gives the fields that a case does not name usable values.
    m.state = gSampleEditorState;
    m.state.viewStart = m.state.drawnViewStart = c.viewStart;
    m.state.viewLength = c.viewLength;
    m.state.selection = SampleSelection{1, {}, c.selStart, c.selLength};
    m.state.cursor = c.cursor;
    // An unused memory with a recognisable length: a reset that failed to skip it would replace
    // the 123.
    gSampleEditorViewMemories[3] = SampleEditorViewMemory{};
    gSampleEditorViewMemories[3].state.viewLength = 123;
    // The test leaves gSampleFrames at 44,100, so the 30,000 in the expected view can come only
    // from this argument.
    if (c.reset) ResetViewMemories(30000);
    EXPECT_EQ(gSampleEditorViewMemories[3].state.viewLength, 123) << "an empty memory stays untouched";
    RecallViewMemory(0);
    EXPECT_EQ(gSampleViewStart, c.wantStart);
    EXPECT_EQ(gSampleViewLength, c.wantLength);
    EXPECT_EQ(gSampleSelection.startFrame, c.wantSelStart);
    EXPECT_EQ(gSampleSelection.lengthFrames, c.wantSelLength);
    EXPECT_EQ(gSampleSelection.exists, c.reset ? 0 : 1);
    EXPECT_EQ(gSampleCursor, c.wantCursor);
    // The second case has a view of 0 frames, for which the result is still 1 frame per column.
    EXPECT_EQ(gSampleEditorState.framesPerColumn, FramesPerColumn(c.wantLength, width));
  }
}

TEST_F(SampleViewMemoryTest, AHostileMemoryFromAFileIsRecalledAndAuditionedInsideTheBuffer) {
  // A stored view as a file might hold it: a region and play position far past the buffer,
  // a play mode and filter type no zone has, foreign addresses in every pointer slot, columns
  // and frames per column out of all range.
  auto stored = std::make_unique<SampleEditorViewMemory>();
  stored->used = -1;
  // A valid state is encoded first, so that just the words overwritten below are out of place.
  stored->state = gSampleEditorState;
  auto image = std::make_unique<std::array<uint8_t, kSampleEditorViewMemorySize>>();
  EncodeSampleEditorViewMemory(*stored, *image);
  // Byte offset of the zone record within the image; offsets inside the zone are added to it.
  const size_t zone = 22660;
  PutWord(*image, 8204, 0);                     // frames per column
  PutWord(*image, 22636, 99999);                // cursor column
  PutWord(*image, 22640, static_cast<uint32_t>(-5));  // play column
  PutWord(*image, 22656, 99999);                // record-return column
  PutWord(*image, zone + 40, 9000000);          // play position
  PutWord(*image, zone + 60, 77);               // filter type
  // Start, length and end agree with one another (10,000,000 + 5,000,000 = 15,000,000), so
  // checking their sum alone would find nothing; they have to be compared with the buffer's
  // length.
  PutWord(*image, zone + 192, 10000000);        // start
  PutWord(*image, zone + 196, 15000000);        // end
  PutWord(*image, zone + 200, 5000000);         // length
  PutWord(*image, zone + 180, 10000000);        // absolute start
  PutWord(*image, zone + 380, 99);              // play mode
  for (size_t at : {92u, 252u, 256u, 344u, 348u, 392u, 400u, 408u, 416u, 684u}) PutWord(*image, zone + at, 0xDEADBEEF);
  for (size_t at = 264; at <= 340; at += 4) PutWord(*image, zone + at, 0x0BADF00D);
  for (int slot = 0; slot < kDynSlotCount; ++slot) PutWord(*image, zone + 716 + 8 * static_cast<size_t>(slot), 0xFEEDFACE);
  // Decoding must succeed in spite of these values. The checks below hold for the state after
  // initialisation and recall, run in this order.
  ASSERT_TRUE(DecodeSampleEditorViewMemory(*image, gSampleEditorViewMemories[2]).ok());
  InitSampleEditorViewMemories();
  EXPECT_TRUE(ViewMemoryUsed(2)) << "any used flag but 0 counts";
  RecallViewMemory(2);
  const ZoneRecord& z = gSampleEditorZone;
  const VoiceZoneCopy& p = z.play;
  EXPECT_EQ(p.type, kZonePlay);
  EXPECT_EQ(p.playMode, 0);
  EXPECT_EQ(p.filterType, 0);
  EXPECT_GE(p.start, 0);
  EXPECT_LE(p.start + p.length, gSampleFrames);
  EXPECT_EQ(p.end, p.start + p.length);
  EXPECT_GE(p.playPosition, p.start);
  EXPECT_LE(p.playPosition, p.end);
  EXPECT_LE(p.absoluteStart, gSampleFrames);
  // Comparing with the program's own tables shows that the stored addresses were replaced.
  EXPECT_EQ(p.waveMixCurve, gDefaultTable.values);
  EXPECT_EQ(p.waveTableA, gDefaultTable.values);
  EXPECT_EQ(p.filterQCurve, gDefaultTable.values);
  EXPECT_EQ(p.pattern, gPatternCount > 0 ? gPatterns[0] : nullptr);
  EXPECT_EQ(z.ampEnvelope, &gOnOffEnvelope);
  EXPECT_EQ(z.waveEnvelope, &gOnOffEnvelope);
  EXPECT_EQ(z.loadFile, nullptr);
  for (const DynLoadSlot& slot : z.dynSlots) EXPECT_EQ(slot.file, nullptr);
  const WaveformGeometry g = CurrentWaveformGeometry();
  // The stored 99,999 is held to the last column, and the -5 below to column 0.
  EXPECT_EQ(gSampleCursorColumn, g.columns - 1);
  EXPECT_EQ(gSampleEditorState.playColumn, 0);
  EXPECT_EQ(gSampleRecordReturn.cursorColumn, g.columns - 1);
  // Stored as 0; a minimum of 1 keeps a division by it defined.
  EXPECT_GE(gSampleEditorState.framesPerColumn, 1);
  // Heard: the voice reads inside the buffer buffer after buffer.
  StartAudio();
  StartAudition(0);
  ASSERT_NE(gActiveVoices, nullptr) << "the audition sounds";
  // One buffer at a time, so that positions are checked after each buffer and not just at the end.
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(RenderOfflineBuffers(1), 1);
    for (Voice* v = gActiveVoices; v != nullptr; v = v->Next) {
      EXPECT_GE(v->Position, 0);
      EXPECT_LT(v->Position, gSampleFrames);
    }
  }
  StopAudition();
  StopAudio();
}

}  // namespace
