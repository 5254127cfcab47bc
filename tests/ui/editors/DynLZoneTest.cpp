// A DynL zone in the Zone editor: files dropped on its slots, slots moved and removed (directly
// and by dragging with real Qt input), the length the files give, the slot texts in both
// displays, and the mode buttons, switches and level with their enabling and dim checks.
#include <QTest>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/InitWindows.h"
#include "app/drags/DragCursors.h"
#include "app/windows/RegistryHooks.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/SampleBufferSize.h"
#include "data/setup/Preferences.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Text.h"
#include "tests/ui/editors/ZoneHandlerFixture.h"
#include "ui/editors/DynLSettings.h"
#include "ui/editors/DynLSlotDrag.h"
#include "ui/editors/DynLSlotText.h"
#include "ui/editors/DynLSlots.h"
#include "ui/editors/ZoneEditorPictures.h"
#include "ui/editors/ZoneUndo.h"

namespace {

int gRebuilds = 0;
// The font and size of every text drawn into a slot pane.
std::vector<std::pair<int16_t, int16_t>> gSlotFonts;

// Slot texts are drawn at the pen inside their panes: they count as the pane's.
void SpySlots(const DrawnText& drawn) {
  // Text in another window or outside the eight slot panes goes on to SpyText. Slot texts are
  // stored here under their pane's number, where DrawnSlots looks for them.
  const int16_t pane = PaneOfBox(drawn.box);
  if (drawn.window != gWindows[kZoneEditorWindow].window || pane < kFirstDynLSlotPane ||
      pane >= kFirstDynLSlotPane + kDynSlotCount)
    return SpyText(drawn);
  gPaneDrawings[pane].texts.push_back(drawn.utf8);
  gPaneDrawings[pane].faces.push_back(drawn.face);
  gSlotFonts.emplace_back(drawn.font, drawn.size);
}

// The name is a length byte at file[6] with the characters after it, so it is read by that length
// and not up to a zero. A null file gives "-", which keeps its place visible in Order.
std::string NameOf(const SampleFileRecord* file) {
  return file == nullptr ? "-" : std::string(reinterpret_cast<const char*>(file->file + 7), file->file[6]);
}

class DynLZoneTest : public ZoneHandlerTest {
 protected:
  // The three zone editor hooks are set after FillRegistryHooks, so they win over whatever it puts
  // there, and the list rebuild only counts. A unit is 1,024 frames of two bytes: F1's 20,480
  // bytes make 10,240 frames, 10 units. The buffer of 1 << 20 frames is far larger than the four
  // files together, so nothing is cut.
  void SetUp() override {
    ZoneHandlerTest::SetUp();
    savedFrames_ = gSampleFrames;
    gSampleFrames = 1 << 20;
    DataUiHooks hooks;
    FillRegistryHooks(hooks);
    hooks.syncZoneEditor = gZoneEditorHooks.syncZoneEditor;
    hooks.showZonePanel = gZoneEditorHooks.showZonePanel;
    hooks.reshowZoneEditor = gZoneEditorHooks.reshowZoneEditor;
    hooks.rebuildSampleList = [] { ++gRebuilds; };
    SetDataUiHooks(hooks);
    SetDrawingSpy(DrawingSpy{SpySlots, SpyPicture});
    f1_ = AddFile("F1", 20480);  // 10 units
    f2_ = AddFile("F2", 40960);  // 20 units
    f3_ = AddFile("F3", 61440);  // 30 units
    f4_ = AddFile("F4", 10240);  // 5 units
  }
  void TearDown() override {
    SetDataUiHooks(DataUiHooks{});
    gSampleFrames = savedFrames_;
    ZoneHandlerTest::TearDown();
  }

