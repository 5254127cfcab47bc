// Library files of each kind read from a fixture, checked field by field, written back and
// compared byte for byte: pointer slots come back as 0, markers as token 1, the rest unchanged.
#include <gtest/gtest.h>

#include "tests/data/HexFixture.h"
#include "tests/data/LibraryWorld.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "data/records/BuiltinTables.h"
#include "data/records/ControllerRecord.h"
#include "data/libraries/LibraryLoaders.h"
#include "data/libraries/LibraryReferences.h"
#include "data/libraries/LibraryWriters.h"
#include "data/libraries/Libraries.h"
#include "data/records/MidiProcessorRecord.h"
#include "data/records/MidiSnapshotRecord.h"
#include "data/records/SampleFileRecord.h"
#include "data/setup/SetupLibraryReaders.h"
#include "data/records/TableRecord.h"
#include "platform/files/Alias.h"

namespace {

using LibraryRoundTrip = LibraryWorld;

// The offsets at which two images differ, with both bytes, for a readable failure.
std::string Differences(const std::vector<uint8_t>& got, const std::vector<uint8_t>& expected) {
  std::string out;
  if (got.size() != expected.size())
    out += "sizes " + std::to_string(got.size()) + " and " + std::to_string(expected.size()) + "; ";
  for (size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
    if (got[i] != expected[i])
      out += std::to_string(i) + ": " + std::to_string(got[i]) + " not " +
             std::to_string(expected[i]) + "; ";
  return out;
}

// The Setup's reference slot of the kind names the file, by its name and an alias.
void ReferTo(LibraryKind kind, const FileSpec& file) {
  LibraryReferenceSlot& slot = gLibraryReferences.slots[KindInfo(kind).referenceSlot];
  slot.reply.file = file;
  ASSERT_EQ(MakeAlias(file, slot.alias), 0);
}

TEST_F(LibraryRoundTrip, Controllers) {
  const std::vector<uint8_t> image = ReadHexFixture("controller-library.hex", 260);
  AddTables(2, 16);
  WriteBytes(folder.Path("ctl"), image);
  Work("ctl");
  ui->appendAnswers = {false};
  const uint32_t changes = gControllerLibraryChanges;
  LoadControllerLibraryFile();
  EXPECT_EQ(gControllerLibraryChanges, changes + 1) << "a replace renumbers the Controllers";
  ASSERT_EQ(gControllerCount, 2);
  const ControllerRecord& wheel = *gControllers[0];
  const ControllerRecord& lfo = *gControllers[1];
  EXPECT_STREQ(wheel.name, "Wheel");
  EXPECT_EQ(wheel.kind, kControllerMidiSource);
  EXPECT_EQ(wheel.source, 2);
  EXPECT_EQ(wheel.steppedTable, &gSineShapeTable);
  EXPECT_EQ(wheel.amountInput, nullptr);
  EXPECT_STREQ(lfo.name, "LFO One");
  EXPECT_EQ(lfo.id, -32767);
  EXPECT_EQ(lfo.rate, 0.25f);
  EXPECT_EQ(lfo.rateInput, gControllers[0]);
  EXPECT_EQ(lfo.amountInput, gControllers[0]);
  EXPECT_EQ(lfo.tableSelectInput, gControllers[0]);
  EXPECT_EQ(lfo.steppedTable, gTables[1]);
  EXPECT_EQ(lfo.waveTable, gTables[1]);
  EXPECT_NE(lfo.rateCurve, nullptr);
  EXPECT_EQ(lfo.startPhase, 0.75f);
  EXPECT_TRUE(ui->alerts.empty());  // every number was within the libraries

  Work("out");
  ASSERT_EQ(WriteControllerLibraryFile(), 0);
  std::vector<uint8_t> expected = image;
  expected[35] = 0;           // every name read ends in a NUL by its last byte
  PutWord(expected, 60, 1);   // Wheel's stepped Table: a marker
  PutWord(expected, 124, 0);  // a pointer slot
  for (size_t marker : {180, 196, 200, 216, 224, 232}) PutWord(expected, marker, 1);
  PutWord(expected, 244, 0);
  EXPECT_EQ(Differences(ReadBytes(folder.Path("out")), expected), "");
}

TEST_F(LibraryRoundTrip, MidiProcessors) {
  const std::vector<uint8_t> image = ReadHexFixture("midi-processor-library.hex", 344);
  gSetupFileReply.file = folder.File("Gig Setup");
  WriteBytes(folder.Path("Gig MProcessors"), image);
  ReferTo(LibraryKind::MidiProcessors, folder.File("Gig MProcessors"));
  ASSERT_TRUE(ReadSetupMidiProcessorLibrary());
  ASSERT_EQ(gMidiProcessorCount, 1);
  const MidiProcessorRecord& p = *gMidiProcessors[0];
  EXPECT_STREQ(p.name, "Arp Step");
  EXPECT_EQ(p.noteOutKind, kPitchBendKind);
  EXPECT_EQ(p.noteTableNumber, 2);
  EXPECT_EQ(p.noteTable, nullptr);  // the foreign address is never taken
  EXPECT_EQ(p.side, kMidiProcessorControllerSide);
  EXPECT_EQ(p.mode, kMidiProcessorModeRotary);
  EXPECT_EQ(p.controlOutChoice, 189);
  EXPECT_EQ(p.controlTable, nullptr);
  EXPECT_EQ(p.holdTime, 0.5f);
  EXPECT_EQ(p.activity, 12.0f);
  EXPECT_EQ(p.reserved168[155], 0x00);
  EXPECT_EQ(p.reserved168[154], 0xEE);

  Work("out");
  ASSERT_EQ(WriteMidiProcessorLibraryFile(), 0);
  std::vector<uint8_t> expected = image;
  expected[35] = 0;  // every name read ends in a NUL by its last byte
  PutWord(expected, 76, 0);
  PutWord(expected, 152, 0);
  EXPECT_EQ(Differences(ReadBytes(folder.Path("out")), expected), "");
}

TEST_F(LibraryRoundTrip, MidiSnapshots) {
  const std::vector<uint8_t> image = ReadHexFixture("midi-snapshot-library.hex", 20 + 2 * 16408);
  gSetupFileReply.file = folder.File("Gig Setup");
  WriteBytes(folder.Path("Gig MSnapshots"), image);
  ReferTo(LibraryKind::MidiSnapshots, folder.File("Gig MSnapshots"));
  ASSERT_TRUE(ReadSetupMidiSnapshotLibrary());
  ASSERT_EQ(gMidiSnapshotCount, 2);
  const MidiSnapshotRecord& lead = *gMidiSnapshots[0];
  EXPECT_STREQ(lead.name, "Lead Snap");
  EXPECT_EQ(lead.id, static_cast<int32_t>(0xFFFFBEEF));
  EXPECT_EQ(lead.inSnapSet, 0);  // no Snap Set uses it until the Snap Sets are read
  EXPECT_EQ(lead.cells[0x32][7], 100);
  EXPECT_EQ(lead.cells[0x32][74], 127);
  EXPECT_EQ(lead.cells[0x60][3], 4);
  EXPECT_EQ(lead.cells[127][127], 0x55);
  EXPECT_EQ(lead.cells[0x32][8], 0);
  EXPECT_STREQ(gMidiSnapshots[1]->name, "Empty");
  EXPECT_EQ(gMidiSnapshots[1]->cells[96][1], 0x22);
  EXPECT_EQ(ui->menus[LibraryMenu::MidiSnapshots],
            (std::vector<std::string>{"Lead Snap", "Empty"}));

  Work("out");
  ASSERT_EQ(WriteMidiSnapshotLibraryFile(), 0);
  std::vector<uint8_t> expected = image;
  expected[20] = 0;  // the run-time Snap Set mark
  EXPECT_EQ(Differences(ReadBytes(folder.Path("out")), expected), "");
}

TEST_F(LibraryRoundTrip, SampleLibraryWithAliasRecords) {
  const std::vector<uint8_t> image = ReadHexFixture("sample-library.hex", 352);
  WriteBytes(folder.Path("smp"), image);
  Work("smp");
  ScopedScriptedDialogs dialogs;  // no answer: the "Where is" question is cancelled
  LoadSampleLibraryFile();
  ASSERT_EQ(gSampleFileCount, 2);
  ASSERT_EQ(dialogs->openRequests.size(), 1u);  // asked once, the second only marked missing
  EXPECT_EQ(dialogs->openRequests[0].title, "Where is Kick 1.aif");
  const SampleFileRecord& kick = *gSampleFiles[0];
  const SampleFileRecord& snare = *gSampleFiles[1];
  EXPECT_EQ(kick.bytesPerChannel, 88200);
  EXPECT_EQ(kick.channels, 2);
  EXPECT_EQ(kick.isAIFF, 1);
  EXPECT_EQ(kick.dataOffset, 54);
  ASSERT_EQ(kick.aliasSize, 12);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kick.alias), 12), "not an alias");
  EXPECT_EQ(kick.missing, 1);
  EXPECT_EQ(snare.missing, 1);
  EXPECT_EQ(snare.channels, 1);
  ASSERT_EQ(snare.aliasSize, 8);
  EXPECT_EQ(snare.alias[7], 0x77);
  EXPECT_EQ(snare.reserved108[47], 0x44);
  EXPECT_EQ(ui->rebuildSampleList, 1);

  Work("out");
  ASSERT_EQ(WriteSampleLibraryFile(), 0);
  std::vector<uint8_t> expected = image;
  PutWord(expected, 100, 0);
  PutWord(expected, 104, 1);  // found missing on this load
  PutWord(expected, 268, 0);
  EXPECT_EQ(Differences(ReadBytes(folder.Path("out")), expected), "");
}

}  // namespace
