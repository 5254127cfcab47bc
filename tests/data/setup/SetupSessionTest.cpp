// The Setup as a whole: the default Setup, clearing it, saving and reading it back, and the
// questions of New and Quit with cancelled and failed saves.
#include <gtest/gtest.h>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

#include "tests/data/SetupWorld.h"
#include "data/libraries/ClearLibraries.h"
#include "data/setup/CloseSession.h"
#include "data/records/ControllerRecord.h"
#include "data/setup/DefaultSetup.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryReferences.h"
#include "data/codecs/MacRoman.h"
#include "data/records/MidiProcessorRecord.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/codecs/PresetCodec.h"
#include "data/records/PresetDefaults.h"
#include "data/setup/PresetStore.h"
#include "data/setup/ReadSetupFile.h"
#include "data/samples/SampleBufferSize.h"
#include "data/setup/SaveSetup.h"
#include "data/setup/SetupChanged.h"
#include "data/samples/SampleEditorViewMemory.h"
#include "data/setup/SetupFileImage.h"
#include "data/setup/SetupSession.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneRecord.h"
#include "platform/files/FileFaults.h"
#include "platform/files/FileType.h"
#include "tests/support/ScriptedFileDialogs.h"

namespace {

class SetupSession : public SetupWorld {
protected:
  void AnswerSave(const std::string& name, bool replacing = false) {
    dialogs->saveAnswers.push_back(SaveFileAnswer{true, folder.path + "/" + name, replacing});
  }
};

TEST_F(SetupSession, DefaultSetupHoldsTheBuiltInLibrariesAndOnePreset) {
  EXPECT_EQ(gZoneCount, 1);
  EXPECT_EQ(gPatternCount, 1);
  ASSERT_EQ(gTableCount, 1);
  EXPECT_EQ(BoundedField(gTables[0]->name), "Randoms");
  EXPECT_EQ(gControllerCount, 5);
  ASSERT_EQ(gMidiProcessorCount, 1);
  EXPECT_EQ(BoundedField(gMidiProcessors[0]->name), "Preset Changer");
  ASSERT_EQ(gMidiSnapshotCount, 1);
  EXPECT_EQ(BoundedField(gMidiSnapshots[0]->name), "Empty Snapshot");
  for (const SnapSetRecord& set : gSnapSets)
    for (const SnapSetCorner& corner : set.corners) EXPECT_EQ(corner.snapshot, gMidiSnapshots[0]);
  EXPECT_EQ(BoundedField(gSnapSets[127].name), "Snap Set 128");
  ASSERT_NE(gPresets[0], nullptr);
  EXPECT_EQ(BoundedField(gPresets[0]->name), "Init Preset");
  EXPECT_FLOAT_EQ(gPresets[0]->keyPitch[3][60], 6000.0f);
  EXPECT_EQ(gPresets[0]->layerChannel[9], 9);
  for (int slot = 1; slot < kMaxPresets; ++slot) EXPECT_EQ(gPresets[slot], nullptr);
  EXPECT_EQ(gSetupFileReply.file.name, "Untitled Setup");
  EXPECT_EQ(gLibraryReferences.slots[8].reply.file.name, "Untitled M. Process");
  EXPECT_EQ(gSetupHasCurrentFile, 0);
  EXPECT_EQ(gCurrentPreset.activity, gPresets[0]->activity);
}

// Stored copies keep their own activity blocks: clearing frees each once (the sanitizer build
// would stop on a second free) and the working copy points at none afterwards.
TEST_F(SetupSession, ClearingAfterStoredCopiesFreesEachActivityBlockOnce) {
  ASSERT_TRUE(NewPresetRecord(5));
  gCurrentPresetNumber = 5;
  StoreCurrentPreset();
  ASSERT_NE(gPresets[5]->activity, gPresets[0]->activity);
  EXPECT_EQ(BoundedField(gPresets[5]->name), "Init Preset");
  EXPECT_EQ(gSetupChanged, 1);
  ClearAllLibraries();
  EXPECT_EQ(gCurrentPreset.activity, nullptr);
  EXPECT_EQ(gZoneCount + gTableCount + gMidiSnapshotCount + gControllerCount, 0);
  for (const SnapSetRecord& set : gSnapSets) EXPECT_EQ(set.corners[2].snapshot, &gEmptyMidiSnapshot);
  BuildDefaultSetup();
}

TEST_F(SetupSession, FirstSaveWritesTheLibrariesBesideTheSetupAndReadsBackTheSame) {
  gPresets[0]->sampleRegionLength = gSampleFrames;  // a length of 0 reads back as the whole buffer
  // The map as every read leaves it: mended by its codec, the digit keys filled.
  uint8_t map[kKeyboardMapImageSize];
  EncodeKeyboardMap(gKeyboardMap, map);
  DecodeKeyboardMap(map, gKeyboardMap);
  FillDefaultDigitKeys(gKeyboardMap);
  gSetupChanged = 1;
  AnswerSave("Concert Setup");
  ASSERT_EQ(SaveSetup(), 0);
  EXPECT_EQ(gSetupChanged, 0);
  EXPECT_EQ(gSetupHasCurrentFile, 1);
  const std::set<std::string> libraries = NamesIn(folder.path + "/Libraries");
  for (const char* name : {"Concert Zones", "Concert Envelopes", "Concert Patterns", "Concert Tables",
                           "Concert Controllers", "Concert Samples", "Concert MProcessors",
                           "Concert MSnapshots"})
    EXPECT_TRUE(libraries.count(name)) << name;
  const std::vector<uint8_t> first = ReadBytes(folder.path + "/Concert Setup");
  // One Preset: the reference block starts right after it.
  ASSERT_GT(first.size(), kSetupPresetsOffset + kPresetRecordSize + kSetupReferencesSize);
  EXPECT_EQ(first[3], 0xEF);  // 120303 = 0x0001D5EF
  EXPECT_EQ(first[kSetupPresenceOffset + 3], 1);
  EXPECT_EQ(first[kSetupPresenceOffset + 7], 0);
  // Typed like its libraries, so a document opened by type is known as a Setup.
  uint32_t type = 0, creator = 0;
  ASSERT_EQ(GetFileTypeAndCreator(folder.File("Concert Setup"), type, creator), 0);
  EXPECT_EQ(type, FourCharCode("SupV"));
  EXPECT_EQ(creator, FourCharCode("Tkwd"));

  gShownPresetNumber = 0;
  gSampleEditorViewMemories[2].used = 1;
  gSampleEditorViewMemories[2].state.viewLength = 77;
  ASSERT_TRUE(ReadSetupFile());
  EXPECT_EQ(gSampleEditorViewMemories[2].used, 0) << "the Setup's memories replace the running ones";
  EXPECT_EQ(gSampleEditorViewMemories[2].state.viewLength, 0);
  EXPECT_NE(std::find(ui->redrawn.begin(), ui->redrawn.end(), DataWindow::SampleEditor), ui->redrawn.end())
      << "the memories' marks drawn again";
  EXPECT_EQ(gSetupHasCurrentFile, 1);
  EXPECT_EQ(gAppReady, 1);
  EXPECT_EQ(gShownPresetNumber.load(), 127);  // the periodic task shows the loaded Preset anew
  ASSERT_NE(gPresets[0], nullptr);
  EXPECT_EQ(BoundedField(gPresets[0]->name), "Init Preset");
  EXPECT_EQ(gZoneCount, 1);
  gSetupChanged = 1;
  ASSERT_EQ(SaveSetup(), 0);
  const std::vector<uint8_t> second = ReadBytes(folder.path + "/Concert Setup");
  ASSERT_EQ(second.size(), first.size());
  // The same bytes but for the run-time fields of block 5 (replacing flags, the aliases of
  // library files replaced under new inodes, the map image repeated from before the save).
  const size_t references = kSetupPresetsOffset + kPresetRecordSize;
  const size_t aliases = references + kSetupReferencesSize;
  const size_t aliasBytes = first.size() - aliases - kKeyboardMapImageSize - kSnapSetsBlockSize -
                            kEnvironmentListSize - kSampleEditorViewMemoriesSize;
  EXPECT_TRUE(std::equal(first.begin(), first.begin() + references,
                         second.begin()));
  EXPECT_TRUE(std::equal(first.begin() + aliases + aliasBytes, first.end(),
                         second.begin() + aliases + aliasBytes));
  // The Setup, its sidecar and "Libraries": no stray files.
  EXPECT_EQ(NamesIn(folder.path), (std::set<std::string>{"Concert Setup", "._Concert Setup", "Libraries"}));
}

TEST_F(SetupSession, TheZonesOfTheLoadedPresetStartFromTheirSettings) {
  // Control had moved the zone's play fields when the Setup was saved; the zone library keeps
  // them, and the load gives the played Preset's zones their settings back.
  ZoneRecord& zone = *gZones[0];
  zone.play.pitchRatio = 2.0f;
  zone.play.level = zone.play.levelPrevious = 0.1f;
  zone.play.start = zone.play.absoluteStart = 5000;
  zone.play.direction = 1;
  gPresets[0]->keyZone[0][60] = 1;  // the played Preset maps one key to the zone
  gSetupChanged = 1;
  AnswerSave("Moved Setup");
  ASSERT_EQ(SaveSetup(), 0);
  ASSERT_TRUE(ReadSetupFile());
  ASSERT_GT(gZoneCount, 0);
  const ZoneRecord& read = *gZones[0];
  EXPECT_FLOAT_EQ(read.play.pitchRatio, 1.0f);
  EXPECT_FLOAT_EQ(read.play.level, static_cast<float>(read.levelSetting) / 100.0f);
  EXPECT_FLOAT_EQ(read.play.levelPrevious, read.play.level);
  EXPECT_EQ(read.play.start, read.startUnits * 1024 + read.startRemainder);
  EXPECT_EQ(read.play.absoluteStart, read.play.start);
  EXPECT_EQ(read.play.direction, 0);
}

// A library file keeps the run-time state it was saved with; reading it starts every processor
// at rest: no held trigger, no sounding note, no activity or running timers.
TEST_F(SetupSession, MidiProcessorsComeBackFromTheirFileAtRest) {
  ASSERT_EQ(gMidiProcessorCount, 1);
  MidiProcessorRecord& saved = *gMidiProcessors[0];
  saved.stepPosition = 5;
  saved.autoStepDirection = 1;
  saved.autoStepCount = 7;
  saved.noteSounding = 1;
  saved.activity = std::numeric_limits<float>::quiet_NaN();
  saved.holdTimer = 3.0f;
  saved.decayTimer = 2.0f;
  gSetupChanged = 1;
  AnswerSave("Held Setup");
  ASSERT_EQ(SaveSetup(), 0);
  ASSERT_TRUE(ReadSetupFile());
  ASSERT_EQ(gMidiProcessorCount, 1);
  const MidiProcessorRecord& p = *gMidiProcessors[0];
  EXPECT_EQ(p.stepPosition, 0);
  EXPECT_EQ(p.autoStepDirection, 0);
  EXPECT_EQ(p.autoStepCount, 0);
  EXPECT_EQ(p.noteSounding, 0);
  EXPECT_EQ(p.activity, 0.0f);
  EXPECT_EQ(p.holdTimer, 0.0f);
  EXPECT_EQ(p.decayTimer, 0.0f);
}

TEST_F(SetupSession, AFileOfAnotherVersionChangesNothing) {
  std::vector<uint8_t> bytes(5000, 0);
  bytes[3] = 7;
  WriteBytes(folder.path + "/Other", bytes);
  PresetRecord* before = gPresets[0];
  gSetupChanged = 1;
  gSetupFileReply.file = folder.File("Other");
  EXPECT_FALSE(ReadSetupFile());
  EXPECT_EQ(ui->alerts, std::vector<int>{95});
  EXPECT_EQ(gPresets[0], before);
  EXPECT_EQ(gSetupChanged, 1);
  EXPECT_EQ(gAppReady, 1);
}

// A new Setup and a Setup read write the same rows; the Store command writes its own spacing
// into the stored slot's row.
TEST_F(SetupSession, PresetRowsOfANewSetupAReadAndAStore) {
  ASSERT_EQ(ui->presetRows.size(), static_cast<size_t>(kMaxPresets));
  const std::vector<std::string> built = ui->presetRows;
  EXPECT_EQ(built[0], "  1     Init Preset         -            ---          ");
  EXPECT_EQ(built[1], "  2     empty preset        -             ---           ");
  gCurrentPresetNumber = 0;
  StoreCurrentPreset();
  std::vector<std::string> stored = built;
  stored[0] = "  1     Init Preset         -             ---         ";
  EXPECT_EQ(ui->presetRows, stored);
  AnswerSave("Rows Setup");
  ASSERT_EQ(SaveSetup(), 0);
  ui->presetRows.clear();
  ASSERT_TRUE(ReadSetupFile());
  EXPECT_EQ(ui->presetRows, built);
}

// A file that opens but cannot be read (here a folder) is a read error, told as one, and
// changes nothing: never bytes of zeros taken for the file's tail.
TEST_F(SetupSession, AReadErrorIsToldAndChangesNothing) {
  std::filesystem::create_directory(folder.path + "/Folder Setup");
  PresetRecord* before = gPresets[0];
  gSetupFileReply.file = folder.File("Folder Setup");
  EXPECT_FALSE(ReadSetupFile());
  ASSERT_EQ(ui->fileErrors.size(), 1u);
  EXPECT_NE(ui->fileErrors[0], 0);
  EXPECT_TRUE(ui->alerts.empty());
  EXPECT_EQ(gPresets[0], before);
  EXPECT_EQ(gAppReady, 1);
}

TEST_F(SetupSession, ACutInsideThePresetsEndsWithTheDefaultSetup) {
  gSetupChanged = 1;
  AnswerSave("Cut Setup");
  ASSERT_EQ(SaveSetup(), 0);
  std::vector<uint8_t> bytes = ReadBytes(folder.path + "/Cut Setup");
  bytes.resize(kSetupPresetsOffset + 1000);
  WriteBytes(folder.path + "/Cut Setup", bytes);
  ASSERT_TRUE(ReadSetupFile());
  EXPECT_EQ(ui->fileErrors, std::vector<int>{-39});
  ASSERT_NE(gPresets[0], nullptr);
  EXPECT_EQ(gSetupFileReply.file.name, "Untitled Setup");
  EXPECT_EQ(gSetupHasCurrentFile, 0);
  EXPECT_EQ(gAppReady, 1);
}

// New and Quit go on only after Don't save or a save that worked.
TEST_F(SetupSession, CancelledOrFailedSavesStopNewAndQuit) {
  PresetRecord* before = gPresets[0];
  gSetupChanged = 1;
  NewSetup();  // Save, then the file dialog is cancelled
  EXPECT_EQ(gPresets[0], before);
  EXPECT_EQ(gSetupChanged, 1);
  ui->saveAnswers.push_back(2);
  CloseSession();
  EXPECT_EQ(gRunState, 1);
  AnswerSave("Full Setup");
  SetFileFaultPlan(FileFaultPlan{ENOSPC, 0});
  CloseSession();
  EXPECT_EQ(gRunState, 1);
  EXPECT_EQ(gSetupChanged, 1);
  EXPECT_FALSE(PathExists(folder.path + "/Full Setup"));
  ui->saveAnswers.push_back(3);
  NewSetup();
  EXPECT_NE(gPresets[0], nullptr);
  EXPECT_EQ(gSetupChanged, 0);
  EXPECT_EQ(ui->saveQuestions,
            (std::vector<std::string>{"New Setup", "Save Vorn Setup", "Save Vorn Setup", "New Setup"}));
}

// A disk filling up while the Setup file is replaced leaves the old file as it was.
TEST_F(SetupSession, ADiskFullSaveKeepsTheOldSetupFile) {
  gSetupChanged = 1;
  AnswerSave("Kept Setup");
  ASSERT_EQ(SaveSetup(), 0);
  const std::vector<uint8_t> old = ReadBytes(folder.path + "/Kept Setup");
  const std::set<std::string> names = NamesIn(folder.path);
  SetField(gPresets[0]->name, "Changed");
  gSetupChanged = 1;
  SetFileFaultPlan(FileFaultPlan{ENOSPC, 8});
  EXPECT_NE(SaveSetup(), 0);
  EXPECT_EQ(ReadBytes(folder.path + "/Kept Setup"), old);
  EXPECT_EQ(NamesIn(folder.path), names);
  EXPECT_EQ(gSetupChanged, 1);
}

}  // namespace
