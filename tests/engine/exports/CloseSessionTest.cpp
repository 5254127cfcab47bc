// Quitting with the engine's hooks installed: the Sample editor's scratch files leave the
// private scratch folder, this session's recordings move into a dated folder, and a cancel
// keeps everything as it was.
#include "data/setup/CloseSession.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <set>
#include <string>

#include "tests/engine/ExportsFixture.h"
#include "data/hooks/DataUiHooks.h"
#include "data/hooks/EngineAccess.h"
#include "data/samples/ExportNames.h"
#include "data/samples/RecordingPreferences.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "engine/EngineAccessInstall.h"
#include "engine/exports/RecordingExport.h"
#include "engine/exports/RecordingSaveRequest.h"

namespace {

// The question hook below captures nothing, so its answer and its count live at namespace scope.
// SetUp resets the count but not the answer: a test that expects the question sets the answer
// first.
int gSaveAnswer = 0;
int gSaveQuestions = 0;

struct CloseSessionTest : ExportsFixture {
  void SetUp() override {
    ExportsFixture::SetUp();
    // Copied into a string because the setenv that follows may invalidate the pointer getenv
    // returned. An empty optional records that the variable was unset, which TearDown restores
    // with unsetenv.
    if (const char* cache = ::getenv("XDG_CACHE_HOME")) savedCache_ = cache;
    ::setenv("XDG_CACHE_HOME", cacheHome.path.c_str(), 1);
    InstallEngineAccess();
    DataUiHooks hooks;
    hooks.askSaveChanges = [](std::string_view, std::string_view) {
      ++gSaveQuestions;
      return gSaveAnswer;
    };
    SetDataUiHooks(hooks);
    gSaveQuestions = 0;
    gSetupChanged = 0;
    gPresetModified = 0;
    gSampleBufferModified.store(0);
    gRunState = 1;
    std::filesystem::create_directories(Scratch());
    // Three scratch files that quitting deletes, and "Other", which it must leave alone.
    for (const char* name : {"voscratch", "voredo", "vornndo", "Other"})
      WriteBytes(Scratch() + "/" + name, Bytes("scratch"));
    gRecordingsFolder = work.path;
    for (int n : {1, 2, 3}) WriteBytes(work.Path(RecordingFileName(n)), Bytes("take"));
    SetWriteRecordingsPreference(true);
    // The stored counter marks the last recording of earlier sessions: with 1 stored and 3
    // current, Rec 002 and Rec 003 belong to this session.
    SetStoredRecordingCounter(1);
    gRecordingCounter = 3;
  }
  void TearDown() override {
    // The installed hooks outlive the test object, so empty ones replace them before the next
    // test.
    SetEngineAccessHooks(EngineAccessHooks{});
    if (savedCache_) ::setenv("XDG_CACHE_HOME", savedCache_->c_str(), 1);
    else ::unsetenv("XDG_CACHE_HOME");
    gSetupChanged = 0;
    gRunState = 1;
    ExportsFixture::TearDown();
  }
  std::string Scratch() const { return cacheHome.path + "/Vorn X"; }

  TempFolder cacheHome;

private:
  std::optional<std::string> savedCache_;
};

}  // namespace

TEST_F(CloseSessionTest, QuitDeletesTheScratchFilesAndMovesThisSessionsRecordings) {
  CloseSession();
  EXPECT_EQ(gRunState, 0);
  EXPECT_EQ(gSaveQuestions, 0);  // nothing changed: no question
  EXPECT_EQ(NamesIn(Scratch()), std::set<std::string>{"Other"});
  // The folder name comes from the fixture's fixed clock, with hour and minute unpadded: 9:05
  // gives "9h5m".
  EXPECT_EQ(NamesIn(work.Path("25-12-2024 Recordings 9h5m")),
            (std::set<std::string>{"Rec 002", "Rec 003"}));
  EXPECT_TRUE(PathExists(work.Path("Rec 001")));
}

TEST_F(CloseSessionTest, NoNewRecordingMakesNoFolderAndACancelKeepsEverything) {
  // Equal to the stored counter, so the session has no recordings to move.
  gRecordingCounter = 1;
  CloseSession();
  EXPECT_EQ(gRunState, 0);
  EXPECT_EQ(NamesIn(work.path), (std::set<std::string>{"Rec 001", "Rec 002", "Rec 003"}));

  // The first close ended the run and deleted the scratch files, so both are put back before the
  // cancelled one.
  gRunState = 1;
  gRecordingCounter = 3;
  WriteBytes(Scratch() + "/voscratch", Bytes("scratch"));
  gSetupChanged = 1;
  gSaveAnswer = 2;  // Cancel
  CloseSession();
  // The count covers both closes: the first, with nothing changed, added none.
  EXPECT_EQ(gSaveQuestions, 1);
  EXPECT_EQ(gRunState, 1);
  EXPECT_EQ(NamesIn(Scratch()), (std::set<std::string>{"Other", "voscratch"}));
  // The exact listing also shows that no dated folder was made before the cancel.
  EXPECT_EQ(NamesIn(work.path), (std::set<std::string>{"Rec 001", "Rec 002", "Rec 003"}));
}