  // The file joins the registry at once, so the order of the calls gives the numbers: with an
  // empty list before, F1 to F4 are files 1 to 4, as the drops below pass them. A name may have 63
  // bytes at most.
  static SampleFileRecord* AddFile(const std::string& name, int32_t bytes) {
    auto* file = static_cast<SampleFileRecord*>(AllocClear(sizeof(SampleFileRecord)));
    file->channels = 1;
    file->bytesPerChannel = bytes;
    file->file[6] = static_cast<uint8_t>(name.size());
    std::memcpy(file->file + 7, name.data(), name.size());
    gSampleFiles[gSampleFileCount++] = file;
    return file;
  }
  // Numbers count from 1; 0 means no file, which is also what a null slot gets from Fill.
  static int32_t NumberOf(const SampleFileRecord* file) {
    for (int32_t i = 0; i < gSampleFileCount; ++i)
      if (gSampleFiles[i] == file) return i + 1;
    return 0;
  }
  // Null files take a slot and count as used, but their flag stays false. Slots after the list are
  // left as they are, and the list may hold eight files at most.
  static void Fill(ZoneRecord& zone, std::initializer_list<SampleFileRecord*> files) {
    int32_t i = 0;
    for (SampleFileRecord* file : files) zone.dynSlots[i++] = DynLoadSlot{file, NumberOf(file), file != nullptr};
    zone.dynSlotsUsed = i;
  }
  // A DynL zone shown with these files, its length as they give it; nothing drawn or taken yet.
  ZoneRecord* ShownDynL(std::initializer_list<SampleFileRecord*> files, int32_t type = kZoneDynL) {
    ZoneRecord* zone = AddZone(type, 0, "List");
    Fill(*zone, files);
    const DynLLength length = SumDynLLength(*zone, DynLSlotsOf(*zone));
    zone->lengthUnits = length.units;
    Show(zone->index);
    Settle();
    return zone;
  }
  static void Settle() {
    // Pending events are run first; cleared before that, the records would fill up again with
    // drawings that belong to the setup. ResetZoneUndo brings ZoneUndoState to -1, so a later 0
    // means that the step under test took a snapshot.
    Pump();
    ClearDrawings();
    gSlotFonts.clear();
    ResetZoneUndo();
    gRebuilds = 0;
  }
  // The used slots' files by name, "-" for a null slot.
  static std::string Order(const ZoneRecord& zone) {
    std::string order;
    // Clamped because a test stores a count of 12 while the array has eight slots.
    for (int32_t i = 0; i < std::clamp(zone.dynSlotsUsed, 0, kDynSlotCount); ++i)
      order += (i > 0 ? "," : "") + NameOf(zone.dynSlots[i].file);
    return order;
  }
  static std::vector<int16_t> DrawnSlots() {
    std::vector<int16_t> drawn;
    for (int16_t pane = kFirstDynLSlotPane; pane < kFirstDynLSlotPane + kDynSlotCount; ++pane)
      if (gPaneDrawings.count(pane) != 0) drawn.push_back(pane);
    return drawn;
  }
  static std::vector<int16_t> AllSlots() { return {70, 71, 72, 73, 74, 75, 76, 77}; }

