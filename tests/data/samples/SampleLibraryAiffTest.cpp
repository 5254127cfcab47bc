// Sample Library files whose entries name AIFF files made by sox: loaded after the files were
// renamed, moved to another folder or deleted, and a missing file located again.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/data/LibraryWorld.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "data/samples/ExportNames.h"
#include "data/libraries/LibraryLoaders.h"
#include "data/libraries/LibraryWriters.h"
#include "data/libraries/Libraries.h"
#include "data/samples/LocateMissingSampleFile.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/setup/SetupChanged.h"
#include "platform/files/FileOps.h"

namespace {

bool HaveSox() { return RunProgram({"sox", "--version"}).status == 0; }

// A 44,100 Hz 16-bit AIFF file of `frames` frames.
void MakeAiff(const std::string& path, int channels, int frames) {
  const std::vector<std::string> args = {
      "sox", "-D", "-r", "44100", "-n", "-r", "44100", "-b", "16", "-c", std::to_string(channels),
      path, "synth", std::to_string(frames) + "s", "sine", "440"};
  ASSERT_EQ(RunProgram(args).status, 0) << path;
}

// Where the sound of an AIFF file begins: after the SSND chunk's header, offset and block size.
int32_t SoundOffset(const std::vector<uint8_t>& file) {
  const std::string bytes(file.begin(), file.end());
  const size_t ssnd = bytes.find("SSND");
  return ssnd == std::string::npos ? -1 : static_cast<int32_t>(ssnd + 16);
}

// The stored name of an entry: the Str63 after the volume and folder numbers.
std::string StoredName(const SampleFileRecord& entry) {
  return std::string(reinterpret_cast<const char*>(entry.file + 7), entry.file[6]);
}

class SampleLibraryAiff : public LibraryWorld {
protected:
  void SetUp() override {
    LibraryWorld::SetUp();
    if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
    sounds = folder.Path("sounds");
    ASSERT_EQ(MakeFolder(sounds, 0755), 0);
  }

  // Enters the file as the program does when a file is added to the Sample Library.
  static void Enter(const std::string& folderPath, const std::string& name) {
    gBufferFileReply.file = FileSpec{folderPath, name};
    ASSERT_NE(AddSampleFile(nullptr), nullptr) << name;
  }

  // Writes the Sample Library to a file and empties it, ready for the load.
  void SaveLibrary() {
    Work("lib");
    ASSERT_EQ(WriteSampleLibraryFile(), 0);
    gSetupChanged = 0;
  }

  std::string sounds;
};

TEST_F(SampleLibraryAiff, AFileRenamedInItsFolderIsFollowed) {
  MakeAiff(sounds + "/Kick.aif", 1, 441);
  MakeAiff(sounds + "/Pad.aif", 2, 1000);
  Enter(sounds, "Kick.aif");
  Enter(sounds, "Pad.aif");
  SaveLibrary();
  ASSERT_EQ(std::rename((sounds + "/Kick.aif").c_str(), (sounds + "/Kick 2.aif").c_str()), 0);
  ScopedScriptedDialogs dialogs;
  LoadSampleLibraryFile();
  ASSERT_EQ(gSampleFileCount, 2);
  EXPECT_TRUE(dialogs->openRequests.empty());
  const SampleFileRecord& kick = *gSampleFiles[0];
  EXPECT_EQ(kick.missing, 0);
  EXPECT_EQ(kick.relinked, 1);
  EXPECT_EQ(StoredName(kick), "Kick 2.aif");
  EXPECT_EQ(kick.channels, 1);
  EXPECT_EQ(kick.bytesPerChannel, 882);
  EXPECT_EQ(kick.isAIFF, 1);
  EXPECT_EQ(kick.dataOffset, SoundOffset(ReadBytes(sounds + "/Kick 2.aif")));
  EXPECT_EQ(SampleFileLocation(kick), (FileSpec{sounds, "Kick 2.aif"}));
  const SampleFileRecord& pad = *gSampleFiles[1];
  EXPECT_EQ(pad.missing, 0);
  EXPECT_EQ(pad.relinked, 0);
  EXPECT_EQ(pad.channels, 2);
  EXPECT_EQ(pad.bytesPerChannel, 2000);
  EXPECT_EQ(gSetupChanged, 1);
}

TEST_F(SampleLibraryAiff, FilesMovedTogetherAreFoundInTheFolderOfTheFirstOneLocated) {
  for (const char* name : {"A.aif", "B.aif", "C.aif"}) MakeAiff(sounds + "/" + name, 1, 300);
  Enter(sounds, "A.aif");
  Enter(sounds, "B.aif");
  Enter(sounds, "C.aif");
  SaveLibrary();
  const std::string moved = folder.Path("moved");
  ASSERT_EQ(MakeFolder(moved, 0755), 0);
  for (const char* name : {"A.aif", "B.aif"})
    ASSERT_EQ(std::rename((sounds + "/" + name).c_str(), (moved + "/" + name).c_str()), 0);
  ASSERT_EQ(std::remove((sounds + "/C.aif").c_str()), 0);
  ScopedScriptedDialogs dialogs;
  dialogs->openAnswers.push_back({true, {moved + "/A.aif"}});
  LoadSampleLibraryFile();
  ASSERT_EQ(gSampleFileCount, 3);
  // A is asked for; B is found beside it; C is nowhere, so it is asked for and cancelled.
  ASSERT_EQ(dialogs->openRequests.size(), 2u);
  EXPECT_EQ(dialogs->openRequests[0].title, "Where is A.aif");
  EXPECT_EQ(dialogs->openRequests[1].title, "Where is C.aif");
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gSampleFiles[i]->missing, 0);
    EXPECT_EQ(SampleFileLocation(*gSampleFiles[i]).folder, moved);
  }
  EXPECT_EQ(gSampleFiles[2]->missing, 1);
  EXPECT_EQ(StoredName(*gSampleFiles[2]), "C.aif");
}

