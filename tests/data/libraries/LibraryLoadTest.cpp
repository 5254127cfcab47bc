// Loading library files: bad input, append and replace, the fix-ups and their reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/data/HexFixture.h"
#include "tests/data/LibraryWorld.h"
#include "data/codecs/EnvelopeCodec.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/records/EnvelopeRecord.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryLoaders.h"
#include "data/libraries/LibraryWriters.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PatternRecord.h"
#include "data/records/PresetDefaults.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/ReportZoneLibraryChanges.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneRecord.h"

namespace {

// Repeats the single fixture record, giving a file body without a header; a count of 0 gives an
// empty body.
std::vector<uint8_t> Envelopes(int count) {
  const std::vector<uint8_t> one = ReadHexFixture("envelope-record.hex", kEnvelopeRecordSize);
  std::vector<uint8_t> all;
  for (int i = 0; i < count; ++i) all.insert(all.end(), one.begin(), one.end());
  return all;
}

// A damaged file, the answer to the append question, and what must remain. In an append the count
// starts from 2, so a file with two whole records and a cut third gives 4; the same file in a
// replace gives 2.
struct BadEnvelopeFile {
  const char* what;
  std::vector<uint8_t> bytes;
  bool append;
  int32_t expectedCount;  // with "On Off" and one Envelope before the load
  const char* expectedNote;  // title of the file error note, or null
};

using EnvelopeLoad = LibraryWorld;

TEST_F(EnvelopeLoad, BadFilesKeepExactlyTheCompleteRecords) {
  std::vector<uint8_t> cut = LibraryImage("Vorn3Envelopes", 3, Envelopes(3));
  cut.resize(cut.size() - 60);  // the third record cut in the middle
  std::vector<uint8_t> tailAfterNul = LibraryImage("Vorn3Envelopes", 1, Envelopes(1));
  tailAfterNul[15] = 'X';  // bytes after the magic's NUL are not compared
  std::vector<uint8_t> noNul = LibraryImage("Vorn3Envelopes", 1, Envelopes(1));
  // The magic has 14 letters, so its NUL is byte 14 of the 16-byte field. Both remaining bytes are
  // overwritten to leave no terminator at all.
  noNul[14] = 'Z';
  noNul[15] = 'Z';
  std::vector<uint8_t> noCount = LibraryImage("Vorn3Envelopes", 0, {});
  // The header is 16 bytes of magic and 4 of count; 18 bytes leave half a count. The load must
  // then give up before it replaces anything, so the library keeps its 2 Envelopes.
  noCount.resize(18);
  const BadEnvelopeFile cases[] = {
      {"wrong magic", LibraryImage("Vorn3Tables", 1, Envelopes(1)), true, 2, nullptr},
      {"magic without NUL", noNul, true, 2, nullptr},
      {"garbage after the NUL", tailAfterNul, true, 3, nullptr},
      {"shorter than a magic", {'V', 'o', 'r', 'n'}, true, 2, "Unexpected end of file!"},
      {"no count", noCount, false, 2, "Unexpected end of file!"},
      {"negative count replaces with nothing", LibraryImage("Vorn3Envelopes", -5, Envelopes(2)),
       false, 1, nullptr},
      {"cut mid-record, append", cut, true, 4, "Unexpected end of file!"},
      {"cut mid-record, replace", cut, false, 2, "Unexpected end of file!"},
      {"count beyond the file", LibraryImage("Vorn3Envelopes", 1000000, Envelopes(1)), true, 3,
       "Unexpected end of file!"},
  };
  for (const BadEnvelopeFile& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one test body, so the world is torn down and set up by hand; otherwise the
    // counts of one case would carry into the next.
    EmptyAllLibraries();
    SetUp();
    AddEnvelopes(1);
    ui->notes.clear();
    ui->appendAnswers = {c.append};
    WriteBytes(folder.Path("env"), c.bytes);
    Work("env");
    LoadEnvelopeLibraryFile();
    EXPECT_EQ(gEnvelopeCount, c.expectedCount);
    for (int32_t i = 0; i < gEnvelopeCount; ++i) ASSERT_NE(gEnvelopes[i], nullptr);
    // Slots past the count must be null, so that a failed or shorter load leaves no pointer to a
    // record that is gone.
    for (int32_t i = gEnvelopeCount; i < kMaxEnvelopes; ++i) ASSERT_EQ(gEnvelopes[i], nullptr);
    if (c.expectedNote) {
      ASSERT_EQ(ui->notes.size(), 1u);
      EXPECT_EQ(ui->notes[0].first, c.expectedNote);
    } else {
      EXPECT_TRUE(ui->notes.empty());
    }
  }
}

TEST_F(EnvelopeLoad, AppendStopsAtTheMaximumAndReplaceKeepsOnOffInSlotZero) {
  // Three slots of 128 stay free, so only three of the file's ten records fit.
  AddEnvelopes(124);  // 125 with "On Off"
  WriteBytes(folder.Path("env"), LibraryImage("Vorn3Envelopes", 10, Envelopes(10)));
  Work("env");
  ui->menus[LibraryMenu::Envelopes].clear();  // "On Off" entered the menu when it was made
  ui->appendAnswers = {true};
  // The counter tells holders of Envelope numbers that those numbers may now mean other records.
  // Appending leaves existing positions alone, so it must not move.
  const uint32_t changes = gEnvelopeLibraryChanges;
  LoadEnvelopeLibraryFile();
  EXPECT_EQ(gEnvelopeLibraryChanges, changes) << "an append renumbers nothing";
  EXPECT_EQ(gEnvelopeCount, 128);
  EXPECT_STREQ(gEnvelopes[127]->name, "Slow Pad");
  EXPECT_EQ(ui->menus[LibraryMenu::Envelopes].size(), 3u);  // only the new names

  ui->appendAnswers = {false};
  // Slot 0 keeps its address through a replace and only its contents change; the file's ten
  // records therefore fill slots 0 to 9 and "On Off" is gone.
  EnvelopeRecord* const zero = gEnvelopes[0];
  LoadEnvelopeLibraryFile();
  EXPECT_EQ(gEnvelopeLibraryChanges, changes + 1) << "a replace does";
  EXPECT_EQ(gEnvelopeCount, 10);
  EXPECT_EQ(gEnvelopes[0], zero);  // the static record, now holding the file's first
  EXPECT_STREQ(gEnvelopes[0]->name, "Slow Pad");
  EXPECT_EQ(ui->rows[LibraryKind::Envelopes].front(), "  Slow Pad");
}

TEST_F(EnvelopeLoad, ZonesPointingPastTheEnvelopesAreBroughtBack) {
  AddEnvelopes(5);
  AddZones(2);
  // Indices count from 0, and with "On Off" there are six Envelopes, so 5 and 4 are valid until
  // the replace leaves two. Both then move to the last one, index 1, and the pointers must follow
  // the indices.
  gZones[0]->ampEnvelopeIndex = 5;
  gZones[1]->waveEnvelopeIndex = 4;
  WriteBytes(folder.Path("env"), LibraryImage("Vorn3Envelopes", 2, Envelopes(2)));
  Work("env");
  ui->appendAnswers = {false};
  LoadEnvelopeLibraryFile();
  ASSERT_EQ(gEnvelopeCount, 2);
  EXPECT_EQ(gZones[0]->ampEnvelopeIndex, 1);
  EXPECT_EQ(gZones[0]->ampEnvelope, gEnvelopes[1]);
  EXPECT_EQ(gZones[1]->waveEnvelopeIndex, 1);
  EXPECT_EQ(gZones[1]->waveEnvelope, gEnvelopes[1]);
  EXPECT_EQ(gZones[1]->frequencyEnvelope, gEnvelopes[0]);
}

// A file keeps the steps of the buffer size it was saved at; after an append or a replace every
// Envelope has the steps of the running time table (worked out by hand for entry i = 1000 - 10 i).
TEST_F(EnvelopeLoad, LoadedEnvelopesGetTheStepsOfTheRunningTable) {
  // The time table is global, so it is put back at the end for the tests that follow.
  int32_t saved[kEnvelopeTimeEntries];
  std::memcpy(saved, gEnvelopeTimeTable, sizeof saved);
  // The stored steps come from this table and must differ from the expected ones, or a loader that
  // merely kept them would pass. Attack 99, decay 9 and release 3 use entries 0, 90 and 96: here
  // 200, 20 and 8, with the running table 1000, 100 and 40.
  for (int i = 0; i < kEnvelopeTimeEntries; ++i) gEnvelopeTimeTable[i] = 200 - 2 * i;  // another size
  EnvelopeRecord stored{};
  std::strcpy(stored.name, "Saved Elsewhere");
  stored.attack = 99;
  stored.decay = 9;
  stored.sustain = 50;
  stored.release = 3;
  ComputeEnvelopeRates(stored);
  std::vector<uint8_t> records(kEnvelopeRecordSize);
  EncodeEnvelopeRecord(stored, std::span<uint8_t, kEnvelopeRecordSize>(records));
  WriteBytes(folder.Path("env"), LibraryImage("Vorn3Envelopes", 1, records));
  for (int i = 0; i < kEnvelopeTimeEntries; ++i) gEnvelopeTimeTable[i] = 1000 - 10 * i;  // the running size

  for (bool append : {true, false}) {
    SCOPED_TRACE(append ? "append" : "replace");
    Work("env");
    ui->appendAnswers = {append};
    LoadEnvelopeLibraryFile();
    // The loaded record is the last one in both passes: behind the existing Envelopes after an
    // append, alone after a replace.
    const EnvelopeRecord& e = *gEnvelopes[gEnvelopeCount - 1];
    ASSERT_STREQ(e.name, "Saved Elsewhere");
    EXPECT_EQ(e.durations[0], 1000);
    EXPECT_EQ(e.durations[1], 100);
    EXPECT_EQ(e.durations[2], 40);
    EXPECT_FLOAT_EQ(e.steps[0], 1.0f / 1000.0f);
    EXPECT_FLOAT_EQ(e.steps[1], -0.5f / 100.0f);
    // The release falls from the sustain level of 0.5 to slightly below zero, hence 0.50001 over
    // 40 steps.
    EXPECT_FLOAT_EQ(e.steps[2], -0.50001f / 40.0f);
    EXPECT_FLOAT_EQ(e.sustainLevel, 0.5f);
  }
  std::memcpy(gEnvelopeTimeTable, saved, sizeof saved);
}

using TableLoad = LibraryWorld;

TEST_F(TableLoad, ReplacingWithFewerTablesRelinksZonesAndSaysSo) {
  AddTables(3, 10);
  Work("tables");
  ASSERT_EQ(WriteTableLibraryFile(), 0);
  // 20 + 3 x (24 + 40) bytes.
  EXPECT_EQ(ReadBytes(folder.Path("tables")).size(), 212u);
  // The file now holds three short Tables; the world is rebuilt with six long ones so that the
  // replace shrinks both the count and the lengths.
  EmptyAllLibraries();
  SetUp();
  AddTables(6, 512);
  AddZones(1);
  // Table numbers count from 1. With three Tables left, 5 and 6 are too high and become 2, one
  // less than the count, which is gTables[1]. The negative pan number selects no Table, so its
  // curve stays null.
  gZones[0]->levelTable = 5;
  gZones[0]->panTable = -2;
  gZones[0]->waveTableANumber = 6;
  Work("tables");
  ui->appendAnswers = {false};
  LoadTableLibraryFile();
  ASSERT_EQ(gTableCount, 3);
  EXPECT_EQ(gTables[0]->length, 10);
  EXPECT_EQ(gTables[2]->values[9], 9.0f);
  EXPECT_EQ(gTables[2]->values[10], 0.0f);  // values beyond the stored length
  EXPECT_EQ(gZones[0]->levelTable, 2);
  EXPECT_EQ(gZones[0]->play.levelCurve, gTables[1]->values);
  EXPECT_EQ(gZones[0]->play.panCurve, nullptr);
  EXPECT_EQ(gZones[0]->waveTableANumber, 2);
  EXPECT_EQ(ui->alerts, std::vector<int>{57});
  EXPECT_EQ(ui->menus[LibraryMenu::Tables], (std::vector<std::string>{"T1", "T2", "T3"}));
}

using ZoneLoad = LibraryWorld;

TEST_F(ZoneLoad, ReplacingWithFewerZonesMovesPresetKeysToTheLastZoneAndReports) {
  AddZones(2);
  Work("zones");
  ASSERT_EQ(WriteZoneLibraryFile(), 0);
  EXPECT_EQ(ReadBytes(folder.Path("zones")).size(), 20u + 2 * 1096u);
  // Memory now holds five zones against the two in the file, so a key can name a zone that the
  // replace removes.
  AddZones(3);
  gPresets[0] = AllocateNewPreset("P", 0);
  // Preset keys number zones from 1. Key 60 names zone 5 and moves to the last zone, 2; key 61
  // names zone 1, which still exists, but its pointer must be renewed because the record behind it
  // was replaced.
  gPresets[0]->keyZone[3][60] = 5;
  gPresets[0]->keyZone[3][61] = 1;
  // Makes slot 0 the shown Preset, whose separate working copy in gCurrentPreset must receive the
  // corrected keys too.
  gEditedPresetNumber = 0;
  ui->appendAnswers = {false};
  const uint32_t changes = gZoneLibraryChanges;
  LoadZoneLibraryFile();
  EXPECT_EQ(gZoneLibraryChanges, changes + 1);
  ASSERT_EQ(gZoneCount, 2);
  EXPECT_EQ(gPresets[0]->keyZone[3][60], 2);
  EXPECT_EQ(gPresets[0]->keyZonePointer[3][60], gZones[1]);
  EXPECT_EQ(gPresets[0]->keyZonePointer[3][61], gZones[0]);
  EXPECT_EQ(gCurrentPreset.keyZone[3][60], 2);  // the shown Preset taken from its slot
  ASSERT_EQ(ui->notes.size(), 1u);
  EXPECT_EQ(ui->notes[0].first, "Errors occurred when loading this Setup!");
  EXPECT_NE(ui->notes[0].second.find("Changed Zone settings:  Patterns  "), std::string::npos);
  EXPECT_EQ(ui->rows[LibraryKind::Zones][0], "  p Zone Nr   1    ");
}

TEST_F(ZoneLoad, AppendedZonesTakeTheirPositionsAndLoseTheirLinks) {
  AddZones(2);
  // Zone 1 is saved with a link to zone 0. Its appended copy lands at position 3, where the stored
  // 0 would name a zone of the old library, so the copy is linked to itself instead.
  gZones[1]->play.linkedZone = 0;
  Work("zones");
  ASSERT_EQ(WriteZoneLibraryFile(), 0);
  ui->appendAnswers = {true};
  const uint32_t changes = gZoneLibraryChanges;
  LoadZoneLibraryFile();
  EXPECT_EQ(gZoneLibraryChanges, changes);
  ASSERT_EQ(gZoneCount, 4);
  for (int32_t z = 0; z < 4; ++z) EXPECT_EQ(gZones[z]->index, z);
  EXPECT_EQ(gZones[3]->play.linkedZone, 3);
  EXPECT_EQ(gZones[1]->play.linkedZone, 0);  // zones already there keep theirs
}

// A new or loaded Setup clears every library first: what was taken by zone, Controller or
// Envelope number may name another record afterwards.
TEST_F(ZoneLoad, ClearingTheLibrariesAdvancesTheirChangeCounters) {
  AddZones(2);
  // The counters are compared with their earlier values, since what they hold at this point
  // depends on the loads before.
  const uint32_t zones = gZoneLibraryChanges;
  const uint32_t controllers = gControllerLibraryChanges;
  const uint32_t envelopes = gEnvelopeLibraryChanges;
  ClearAllLibraries();
  EXPECT_EQ(gZoneLibraryChanges, zones + 1);
  EXPECT_EQ(gControllerLibraryChanges, controllers + 1);
  EXPECT_EQ(gEnvelopeLibraryChanges, envelopes + 1);
}

TEST_F(ZoneLoad, RegionsAreKeptInsideTheSampleBuffer) {
  AddZones(1);
  gZones[0]->startUnits = 5000;  // beyond the 1024 units of the buffer
  gZones[0]->play.start = -7;
  gZones[0]->play.length = 1 << 30;
  // A unit is 1024 long, so the remainder may reach at most 1023; the buffer's 1024 units make the
  // 1 << 20 used as the upper bound below.
  gZones[0]->lengthRemainder = 5000;
  gZones[0]->play.playPosition = -1;
  gZones[0]->dynSlotsUsed = 40;
  gZones[0]->play.relativeStart = -(1 << 30);
  gZones[0]->play.previousStart = 1 << 30;
  AddZones(1);
  // The second zone pushes the same two fields the opposite way, so both the lower and the upper
  // bound of each are tested.
  gZones[1]->play.relativeStart = 1 << 30;
  gZones[1]->play.previousStart = -5;
  gZones[1]->play.voiceLimit = -3;
  Work("zones");
  ASSERT_EQ(WriteZoneLibraryFile(), 0);
  ui->appendAnswers = {false};
  LoadZoneLibraryFile();
  const VoiceZoneCopy& p = gZones[0]->play;
  EXPECT_EQ(gZones[0]->startUnits, 0);
  EXPECT_GE(p.start, 0);
  EXPECT_LE(p.start + p.length, 1 << 20);
  // The end is derived from start and length, so it has to be worked out again after either is
  // corrected.
  EXPECT_EQ(p.end, p.start + p.length);
  EXPECT_GE(p.playPosition, p.start);
  EXPECT_LE(gZones[0]->lengthRemainder, 1023);
  EXPECT_LE(gZones[0]->dynSlotsUsed, 8);
  // The start the controllers move by, and the start last applied, inside the buffer too.
  for (const ZoneRecord* zone : {gZones[0], gZones[1]}) {
    // The offset alone may be negative; it is the sum with the absolute start that must fall
    // inside the buffer.
    EXPECT_GE(zone->play.absoluteStart + zone->play.relativeStart, 0);
    EXPECT_LE(zone->play.absoluteStart + zone->play.relativeStart, 1 << 20);
    EXPECT_GE(zone->play.previousStart, 0);
    EXPECT_LE(zone->play.previousStart, 1 << 20);
  }
  EXPECT_EQ(gZones[1]->play.voiceLimit, 128);  // a zone that may sound
  ASSERT_EQ(ui->notes.size(), 1u);
  EXPECT_EQ(ui->notes[0].first, "Insufficient Buffer sizes!");
}

// The flags choose the title first and then the list of kinds. 0x200 together with 0x800 gives the
// sample note instead of the buffer note; 0x1 with 0x10 names Envelopes and Samples. Whole strings
// are compared, so the uneven spacing counts as well.
TEST(ZoneChangeNote, TextsByFlags) {
  struct Case {
    uint32_t flags;
    const char* title;
    const char* text;
  } cases[] = {
      {0x800 | 0x200, "No samples in Sample Library!",
       "The Load Sample Zones have been changed into Play Zones"},
      {0x800, "Insufficient Buffer sizes!",
       "The following settings have been changed in some Zones: Wrong Zone Settings: Since the "
       "available buffer size is smaller than  "},
      {0x1 | 0x10, "Errors occurred when loading this Setup!",
       "Changed Zone settings: Envelopes   Samples. It is strongly advised to quit the program, "
       "locate the right Libraries and restart the Setup!"},
      {0x8, "Errors occurred when loading this Setup!",
       "Changed Zone settings:   Tables . It is strongly advised to quit the program, locate "
       "the right Libraries and restart the Setup!"},
  };
  for (const Case& c : cases) {
    const ZoneChangeNote note = ZoneLibraryChangeNote(c.flags);
    EXPECT_EQ(note.title, c.title);
    EXPECT_EQ(note.text, c.text);
  }
}

using PatternLoad = LibraryWorld;

TEST_F(PatternLoad, ChainsRoundTripAndAnOverfullAppendIsClampedWithAlert60) {
  ASSERT_TRUE(CreateDefaultPattern());
  PatternRecord& p = *gPatterns[0];
  for (int i = 0; i < 2; ++i) {
    // The first element lies inside the Pattern record; further ones are separate heap blocks
    // chained through next.
    auto* e = static_cast<PatternElement*>(std::calloc(1, sizeof(PatternElement)));
    *e = p.firstElement;
    // The second copy is made when firstElement already points to the first copy. Keeping that
    // link would close the chain into a ring, and the walk to its tail would not end.
    e->next = nullptr;
    PatternElement* tail = &p.firstElement;
    while (tail->next) tail = tail->next;
    tail->next = e;
  }
  ASSERT_TRUE(RebuildPatternLinks(p).ok());
  ASSERT_EQ(p.elementCount, 3);
  Work("patterns");
  ASSERT_EQ(WritePatternLibraryFile(), 0);
  // The header, the record with its built-in first element, and 140 bytes for each of the two
  // chained elements.
  EXPECT_EQ(ReadBytes(folder.Path("patterns")).size(), 20u + 2640u + 2 * 140u);

  // Brings the library to 127 Patterns, so just one of the file's two fits and the other causes
  // the alert.
  for (int i = 1; i < 127; ++i) {
    auto* extra = static_cast<PatternRecord*>(std::calloc(1, sizeof(PatternRecord)));
    InitNewPattern(*extra, i + 1);
    gPatterns[gPatternCount++] = extra;
  }
  ui->appendAnswers = {true};
  WriteBytes(folder.Path("two"), [&] {
    std::vector<uint8_t> one = ReadBytes(folder.Path("patterns"));
    std::vector<uint8_t> body(one.begin() + 20, one.end());
    // Drops the 20-byte header and doubles the rest. Patterns vary in length, so the reader finds
    // the second only by consuming the first one's full chain.
    std::vector<uint8_t> both = body;
    both.insert(both.end(), body.begin(), body.end());
    return LibraryImage("Vorn3Patterns", 2, both);
  }());
  Work("two");
  LoadPatternLibraryFile();
  EXPECT_EQ(gPatternCount, 128);
  EXPECT_EQ(ui->alerts, std::vector<int>{60});
  EXPECT_EQ(gPatterns[127]->elementCount, 3);
  // The last element of the restored chain carries the end mark, which shows that the links were
  // rebuilt and not just the count.
  EXPECT_EQ(gPatterns[127]->firstElement.next->next->last, 1);
}

// An empty Pattern file still leaves one Pattern, built on the spot. The zone holds two pointers
// into the old record, to the Pattern and to its first element, and both must move to the new one.
TEST_F(PatternLoad, ReplacingWithNoPatternsBuildsSimplePatternAndRepointsZones) {
  ASSERT_TRUE(CreateDefaultPattern());
  AddZones(1);
  gZones[0]->play.playMode = kPlayModePattern;
  gZones[0]->patternSetting = 1;
  gZones[0]->play.pattern = gPatterns[0];
  WriteBytes(folder.Path("none"), LibraryImage("Vorn3Patterns", 0, {}));
  Work("none");
  ui->appendAnswers = {false};
  LoadPatternLibraryFile();
  ASSERT_EQ(gPatternCount, 1);
  EXPECT_STREQ(gPatterns[0]->name, "Simple Pattern");
  EXPECT_EQ(gZones[0]->play.pattern, gPatterns[0]);
  EXPECT_EQ(gZones[0]->play.patternElements, &gPatterns[0]->firstElement);
}

}  // namespace
