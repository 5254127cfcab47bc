// A Setup read back after its sample files were renamed, moved, deleted: each entry is found
// again by its alias, asked for, found beside the one located, or marked missing after a
// cancel. The files are AIFF files made by sox.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/data/LibraryWorld.h"
#include "data/libraries/ClearLibraries.h"
#include "data/setup/DefaultSetup.h"
#include "data/samples/ExportNames.h"
#include "data/libraries/Libraries.h"
#include "data/samples/LocateMissingSampleFile.h"
#include "data/setup/ReadSetupFile.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/SampleFiles.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/setup/SaveSetup.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "platform/files/FileOps.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScriptedFileDialogs.h"

namespace {

bool HaveSox() { return RunProgram({"sox", "--version"}).status == 0; }

// Writes a 16-bit sine of exactly `frames` frames, so each channel takes two bytes a frame. The
// ASSERT returns only from this helper: after a failure the calling test runs on, to stop at its
// own next check.
void MakeAiff(const std::string& path, int channels, int frames) {
  const std::vector<std::string> args = {
      "sox", "-D", "-r", "44100", "-n", "-r", "44100", "-b", "16", "-c", std::to_string(channels),
      path, "synth", std::to_string(frames) + "s", "sine", "440"};
  ASSERT_EQ(RunProgram(args).status, 0) << path;
}

void Move(const std::string& from, const std::string& to) {
  ASSERT_EQ(std::rename(from.c_str(), to.c_str()), 0) << from;
}

class SetupSampleRelink : public LibraryWorld {
protected:
  void SetUp() override {
    LibraryWorld::SetUp();
    // A skip here still runs TearDown, so TearDown must cope with the two folders never having
    // been made.
    if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
    // Start from the default Setup alone, since the test indexes gSampleFiles from 0 and expects
    // exactly its own five entries.
    ClearAllLibraries();
    BuildDefaultSetup();
    gRunState = 1;
    sounds = folder.Path("sounds");
    moved = folder.Path("moved");
    ASSERT_EQ(MakeFolder(sounds, 0755), 0);
    ASSERT_EQ(MakeFolder(moved, 0755), 0);
  }
  // These globals outlive the fixture, so the Setup's file and its changed flags are reset here,
  // or the next test would start with them.
  void TearDown() override {
    ClearAllLibraries();
    gSetupFileReply = StandardFileReply{};
    gSetupHasCurrentFile = 0;
    gSetupChanged = gPresetModified = 0;
    LibraryWorld::TearDown();
  }
  std::string sounds, moved;
  ScopedScriptedDialogs dialogs;
};

}  // namespace

TEST_F(SetupSampleRelink, RenamedMovedMissingAndCancelledFilesAfterASetupRead) {
  // The order matters: a name's index here is its entry's index in gSampleFiles and in `missing`
  // below.
  const char* names[] = {"A.aif", "B.aif", "C.aif", "D.aif", "E.aif"};
  for (const char* name : names) {
    MakeAiff(sounds + "/" + name, 1, 300);
    // AddSampleFile gets its file through this global, so it is set anew before each call.
    gBufferFileReply.file = FileSpec{sounds, name};
    ASSERT_NE(AddSampleFile(nullptr), nullptr) << name;
  }
  gSetupChanged = 1;
  dialogs->saveAnswers.push_back(SaveFileAnswer{true, folder.path + "/Relink Setup", false});
  ASSERT_EQ(SaveSetup(), 0);

  // The files change places only after the save, so the Setup on disk still holds their old
  // locations.
  Move(sounds + "/A.aif", sounds + "/A 2.aif");  // renamed in its folder: followed
  Move(sounds + "/B.aif", moved + "/B.aif");     // moved: asked for
  Move(sounds + "/C.aif", moved + "/C.aif");     // moved with B: found beside it
  ASSERT_EQ(std::remove((sounds + "/D.aif").c_str()), 0);  // gone: asked, cancelled
  Move(sounds + "/E.aif", folder.Path("E.aif"));  // after the cancel: marked, not asked
  // Stereo and 10 frames long, so an entry wrongly linked to it would fail the channel and length
  // checks below.
  MakeAiff(moved + "/Z.aif", 2, 10);  // a file no entry names

  // One answer for two questions: B takes it, and D finds none left, which counts as a cancel.
  dialogs->openAnswers.push_back({true, {moved + "/B.aif"}});
  // No path is set first: the save above left gSetupFileReply naming the Setup.
  ASSERT_TRUE(ReadSetupFile());
  ASSERT_EQ(gSampleFileCount, 5);
  // A and C are found without a question, and the cancel at D keeps E from being asked for.
  ASSERT_EQ(dialogs->openRequests.size(), 2u);
  EXPECT_EQ(dialogs->openRequests[0].title, "Where is B.aif");
  EXPECT_EQ(dialogs->openRequests[1].title, "Where is D.aif");
  EXPECT_EQ(SampleFileLocation(*gSampleFiles[0]), (FileSpec{sounds, "A 2.aif"}));
  EXPECT_EQ(SampleFileLocation(*gSampleFiles[1]), (FileSpec{moved, "B.aif"}));
  EXPECT_EQ(SampleFileLocation(*gSampleFiles[2]), (FileSpec{moved, "C.aif"}));
  const int missing[] = {0, 0, 0, 1, 1};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(gSampleFiles[i]->missing, missing[i]);
    if (!missing[i]) {
      EXPECT_EQ(gSampleFiles[i]->channels, 1);
      // 300 frames of 2 bytes each.
      EXPECT_EQ(gSampleFiles[i]->bytesPerChannel, 600);
    }
  }
  EXPECT_EQ(gSampleFiles[0]->relinked, 1);
}