TEST_F(SampleLibraryAiff, AMissingFileIsMarkedAndCanBeLocatedLater) {
  MakeAiff(sounds + "/Kick.aif", 1, 441);
  Enter(sounds, "Kick.aif");
  SaveLibrary();
  ASSERT_EQ(std::remove((sounds + "/Kick.aif").c_str()), 0);
  ScopedScriptedDialogs dialogs;  // the "Where is" question is cancelled
  LoadSampleLibraryFile();
  ASSERT_EQ(gSampleFileCount, 1);
  EXPECT_EQ(gSampleFiles[0]->missing, 1);
  EXPECT_EQ(dialogs->openRequests.size(), 1u);

  // Cancelled again from the Sample Library: still missing.
  const int rebuilt = ui->rebuildSampleList;
  EXPECT_EQ(LocateMissingSampleFile(0), -128);
  EXPECT_EQ(gSampleFiles[0]->missing, 1);
  EXPECT_EQ(ui->rebuildSampleList, rebuilt);

  // A file that is not a sample file is refused.
  WriteBytes(sounds + "/notes.aif", Bytes("FORM but not a sound at all"));
  dialogs->openAnswers.push_back({true, {sounds + "/notes.aif"}});
  EXPECT_NE(LocateMissingSampleFile(0), 0);
  EXPECT_EQ(gSampleFiles[0]->missing, 1);

  // Located: a stereo file of another length takes the entry's place.
  MakeAiff(sounds + "/Kick new.aif", 2, 600);
  dialogs->openAnswers.push_back({true, {sounds + "/Kick new.aif"}});
  gSetupChanged = 0;
  ASSERT_EQ(LocateMissingSampleFile(0), 0);
  const SampleFileRecord& kick = *gSampleFiles[0];
  EXPECT_EQ(kick.missing, 0);
  EXPECT_EQ(kick.channels, 2);
  EXPECT_EQ(kick.bytesPerChannel, 1200);
  EXPECT_EQ(kick.dataOffset, SoundOffset(ReadBytes(sounds + "/Kick new.aif")));
  EXPECT_EQ(StoredName(kick), "Kick new.aif");
  EXPECT_EQ(SampleFileLocation(kick), (FileSpec{sounds, "Kick new.aif"}));
  EXPECT_EQ(gSetupChanged, 1);
  EXPECT_EQ(ui->rebuildSampleList, rebuilt + 1);
  EXPECT_EQ(LocateMissingSampleFile(1), -50);  // no such entry
}

}  // namespace