  int32_t savedFrames_ = 0;
  SampleFileRecord* f1_ = nullptr;
  SampleFileRecord* f2_ = nullptr;
  SampleFileRecord* f3_ = nullptr;
  SampleFileRecord* f4_ = nullptr;
};

// Panes 70 to 77 are slots 0 to 7. A drop on pane 76 aims at slot 6, but F4 lands in slot 3 behind
// F3, and only pane 73 is redrawn. Replacing F2 changes the length to 10 + 5 + 30 = 45 and redraws
// all eight, as the running ends after it move too. Moves and removals take slot numbers, not
// panes.
TEST_F(DynLZoneTest, DropsMovesAndRemovesOnThreeFiles) {
  struct Case {
    const char* what;
    std::function<void(ZoneRecord&)> act;
    const char* order;
    int32_t lengthUnits;
    std::vector<int16_t> drawn;
    // Drops take the undo snapshot themselves; a direct move or removal does not, and in the drag
    // test it comes from the drag.
    bool snapshot;
    int rebuilds;
  };
  const Case cases[] = {
      {"a drop on an empty slot goes after the last used one",
       [this](ZoneRecord&) { DropSampleOnDynLSlot(f4_, 4, 76); }, "F1,F2,F3,F4", 65, {73}, true, 1},
      {"a drop on a used slot replaces its file", [this](ZoneRecord&) { DropSampleOnDynLSlot(f4_, 4, 71); },
       "F1,F4,F3", 45, AllSlots(), true, 1},
      {"a drop on a zone that is not DynL only rebuilds the list",
       [this](ZoneRecord& z) {
         z.play.type = kZonePlay;
         DropSampleOnDynLSlot(f4_, 4, 73);
       },
       "F1,F2,F3", 60, {}, false, 1},
      {"F1 onto empty slot 6 goes to the end", [](ZoneRecord&) { MoveDynLSlot(0, 6); }, "F2,F3,F1", 60, AllSlots(), false, 0},
      {"F3 onto empty slot 6 stays", [](ZoneRecord&) { MoveDynLSlot(2, 6); }, "F1,F2,F3", 60, AllSlots(), false, 0},
      {"F1 onto F3 swaps them", [](ZoneRecord&) { MoveDynLSlot(0, 2); }, "F3,F2,F1", 60, AllSlots(), false, 0},
      {"an empty slot does not move", [](ZoneRecord&) { MoveDynLSlot(4, 1); }, "F1,F2,F3", 60, {}, false, 0},
      {"removing slot 2 of three leaves two and their length",
       [](ZoneRecord& z) { RemoveDynLSlot(z.index, 1); }, "F1,F3", 40, AllSlots(), false, 0},
      {"a slot at the count is refused", [](ZoneRecord& z) { RemoveDynLSlot(z.index, 3); }, "F1,F2,F3", 60, {}, false, 0},
      {"a slot far beyond it too", [](ZoneRecord& z) { RemoveDynLSlot(z.index, 900); }, "F1,F2,F3", 60, {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneRecord* zone = ShownDynL({f1_, f2_, f3_});
    c.act(*zone);
    EXPECT_EQ(Order(*zone), c.order);
    EXPECT_EQ(zone->lengthUnits, c.lengthUnits);
    EXPECT_EQ(DrawnSlots(), c.drawn);
    EXPECT_EQ(ZoneUndoState(), c.snapshot ? 0 : -1);
    EXPECT_EQ(gRebuilds, c.rebuilds);
    for (int32_t i = zone->dynSlotsUsed; i < kDynSlotCount; ++i) EXPECT_EQ(zone->dynSlots[i].file, nullptr) << i;
  }
}

// Each drop on the last pane fills the first free slot, so eight of them make 8 x 10 = 80 units.
// With none free, the drop replaces slot 7 itself and the files add up to 7 x 10 + 20 = 90.
TEST_F(DynLZoneTest, EightDropsFillTheSlotsAndACountFromAFileBoundsNothing) {
  ZoneRecord* zone = ShownDynL({});
  for (int16_t i = 0; i < kDynSlotCount; ++i) DropSampleOnDynLSlot(f1_, 1, 77);
  EXPECT_EQ(Order(*zone), "F1,F1,F1,F1,F1,F1,F1,F1");
  EXPECT_EQ(zone->lengthUnits, 80);
  DropSampleOnDynLSlot(f2_, 2, 77);  // every slot is used now: the last one is replaced
  EXPECT_EQ(zone->dynSlotsUsed, 8);
  EXPECT_EQ(NameOf(zone->dynSlots[7].file), "F2");

  zone->dynSlotsUsed = 12;  // as a damaged file might hold
  RemoveDynLSlot(zone->index, 9);
  EXPECT_EQ(zone->dynSlotsUsed, 12) << "refused: only eight slots exist";
  // The count is brought down to the eight slots before one is taken away, so 12 becomes 7 and not
  // 11.
  RemoveDynLSlot(zone->index, 0);
  EXPECT_EQ(zone->dynSlotsUsed, 7);
  EXPECT_EQ(zone->lengthUnits, 80) << "six of F1 and F2";
}

// Each file gives whole units only: 63,487 bytes are 31,743 frames, of which 30 x 1,024 = 30,720
// count. The end is the start plus the frames. When the buffer cuts the sum, units and remainder
// are worked out anew: 100,000 - 90,000 leaves 10,000 frames, 9 units (9,216) and a remainder of
// 784. Otherwise the zone's remainder passes through without being added to the frames.
TEST_F(DynLZoneTest, TheLengthIsTheSumOfTheFilesHeldInsideTheBuffer) {
  SampleFileRecord* odd = AddFile("Odd", 61440 + 2047);  // 30 units, the rest dropped
  SampleFileRecord* negative = AddFile("Neg", -4096);
  struct Case {
    const char* what;
    std::vector<SampleFileRecord*> files;
    int32_t used;  // as stored, may lie
    int32_t bufferFrames, start;
    DynLLength expected;
  };
  const Case cases[] = {
      {"each file's units rounded down, the remainder kept", {f1_, f2_, odd}, 3, 1 << 20, 1000, {60, 77, 61440, 62440}},
      {"a negative byte count counts as none", {negative, f1_}, 2, 1 << 20, 0, {10, 77, 10240, 10240}},
      {"a null slot inside the count is skipped", {f1_, nullptr, f2_}, 3, 1 << 20, 0, {30, 77, 30720, 30720}},
      {"slots beyond the count do not count", {f1_, f2_, f3_}, 1, 1 << 20, 0, {10, 77, 10240, 10240}},
      {"a count above eight counts eight", {f1_, f1_, f1_, f1_, f1_, f1_, f1_, f1_}, 12, 1 << 20, 0, {80, 77, 81920, 81920}},
      {"cut at the buffer's end, units and remainder again", {f1_, f2_}, 2, 100000, 90000, {9, 784, 10000, 100000}},
      {"a start past the buffer leaves nothing", {f1_}, 1, 100000, 200000, {0, 0, 0, 200000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneRecord zone{};
    for (size_t i = 0; i < c.files.size(); ++i) zone.dynSlots[i] = DynLoadSlot{c.files[i], 1, c.files[i] != nullptr};
    zone.dynSlotsUsed = c.used;
    zone.play.start = c.start;
    zone.lengthRemainder = 77;
    gSampleFrames = c.bufferFrames;
    const DynLLength length = SumDynLLength(zone, DynLSlotsOf(zone));
    EXPECT_EQ(length.units, c.expected.units);
    EXPECT_EQ(length.remainder, c.expected.remainder);
    EXPECT_EQ(length.frames, c.expected.frames);
    EXPECT_EQ(length.end, c.expected.end);
  }
  // A drop writes the length into every field the engine reads, the end from the zone's start.
  gSampleFrames = 1 << 20;
  // absoluteStart gets a different value below, so the end can only come right from play.start:
  // 500 + 30,720 = 31,220.
  ZoneRecord* zone = ShownDynL({f1_});
  zone->play.start = 500;
  zone->play.absoluteStart = 9000;
  DropSampleOnDynLSlot(f2_, 2, 75);
  EXPECT_EQ(zone->lengthUnits, 30);
  EXPECT_EQ(zone->play.length, 30720);
  EXPECT_EQ(zone->play.baseLength, 30720);
  EXPECT_EQ(zone->play.end, 31220);
}

// Each line is the name cut or padded to 20 characters, the file's length and the running end. The
// end comes from the summed sizes, not from the rounded lengths: 6.77 and 0.02 would give 6.79,
// but 599,848 bytes are 6 s and 70,648 of 88,200, so 6.80. In K samples 100,000 bytes are 50,000
// frames, 48 whole units.
TEST_F(DynLZoneTest, SlotTextsInBothDisplays) {
  SampleFileRecord* kick = AddFile("Kick", 100000);
  SampleFileRecord* longName = AddFile("A forty character long sample file name!", 409600);
  // 0x8E is é in Mac Roman; the spy sees it as UTF-8, and the padding must count it as one
  // character.
  SampleFileRecord* accented = AddFile("Caf\x8E", 88200);
  SampleFileRecord* overlong = AddFile("", 2048);
  overlong->file[6] = 255;  // a length byte from a damaged file: held to the 63 bytes there are
  std::memset(overlong->file + 7, 'x', 63);
  gPreferences.showLengthInKSamples = 0;
  ZoneRecord* zone = ShownDynL({kick, longName, accented, overlong});
  ClearDrawings();
  DrawDynLSlots();
  const std::string pad16(16, ' ');
  // Seconds: whole seconds of 88,200 bytes, then hundredths of the rest (11,800 of 88,200: 13).
  EXPECT_EQ(TextIn(70), "Kick" + pad16 + "   1.13   1.13");
  EXPECT_EQ(TextIn(71), "A forty character lo   4.64   5.77");
  EXPECT_EQ(TextIn(72), "Café" + pad16 + "   1.00   6.77");
  EXPECT_EQ(TextIn(73), std::string(20, 'x') + "   0.02   6.80");
  EXPECT_EQ(TextIn(74), std::string(30, ' '));
  for (const auto& [font, size] : gSlotFonts) {
    EXPECT_EQ(font, kMonacoFont);
    EXPECT_EQ(size, 9);
  }
  gPreferences.showLengthInKSamples = 1;
  DrawDynLSlots();
  EXPECT_EQ(TextIn(70), "Kick" + pad16 + "    48    48");
  EXPECT_EQ(TextIn(71), "A forty character lo   200   248");
  EXPECT_EQ(TextIn(73), std::string(20, 'x') + "     1   292");
  // A null slot inside the count shows as empty and adds nothing to the ends after it.
  zone->dynSlots[1].file = nullptr;
  DrawDynLSlots();
  EXPECT_EQ(TextIn(71), std::string(30, ' '));
  // The end follows on from the first file directly: 48 + 43 = 91, without the 200 of the emptied
  // slot.
  EXPECT_EQ(TextIn(72), "Café" + pad16 + "    43    91");
  // The panel draws the used slots only.
  ClearDrawings();
  ReshowZoneEditor();
  EXPECT_EQ(DrawnSlots(), (std::vector<int16_t>{70, 72, 73}));
  Capture("dynl-slots");
}

// Listen needs mode 1, Merge needs mode 0, Only One needs Offset, and Offset works in both modes.
// A check is drawn set only if its switch is both set and enabled; the stored value survives being
// disabled and shows again when the mode comes back.
TEST_F(DynLZoneTest, SwitchesChangeOnlyWhileEnabledAndDimTheirChecks) {
  struct Case {
    const char* what;
    int32_t mode, offset;
    int16_t pane;
    int32_t ZoneRecord::*field;
    bool changes;
  };
  const Case cases[] = {
      {"Listen in mode 0", 0, 0, 65, &ZoneRecord::dynListen, false},
      {"Listen in mode 1", 1, 0, 65, &ZoneRecord::dynListen, true},
      {"Offset in mode 0", 0, 0, 66, &ZoneRecord::dynOffset, true},
      {"Offset in mode 1", 1, 1, 66, &ZoneRecord::dynOffset, true},
      {"Only One without Offset", 0, 0, 67, &ZoneRecord::dynOnlyOne, false},
      {"Only One with Offset", 1, 1, 67, &ZoneRecord::dynOnlyOne, true},
      {"Merge in mode 0", 0, 0, 68, &ZoneRecord::dynMerge, true},
      {"Merge in mode 1", 1, 0, 68, &ZoneRecord::dynMerge, false},
      {"the level in mode 1", 1, 0, 69, &ZoneRecord::dynLevel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneRecord* zone = AddZone(kZoneDynL);
    zone->dynMode = c.mode;
    zone->dynOffset = c.offset;
    Show(zone->index);
    Settle();
    const int32_t before = zone->*c.field;
    ClickWith(c.pane, 0);
    EXPECT_EQ(zone->*c.field != before, c.changes);
    EXPECT_EQ(ZoneUndoState(), c.changes ? 0 : -1) << "a disabled switch takes no snapshot";
    if (c.changes && zone->*c.field != 0) {
      EXPECT_EQ(PictureIn(c.pane), kCheckOnPicture);
    }
    if (!c.changes) {
      EXPECT_EQ(gPaneDrawings.count(c.pane), 0u);
    }
  }

  // "Only One" set, then "Offset" switched off: the check goes dim, the switch stays set.
  ZoneRecord* zone = AddZone(kZoneDynL);
  zone->dynOffset = 1;
  zone->dynOnlyOne = 1;
  zone->dynMerge = 1;
  Show(zone->index);
  Settle();
  ClickWith(66, 0);
  EXPECT_EQ(zone->dynOffset, 0);
  EXPECT_EQ(PictureIn(67), kCheckOffPicture);
  EXPECT_TRUE(LooseText("Only One"));
  ClickWith(67, 0);
  EXPECT_EQ(zone->dynOnlyOne, 1) << "cannot be switched off either";

  // Mode 1: its button marked, "Merge" dim, "Listen" enabled; the level stays as typed before.
  TypeInto(69, "150");
  // Typed levels are held to 1 to 100: 150 becomes 100, and 0 becomes 1.
  EXPECT_EQ(zone->dynLevel, 100);
  TypeInto(69, "0");
  EXPECT_EQ(zone->dynLevel, 1);
  // Set directly, since a click on Listen does nothing in mode 0; its check must appear as soon as
  // mode 1 enables it.
  zone->dynListen = 1;
  ClearDrawings();
  ClickWith(64, 0);
  EXPECT_EQ(zone->dynMode, 1);
  EXPECT_EQ(PictureIn(64), kRadioMarkPicture);
  EXPECT_EQ(PictureIn(68), kCheckOffPicture);
  EXPECT_EQ(PictureIn(65), kCheckOnPicture);
  for (const char* label : {"Listen", "Offset", "Only One", "Merge", "Level"}) EXPECT_TRUE(LooseText(label)) << label;
  ClickWith(63, 0);
  EXPECT_EQ(zone->dynMode, 0);
  EXPECT_EQ(PictureIn(63), kRadioMarkPicture);
  EXPECT_EQ(PictureIn(68), kCheckOnPicture);
  EXPECT_EQ(PictureIn(65), kCheckOffPicture);
}

// RemoveDynLSlot goes by zone number, not by the zone on show, so the hidden one must still get
// its new slots, count, length (20 + 30 = 50 units) and end.
TEST_F(DynLZoneTest, ASlotRemovedFromAZoneNotShownRedrawsNothing) {
  ZoneRecord* hidden = AddZone(kZoneDynL, 0, "Hidden");
  Fill(*hidden, {f1_, f2_, f3_});
  ZoneRecord* shown = ShownDynL({f4_});
  RemoveDynLSlot(hidden->index, 0);
  EXPECT_EQ(Order(*hidden), "F2,F3");
  EXPECT_EQ(hidden->dynSlotsUsed, 2);
  EXPECT_EQ(hidden->lengthUnits, 50);
  EXPECT_EQ(hidden->play.end, hidden->play.start + 50 * 1024);
  EXPECT_EQ(Order(*shown), "F4");
  EXPECT_TRUE(DrawnSlots().empty());
}

// The slot drags with real Qt input: the pointer moved by the script while the outline follows.
class DynLSlotDragTest : public DynLZoneTest {
 protected:
  // Presses on slot pane `from`, moves to `to` (global), notes the cursor and then releases.
  void Drag(int16_t from, Point to) {
    // The handler follows the pointer itself and returns only after the release, so the steps are
    // queued beforehand. They run in the order of their numbers: the move, then the look at cursor
    // and frame while the button is still down, then the release. A failed Press leaves only this
    // helper, not the test that called it.
    ASSERT_TRUE(Press(from, 0));
    ScriptAt(1, [to] { QTest::mouseMove(FieldTestHandle(), Q(to)); });
    ScriptAt(4, [this] {
      cursor_ = CurrentCursorId();
      framed_ = Image();
    });
    ScriptAt(6, [to] { QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(to)); });
    StartScript();
    gWindows[kZoneEditorWindow].handlers[from](from);
    EXPECT_EQ(UnrunScriptSteps(), 0);
    FlushEvents();
  }
  static bool FramedAt(const QImage& image, const QImage& before, int16_t pane) {
    const Rect r = ZonePaneRect(pane);
    // Both side edges must differ from the picture taken before the drag; one changed edge alone
    // does not count as a frame. The right bound lies just outside the pane, hence the - 1.
    return image.pixel(r.left, r.top + 5) != before.pixel(r.left, r.top + 5) &&
           image.pixel(r.right - 1, r.top + 5) != before.pixel(r.right - 1, r.top + 5);
  }
  int16_t cursor_ = 0;
  QImage framed_;
};

TEST_F(DynLSlotDragTest, OntoAnotherSlotItMovesOutOfTheWindowItLeavesOnItselfNothing) {
  ZoneRecord* zone = ShownDynL({f1_, f2_, f3_});
  QImage before = Image();
  Drag(70, PaneCentre(72));
  EXPECT_EQ(cursor_, kCanDropCursor);
  EXPECT_TRUE(FramedAt(framed_, before, 72)) << "the slot under the pointer is framed";
  EXPECT_FALSE(FramedAt(framed_, before, 70));
  EXPECT_EQ(Order(*zone), "F3,F2,F1");
  EXPECT_EQ(ZoneUndoState(), 0);
  EXPECT_EQ(CurrentCursorId(), -1) << "the arrow after the drag";

  Settle();
  before = Image();
  // 30 to the right of the centre is still inside pane 71, so the slot is dropped on itself.
  Drag(71, P(PaneCentre(71).h + 30, PaneCentre(71).v));
  EXPECT_EQ(cursor_, kCanDropCursor);
  EXPECT_EQ(Order(*zone), "F3,F2,F1");
  EXPECT_EQ(ZoneUndoState(), 0) << "the snapshot came before the drag";
  EXPECT_EQ(Image(), before) << "the frame is gone";

  Settle();
  const Rect content = WindowContentRect(gWindows[kZoneEditorWindow].window);
  // The point lies to the right of the window if the screen has room for it there, else to the
  // left.
  const Point outside = content.right + 60 < gScreenLimits.right ? P(content.right + 40, content.top + 40)
                                                                 : P(content.left - 40, content.top + 40);
  Drag(71, outside);
  EXPECT_EQ(cursor_, kCrossCursor);
  EXPECT_EQ(Order(*zone), "F3,F1");
  EXPECT_EQ(zone->lengthUnits, 40);
  EXPECT_EQ(ZoneUndoState(), 0);

  Settle();
  ClickWith(73, 0);  // an empty slot is not dragged
  EXPECT_EQ(Order(*zone), "F3,F1");
  EXPECT_EQ(ZoneUndoState(), -1);
}

}  // namespace
