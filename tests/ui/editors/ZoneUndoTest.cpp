// Zone undo, redo, copy and paste through the Edit commands with the Zone editor in front:
// which zone they act on, what a paste keeps, the link checks, the counts the audio thread
// keeps, pointers after a library replace, a snapshot dropped after a zone load, Edit item 1.
#include <cstring>

#include "app/menus/EditCommands.h"
#include "app/menus/EditMenu.h"
#include "app/menus/MenuBar.h"
#include "data/records/EnvelopeRecord.h"
#include "data/records/Memory.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneRegion.h"
#include "data/samples/SampleBufferSize.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/ui/editors/ZoneEditorFixture.h"
#include "ui/editors/ZoneUndo.h"

namespace {

class ZoneUndoTest : public ZoneEditorTest {
 protected:
  void SetUp() override {
    ZoneEditorTest::SetUp();
    ResetZoneUndo();
    gZoneEditorClipboard.valid = 0;
    savedFrames_ = gSampleFrames;
    gSampleFrames = 441000;  // restores keep regions inside the buffer
    auto* table = static_cast<TableRecord*>(AllocClear(sizeof(TableRecord)));
    SetField(table->name, "Ramp");
    table->length = 1;
    table->values = static_cast<float*>(AllocClear(kTableValueCount * sizeof(float)));
    gTables[gTableCount++] = table;
    auto* envelope = static_cast<EnvelopeRecord*>(AllocClear(sizeof(EnvelopeRecord)));
    SetField(envelope->name, "Swell");
    gEnvelopes[gEnvelopeCount++] = envelope;
  }
  void TearDown() override {
    gSampleFrames = savedFrames_;
    ZoneEditorTest::TearDown();
  }
  int32_t savedFrames_ = 0;
  // An edit as the handlers make it: the snapshot, then the change.
  static void Edit(ZoneRecord& zone, int32_t start) {
    Show(zone.index);
    SaveZoneUndo();
    WriteZoneRegion(zone, {start, zone.play.baseLength});
  }
  static std::string UndoItem() {
    AdjustEditMenu(kZoneEditorWindow);
    return GetMenuItemText(kEditMenuId, 1);
  }
};

TEST_F(ZoneUndoTest, UndoActsOnlyOnTheZoneItBelongsTo) {
  while (gZoneCount < 6) AddZone(kZonePlay);
  ZoneRecord& three = *gZones[3];
  WriteZoneRegion(three, {1000, 5000});
  Edit(three, 9000);
  Show(5);
  const int32_t fiveStart = gZones[5]->play.start;
  UndoCommand();
  EXPECT_EQ(three.play.start, 9000);
  EXPECT_EQ(gZones[5]->play.start, fiveStart);
  EXPECT_EQ(UndoItem(), "Undo");
  Show(3);
  UndoCommand();
  EXPECT_EQ(three.play.start, 1000);
  EXPECT_EQ(three.startUnits * 1024 + three.startRemainder, 1000);
  EXPECT_EQ(UndoItem(), "Redo");
}

TEST_F(ZoneUndoTest, UndoRedoUndoSwitchesBetweenBeforeAndAfter) {
  ZoneRecord& zone = *AddZone(kZonePlay);
  WriteZoneRegion(zone, {1000, 5000});
  EXPECT_EQ(ZoneUndoState(), -1);
  Edit(zone, 9000);
  EXPECT_EQ(UndoItem(), "Undo");
  const struct {
    int32_t start;
    const char* item;
  } steps[] = {{1000, "Redo"}, {9000, "Undo"}, {1000, "Redo"}};
  for (const auto& s : steps) {
    UndoCommand();
    EXPECT_EQ(zone.play.start, s.start);
    EXPECT_EQ(zone.index, gZoneCount - 1);
    EXPECT_EQ(UndoItem(), s.item);
  }
}

TEST_F(ZoneUndoTest, ARestoreKeepsTheCountsTheAudioThreadKeeps) {
  ZoneRecord& zone = *AddZone(kZonePlay);
  Edit(zone, 9000);
  zone.play.soundingVoices = 3;  // three notes started since the snapshot
  zone.usedInPreset = 1;
  UndoCommand();
  EXPECT_EQ(zone.play.soundingVoices, 3);
  EXPECT_EQ(zone.usedInPreset, 1);
  CopyCommand();
  ZoneRecord& other = *AddZone(kZonePlay);
  Show(other.index);
  other.play.soundingVoices = 1;
  PasteCommand();
  EXPECT_EQ(other.play.soundingVoices, 1);
  EXPECT_EQ(other.usedInPreset, 0);
}

TEST_F(ZoneUndoTest, PasteKeepsNameIndexIdAndColourAndTakesEverythingElse) {
  ZoneRecord& source = *AddZone(kZoneRec, 0, "Source");
  WriteZoneRegion(source, {4096, 2048});
  source.play.playMode = 2;
  source.levelTable = 0;
  source.ampEnvelopeIndex = 0;
  source.colour = 7;
  ZoneRecord& target = *AddZone(kZonePlay, 0, "Target");
  target.colour = 3;
  target.play.id = 4321;
  Show(source.index);
  CopyCommand();
  Show(target.index);
  PasteCommand();
  EXPECT_EQ(BoundedField(target.name), "Target");
  EXPECT_EQ(target.index, gZoneCount - 1);
  EXPECT_EQ(target.play.id, 4321);
  EXPECT_EQ(target.colour, 3);
  EXPECT_EQ(target.play.type, kZoneRec);
  EXPECT_EQ(target.play.start, 4096);
  EXPECT_EQ(target.play.length, 2048);
  EXPECT_EQ(target.play.playMode, 2);
  EXPECT_EQ(gZoneUndo.state, 0);
  EXPECT_EQ(gZoneUndo.image.play.type, kZonePlay) << "the paste can be undone";
  UndoCommand();
  EXPECT_EQ(target.play.type, kZonePlay);
}

TEST_F(ZoneUndoTest, PasteBeforeAnyCopyBeepsAndChangesNothing) {
  ZoneRecord& zone = *AddZone(kZonePlay);
  Show(zone.index);
  const uint32_t beeps = SysBeepCount();
  ZoneRecord before;
  std::memcpy(&before, &zone, sizeof before);
  PasteCommand();
  EXPECT_EQ(SysBeepCount(), beeps + 1);
  EXPECT_EQ(std::memcmp(&before, &zone, sizeof before), 0);
  EXPECT_EQ(gZoneUndo.state, -1);
}

TEST_F(ZoneUndoTest, APastedLinkStaysOnlyWhenItIsDirect) {
  ZoneRecord& a = *AddZone(kZonePlay, 0, "A");
  ZoneRecord& b = *AddZone(kZonePlay, 0, "B");  // not linked
  ZoneRecord& c = *AddZone(kZonePlay, 0, "C");  // linked to B
  ZoneRecord& target = *AddZone(kZonePlay, 0, "T");
  c.play.linkedZone = b.index;
  struct Case {
    const char* what;
    int32_t link;  // of the copied zone A
    int32_t pasted;
  };
  const Case cases[] = {
      {"a link to itself", a.index, target.index},
      {"to an unlinked zone", b.index, b.index},
      {"to a linked zone", c.index, target.index},
      {"to the target", target.index, target.index},
      {"past the library", gZoneCount + 4, target.index},
  };
  for (const Case& k : cases) {
    a.play.linkedZone = k.link;
    Show(a.index);
    CopyCommand();
    Show(target.index);
    PasteCommand();
    EXPECT_EQ(target.play.linkedZone, k.pasted) << k.what;
  }
  // Undo applies the same check: the zone it linked to got a link of its own meanwhile.
  target.play.linkedZone = target.index;
  Show(target.index);
  SaveZoneUndo();
  target.play.linkedZone = b.index;
  UndoCommand();
  EXPECT_EQ(target.play.linkedZone, target.index);
  b.play.linkedZone = a.index;
  UndoCommand();  // the redo image links to B, which is linked now
  EXPECT_EQ(target.play.linkedZone, target.index);
}

TEST_F(ZoneUndoTest, PointersAreFetchedAgainAfterTheTableAndEnvelopeLibrariesChanged) {
  ASSERT_EQ(gTableCount, 1);
  ASSERT_GE(gEnvelopeCount, 2);
  ZoneRecord& zone = *AddZone(kZonePlay);
  zone.lengthTable = 1;
  zone.play.lengthCurve = gTables[0]->values;
  zone.ampEnvelopeIndex = gEnvelopeCount - 1;
  zone.ampEnvelope = gEnvelopes[gEnvelopeCount - 1];
  Show(zone.index);
  CopyCommand();
  SaveZoneUndo();
  // A replace of the Table Library: Table 1 is a new record with new values, the old ones
  // freed (the sanitizer build catches a restored pointer to them).
  TableRecord* old = gTables[0];
  auto* fresh = static_cast<TableRecord*>(AllocClear(sizeof(TableRecord)));
  std::memcpy(fresh, old, sizeof *fresh);
  fresh->values = static_cast<float*>(AllocClear(kTableValueCount * sizeof(float)));
  gTables[0] = fresh;
  FreeMemory(old->values);
  FreeMemory(old);
  // and of the Envelopes, with the last one gone.
  EnvelopeRecord* gone = gEnvelopes[--gEnvelopeCount];
  gEnvelopes[gEnvelopeCount] = nullptr;
  FreeMemory(gone);
  ++gEnvelopeLibraryChanges;
  PasteCommand();
  EXPECT_EQ(zone.play.lengthCurve, fresh->values);
  EXPECT_EQ(zone.ampEnvelopeIndex, gEnvelopeCount - 1);
  EXPECT_EQ(zone.ampEnvelope, gEnvelopes[zone.ampEnvelopeIndex]);
  UndoCommand();
  EXPECT_EQ(zone.play.lengthCurve, fresh->values);
  EXPECT_EQ(zone.ampEnvelope, gEnvelopes[zone.ampEnvelopeIndex]);
}

TEST_F(ZoneUndoTest, ASnapshotTakenBeforeAZoneLoadIsDropped) {
  ZoneRecord& zone = *AddZone(kZonePlay);
  Edit(zone, 9000);
  ++gZoneLibraryChanges;  // as every zone load, clear and cut does
  EXPECT_EQ(UndoItem(), "Undo");
  UndoCommand();
  EXPECT_EQ(zone.play.start, 9000);
  EXPECT_EQ(ZoneUndoState(), -1);
  Edit(zone, 100);
  UndoCommand();
  EXPECT_EQ(zone.play.start, 9000);
}

}  // namespace
