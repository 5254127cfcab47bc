// Reading a Setup file and making a new Setup while voices sound on the offline device: the
// engine is stopped before the old records are freed and stays stopped through the read's
// alerts, then restarts, and new notes play on the new Setup. Under the sanitizer build a voice
// left reading a freed record fails the test.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/EngineFixture.h"
#include "data/libraries/ClearLibraries.h"
#include "data/hooks/DataUiHooks.h"
#include "data/setup/DefaultSetup.h"
#include "data/hooks/EngineAccess.h"
#include "data/setup/EnvironmentList.h"
#include "data/setup/KeyboardMap.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryReferences.h"
#include "data/setup/Preferences.h"
#include "data/setup/ReadSetupFile.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupFileImage.h"
#include "data/setup/SetupSession.h"
#include "engine/EngineAccessInstall.h"
#include "engine/EngineControl.h"
#include "engine/voices/VoicePool.h"
#include "tests/support/TempFolder.h"

namespace {

const OfflineDeviceLayout kStereo{1, {2}};

// What the engine looked like each time the read stopped to tell the user something.
struct DuringRead {
  int alerts = 0;
  int renderedWhileShown = 0;  // buffers the device ran while an alert was up: none may
  bool voicesWhileShown = false;
  bool readyWhileShown = false;
};
DuringRead gDuring;

void LookAtTheEngine() {
  ++gDuring.alerts;
  gDuring.renderedWhileShown += RenderOfflineBuffers(4);
  if (gActiveVoices != nullptr) gDuring.voicesWhileShown = true;
  if (gAppReady != 0 || AudioStoppedFlag() != 1) gDuring.readyWhileShown = true;
}
void RenderingAlert(int) { LookAtTheEngine(); }
int RenderingNote(std::string_view, std::string_view, std::string_view) {
  LookAtTheEngine();
  return 1;
}

class SetupReadVoices : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    InstallEngineAccess();
    DataUiHooks hooks;
    hooks.showAlert = RenderingAlert;
    hooks.showNoteAlert = RenderingNote;
    hooks.reportFileError = RenderingAlert;
    SetDataUiHooks(hooks);
    gDuring = DuringRead{};
    gRunState = 1;
    gPreferences = PreferencesRecord{};
    gPreferencesLoaded = 0;
    StartEngine(kStereo, 64);
    ClearAllLibraries();
    BuildDefaultSetup();
    FillRamp();
  }
  void TearDown() override {
    StopAudio();  // the voices go before the records they play
    ClearAllLibraries();
    gSetupFileReply = StandardFileReply{};
    gSetupHasCurrentFile = 0;
    gSetupChanged = gPresetModified = 0;
    gRunState = 1;
    EngineFixture::TearDown();
    SetDataUiHooks(DataUiHooks{});
    SetEngineAccessHooks(EngineAccessHooks{});
  }

  // The current Setup as a file of its own, without library files: the read falls back on
  // the built-in libraries and tells of the missing Sample Library.
  void WriteCurrentSetup(const std::string& name) {
    const std::vector<uint8_t> image = EncodeSetupImage(
        gPreferences, gPresets, gLibraryReferences,
        std::span<const uint8_t, kKeyboardMapImageSize>(gSetupKeyboardMapImage), gKeyboardMap,
        gSnapSets, gEnvironments, gSampleEditorViewMemories);
    WriteBytes(folder.Path(name), image);
    gSetupFileReply.file = folder.File(name);
    gSetupFileReply.good = true;
  }

  // Two voices on the current Setup's first zone.
  void StartVoices() {
    ASSERT_GT(gZoneCount, 0);
    StartZoneVoice(gZones[0], 60);
    StartZoneVoice(gZones[0], 67);
    ASSERT_NE(gActiveVoices, nullptr);
  }


  TempFolder folder;
};

TEST_F(SetupReadVoices, ReadingASetupStopsTheVoicesAndNotesPlayOnItAfterwards) {
  WriteCurrentSetup("Playing Setup");
  for (int read = 0; read < 2; ++read) {
    SCOPED_TRACE(read);
    gDuring = DuringRead{};
    StartVoices();
    bool heard = false;
    ASSERT_TRUE(RenderFinite(8, heard));
    EXPECT_TRUE(heard);

    ASSERT_TRUE(ReadSetupFile());
    EXPECT_GT(gDuring.alerts, 0);  // the missing Sample Library
    EXPECT_EQ(gDuring.renderedWhileShown, 0);
    EXPECT_FALSE(gDuring.voicesWhileShown);
    EXPECT_FALSE(gDuring.readyWhileShown);
    EXPECT_EQ(gAudioRunning.load(), 1);
    EXPECT_EQ(AudioStoppedFlag(), 0);
    EXPECT_EQ(gAppReady, 1);
    EXPECT_EQ(gActiveVoices, nullptr);
    ASSERT_TRUE(RenderFinite(8, heard));
    EXPECT_FALSE(heard);

    FillRamp();  // the old Setup's Sample Buffer was cleared with it
    StartVoices();
    ASSERT_TRUE(RenderFinite(16, heard));
    EXPECT_TRUE(heard);
  }
}

TEST_F(SetupReadVoices, ASetupThatFailsHalfWayEndsWithTheDefaultSetupPlaying) {
  WriteCurrentSetup("Cut Setup");
  std::vector<uint8_t> bytes = ReadBytes(folder.Path("Cut Setup"));
  bytes.resize(kSetupPresetsOffset + 1000);
  WriteBytes(folder.Path("Cut Setup"), bytes);
  StartVoices();
  bool heard = false;
  ASSERT_TRUE(RenderFinite(8, heard));

  ASSERT_TRUE(ReadSetupFile());
  EXPECT_EQ(gDuring.alerts, 1);  // error -39
  EXPECT_EQ(gDuring.renderedWhileShown, 0);
  EXPECT_FALSE(gDuring.voicesWhileShown);
  EXPECT_FALSE(gDuring.readyWhileShown);
  EXPECT_EQ(gSetupFileReply.file.name, "Untitled Setup");
  EXPECT_EQ(gAudioRunning.load(), 1);
  EXPECT_EQ(AudioStoppedFlag(), 0);
  EXPECT_EQ(gActiveVoices, nullptr);
  ASSERT_TRUE(RenderFinite(8, heard));
  EXPECT_FALSE(heard);
  FillRamp();  // the old Setup's Sample Buffer was cleared with it
  StartVoices();
  ASSERT_TRUE(RenderFinite(16, heard));
  EXPECT_TRUE(heard);
}

TEST_F(SetupReadVoices, ANewSetupStopsTheVoicesAndNotesPlayOnItAfterwards) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    StartVoices();
    bool heard = false;
    ASSERT_TRUE(RenderFinite(8, heard));
    EXPECT_TRUE(heard);

    NewSetup();  // nothing changed: no question
    EXPECT_NE(gZones[0], nullptr);
    EXPECT_EQ(gAudioRunning.load(), 1);
    EXPECT_EQ(AudioStoppedFlag(), 0);
    EXPECT_EQ(gActiveVoices, nullptr);
    ASSERT_TRUE(RenderFinite(8, heard));
    EXPECT_FALSE(heard);

    FillRamp();  // the old Setup's Sample Buffer was cleared with it
    StartVoices();
    ASSERT_TRUE(RenderFinite(16, heard));
    EXPECT_TRUE(heard);
  }
}

}  // namespace
