// Saving library files and finding them from a Setup: names, failures, relinking.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "tests/data/LibraryWorld.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "data/records/BuiltinTables.h"
#include "data/libraries/LibraryReferences.h"
#include "data/libraries/LibraryWriters.h"
#include "data/libraries/Libraries.h"
#include "data/records/MidiProcessorRecord.h"
#include "data/libraries/RelinkReferences.h"
#include "data/setup/SetupLibraryReaders.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneRecord.h"
#include "platform/files/Alias.h"
#include "platform/files/FileFaults.h"
#include "platform/files/FileOps.h"

namespace {

// The Setup name is first cut to 19 characters, then everything from " Setup" on is dropped, then
// the suffix is added. "My Concert Set Setup" has 20 characters, so the cut leaves " Setu", which
// no longer matches and stays. A bare "Setup" has no leading space and stays too.
TEST(LibraryFileName, MadeFromTheSetupName) {
  struct Case {
    const char* setup;
    const char* suffix;
    const char* expected;
  } cases[] = {
      {"Concert Setup 2", " Zones", "Concert Zones"},
      {"A very long name for a Setup", " Zones", "A very long name fo Zones"},
      {"My Concert Set Setup", " Tables", "My Concert Set Setu Tables"},  // " Setup" cut off
      {"Setup", " Envelopes", "Setup Envelopes"},
      {"Live", " MSnapshots", "Live MSnapshots"},
  };
  for (const Case& c : cases) EXPECT_EQ(LibraryFileNameFor(c.setup, c.suffix), c.expected);
}

using LibrarySave = LibraryWorld;

TEST_F(LibrarySave, AFailedWriteLeavesTargetSlotAndFolderAsTheyWere) {
  AddTables(2, 4);
  WriteBytes(folder.Path("tables"), Bytes("old content"));
  // Comparing the folder's names before and after shows up a temporary file left by a failed
  // write.
  const std::set<std::string> before = NamesIn(folder.path);
  struct Fault {
    const char* what;
    FileFaultPlan plan;
    int expected;
  } faults[] = {
      {"first write", {ENOSPC, 0, 0, 0}, -34},
      {"second write", {ENOSPC, 1, 0, 0}, -34},
      {"exchange", {0, 0, EIO, 0}, -36},
      {"sync", {0, 0, 0, 0, EIO}, -36},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    Work("tables", true);
    // Each plan makes one stage of the save fail. ENOSPC must come back as -34 and EIO as -36,
    // whichever stage it strikes.
    SetFileFaultPlan(f.plan);
    EXPECT_EQ(WriteTableLibraryFile(), f.expected);
    // Lifts the fault before the checks, so that they see the folder through working file calls.
    SetFileFaultPlan(FileFaultPlan{});
    EXPECT_EQ(ReadBytes(folder.Path("tables")), Bytes("old content"));
    EXPECT_EQ(NamesIn(folder.path), before);
    // The slot is filled only after a successful save; otherwise the Setup would refer to a file
    // that was not written.
    EXPECT_TRUE(gLibraryReferences.slots[3].alias.empty());
    EXPECT_TRUE(gLibraryReferences.slots[3].reply.file.name.empty());
  }
  Work("fresh");
  // With no earlier file to fall back on, a failure after the first successful write must leave no
  // partial file under the new name.
  SetFileFaultPlan({ENOSPC, 1, 0, 0});
  EXPECT_EQ(WriteTableLibraryFile(), -34);
  EXPECT_FALSE(PathExists(folder.Path("fresh")));
  Work("tables", false);
  EXPECT_EQ(WriteTableLibraryFile(), -48);  // an existing name without the replacing flag
}

TEST_F(LibrarySave, AFailedSyncIsReportedAndLeavesTheOldFileAlone) {
  AddTables(2, 4);
  const std::vector<uint8_t> old = Bytes("the tables as saved last time");
  WriteBytes(folder.Path("Gig Tables"), old);
  const std::set<std::string> before = NamesIn(folder.path);
  ScopedScriptedDialogs dialogs;
  dialogs->saveAnswers.push_back({true, folder.Path("Gig Tables"), false});
  SetFileFaultPlan({0, 0, 0, 0, EIO});
  // Save As shows a write error to the user and still returns 0, so the result alone does not tell
  // that the file was saved. The in-place save below returns the error itself.
  EXPECT_EQ(SaveTableLibraryAs(), 0);
  EXPECT_EQ(ui->fileErrors, std::vector<int>{-36});
  EXPECT_EQ(ReadBytes(folder.Path("Gig Tables")), old);
  EXPECT_EQ(NamesIn(folder.path), before);
  EXPECT_TRUE(gLibraryReferences.slots[3].alias.empty());

  // The in-place save of a library file, and the first save of one that did not exist yet.
  const std::vector<uint8_t> saved = LibraryImage("Vorn3Tables", 0, {});
  // The old file must be a real Table library here: an in-place save refuses to overwrite foreign
  // content, and the injected fault would not be reached.
  WriteBytes(folder.Path("Gig Tables"), saved);
  gLibraryReferences.slots[3].reply.file = folder.File("Gig Tables");
  SetFileFaultPlan({0, 0, 0, 0, EIO});
  EXPECT_EQ(SaveTableLibraryInPlace(), -36);
  EXPECT_EQ(ReadBytes(folder.Path("Gig Tables")), saved);
  EXPECT_EQ(NamesIn(folder.path), before);
  gLibraryReferences.slots[3].reply.file = folder.File("New Tables");
  // Marks the slot as having no file yet. The mark must survive the failed save, because there
  // still is none.
  gLibraryReferences.slots[3].noFile = true;
  SetFileFaultPlan({0, 0, 0, 0, EIO});
  EXPECT_EQ(SaveTableLibraryInPlace(), -36);
  EXPECT_EQ(NamesIn(folder.path), before);
  EXPECT_TRUE(gLibraryReferences.slots[3].noFile);
}

TEST_F(LibrarySave, SaveAsMakesTheFileTheReferenceAndInPlaceRewritesIt) {
  AddTables(1, 3);
  ScopedScriptedDialogs dialogs;
  dialogs->saveAnswers.push_back({true, folder.Path("Mine Tables"), false});
  ASSERT_EQ(SaveTableLibraryAs(), 0);
  EXPECT_EQ(gLibraryReferences.slots[3].reply.file.name, "Mine Tables");
  EXPECT_FALSE(gLibraryReferences.slots[3].alias.empty());
  // A second Table makes the rewritten file longer: the header and two Tables of 24 + 3 x 4 bytes
  // are 92 bytes. No further dialog answer is needed, as the slot already names the file.
  AddTables(1, 3);
  ASSERT_EQ(SaveTableLibraryInPlace(), 0);
  EXPECT_EQ(ReadBytes(folder.Path("Mine Tables")).size(), 20u + 2 * (24u + 12u));
  dialogs->saveAnswers.clear();
  EXPECT_EQ(SaveTableLibraryAs(), -1);  // cancelled
}

TEST_F(LibrarySave, AMovedLibraryFolderAsksWhereIsOnceAndFindsTheRestByName) {
  const std::string setupFolder = folder.Path("setup");
  MakeFolder(setupFolder, 0755);
  MakeFolder(setupFolder + "/Libraries", 0755);
  gSetupFileReply.file = FileSpec{setupFolder, "Gig Setup"};
  AddTables(2, 8);
  AddEnvelopes(1);
  for (LibraryKind kind : {LibraryKind::Tables, LibraryKind::Envelopes}) {
    // The writer takes its target from gWorkingFileReply, so the folder and name are set there,
    // giving "Gig Tables" and "Gig Envelopes".
    Work("");
    gWorkingFileReply.file.folder = setupFolder + "/Libraries";
    gWorkingFileReply.file.name = std::string("Gig") + KindInfo(kind).suffix;
    ASSERT_EQ(WriteLibraryFile(kind), 0);
  }
  // The references are kept across the rebuild, standing for what a saved Setup still remembers
  // after the folder has moved.
  const LibraryReferenceBlock saved = gLibraryReferences;
  const std::string moved = folder.Path("elsewhere");
  ASSERT_EQ(std::rename((setupFolder + "/Libraries").c_str(), moved.c_str()), 0);
  EmptyAllLibraries();
  SetUp();
  gLibraryReferences = saved;
  gSetupFileReply.file = FileSpec{setupFolder, "Gig Setup"};
  ScopedScriptedDialogs dialogs;
  // One answer for two libraries: the Tables are located by the user, and the Envelopes must then
  // be found by name in that same folder without a second question.
  dialogs->openAnswers.push_back({true, {moved + "/Gig Tables"}});
  EXPECT_TRUE(ReadSetupTableLibrary());
  EXPECT_TRUE(ReadSetupEnvelopeLibrary());
  EXPECT_EQ(dialogs->openRequests.size(), 1u);
  EXPECT_EQ(gTableCount, 2);
  // "On Off" and the one added Envelope, both read from the file.
  EXPECT_EQ(gEnvelopeCount, 2);
  EXPECT_EQ(gLibraryReferences.slots[1].reply.file.folder, moved);
}

TEST_F(LibrarySave, AForeignFileAtTheAliasPathSurvivesTheNextInPlaceSave) {
  const std::string setupFolder = folder.path;
  gSetupFileReply.file = FileSpec{setupFolder, "Gig Setup"};
  const std::vector<uint8_t> foreign = Bytes("not a library file, but someone's notes");
  WriteBytes(folder.Path("notes"), foreign);
  std::vector<uint8_t> alias;
  ASSERT_EQ(MakeAlias(folder.File("notes"), alias), 0);
  gLibraryReferences.slots[3].alias = alias;
  gLibraryReferences.slots[3].reply.file = folder.File("notes");
  // The alias resolves, but the content is no library. The read fails and the slot is turned away
  // from that file to a name made from the Setup's, so the next in-place save writes "Gig Tables"
  // and leaves the notes alone.
  EXPECT_FALSE(ReadSetupTableLibrary());
  EXPECT_TRUE(gLibraryReferences.slots[3].noFile);
  EXPECT_EQ(gLibraryReferences.slots[3].reply.file.name, "Gig Tables");
  AddTables(1, 2);
  EXPECT_EQ(SaveTableLibraryInPlace(), 0);
  EXPECT_EQ(ReadBytes(folder.Path("notes")), foreign);
  EXPECT_TRUE(PathExists(folder.Path("Gig Tables")));
  // A foreign file under the slot's own name is never replaced either.
  gLibraryReferences.slots[6].reply.file = folder.File("notes");
  EXPECT_EQ(SaveControllerLibraryInPlace(), -48);
  EXPECT_EQ(ReadBytes(folder.Path("notes")), foreign);
}

TEST_F(LibrarySave, ZeroZonesReadAndLeaveTheZoneLibraryEmpty) {
  gSetupFileReply.file = folder.File("S Setup");
  Work("S Zones");
  ASSERT_EQ(WriteZoneLibraryFile(), 0);
  EXPECT_EQ(ReadBytes(folder.Path("S Zones")).size(), 20u);
  // A file holding just a header is a successful read. Unlike an empty Pattern library, it brings
  // in no default record.
  EXPECT_TRUE(ReadSetupZoneLibrary());
  EXPECT_EQ(gZoneCount, 0);
}

using Relink = LibraryWorld;

TEST_F(Relink, NumbersBeyondTheLibrariesAreClampedByRecordKind) {
  AddTables(3, 16);
  AddZones(1);
  // Zones clamp a number above the count to one less than the count, so 5 becomes 2 with three
  // Tables. A number equal to the count is valid, since numbering starts at 1.
  gZones[0]->fuzzTable = 5;
  gZones[0]->tuningTable = 3;
  uint32_t problems = 0;
  RelinkZoneReferences(problems);
  EXPECT_EQ(gZones[0]->fuzzTable, 2);
  EXPECT_EQ(gZones[0]->play.fuzzCurve, gTables[1]->values);
  EXPECT_EQ(gZones[0]->tuningTable, 3);  // only numbers above the count move
  EXPECT_EQ(problems, kRelinkChangedFlag);

  // The zeroed record leaves the step delay and the control output unset; relinking fills them
  // with the defaults checked below.
  auto* p = static_cast<MidiProcessorRecord*>(std::calloc(1, sizeof(MidiProcessorRecord)));
  p->noteTableNumber = 9;
  p->controlTableNumber = 2;
  gMidiProcessors[0] = p;
  gMidiProcessorCount = 1;
  problems = 0;
  RelinkMidiProcessors(problems);
  EXPECT_EQ(p->noteTableNumber, 3);  // Midi Processors clamp to the count
  EXPECT_EQ(p->noteTable, gTables[2]);
  EXPECT_EQ(p->controlTable, gTables[1]);
  EXPECT_EQ(p->autoStepDelay, 1000);
  EXPECT_EQ(p->controlOutKind, 0x90);
  EXPECT_EQ(p->controlOutData1, 60);

  EmptyAllLibraries();  // no Tables at all
  SetUp();
  AddZones(1);
  gZones[0]->levelTable = 4;
  auto* q = static_cast<MidiProcessorRecord*>(std::calloc(1, sizeof(MidiProcessorRecord)));
  q->noteTableNumber = 1;
  gMidiProcessors[0] = q;
  gMidiProcessorCount = 1;
  RelinkZoneReferences(problems);
  RelinkMidiProcessors(problems);
  // With no Tables, one less than the count is -1. The curve then falls back to the built-in
  // default Table, so it is not left pointing at a record that is gone.
  EXPECT_EQ(gZones[0]->levelTable, -1);
  EXPECT_EQ(gZones[0]->play.levelCurve, gDefaultTable.values);
  EXPECT_EQ(q->noteTable, &gDefaultTable);
}

}  // namespace
