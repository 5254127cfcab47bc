// Undo and redo of the Sample Buffer through the undo and redo files in the private scratch
// folder: the alternation from the Edit menu with item 1's text, the bytes on disk, planted
// links, short and failing reads with their alerts, and the reset when the buffer is laid out
// again.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "app/alerts/Alerts.h"
#include "app/settings/BufferSizes.h"
#include "app/menus/EditCommands.h"
#include "app/menus/MenuBar.h"
#include "data/samples/ScratchFile.h"
#include "data/setup/SetupChanged.h"
#include "platform/files/FileFaults.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/Events.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/sample/SampleScratchFixture.h"
#include "ui/sample/SampleUndo.h"
#include "ui/sample/SampleViewMemories.h"

namespace {

class SampleUndoTest : public SampleScratchTest {
 protected:
  static void Fill(int32_t from, int32_t count, int16_t left, int16_t right) {
    for (int32_t f = from; f < from + count; ++f) {
      gSampleBuffer[2 * f] = left;
      gSampleBuffer[2 * f + 1] = right;
    }
  }
  static std::pair<int16_t, int16_t> FrameAt(int32_t f) { return {gSampleBuffer[2 * f], gSampleBuffer[2 * f + 1]}; }
  static std::pair<int16_t, int16_t> Stereo(int left, int right) {
    return {static_cast<int16_t>(left), static_cast<int16_t>(right)};
  }
  // The Return that dismisses the next alert with a text.
  static void AnswerNextAlert() { PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0}); }
  static std::string UndoItem() { return GetMenuItemText(kEditMenuId, 1); }
};

TEST_F(SampleUndoTest, UndoRedoAndUndoAgainAlternateOnTheSameRegion) {
  SaveSampleUndo(1000, 500);
  EXPECT_EQ(gSampleUndo.state, 0);
  EXPECT_EQ(gSampleUndo.start, 1000);
  EXPECT_EQ(gSampleUndo.count, 500);
  Fill(1000, 500, 7, -7);
  gSetupChanged = 0;

  UndoCommand();
  EXPECT_EQ(UndoItem(), "Redo");
  EXPECT_EQ(gSampleUndo.state, 1);
  EXPECT_EQ(gSetupChanged, 1);
  for (int32_t f : {1000, 1250, 1499}) EXPECT_EQ(FrameAt(f), Stereo(f, -f)) << f;
  EXPECT_EQ(FrameAt(1500), Stereo(1500, -1500)) << "past the region";

  UndoCommand();
  EXPECT_EQ(UndoItem(), "Undo");
  EXPECT_EQ(gSampleUndo.state, 0);
  for (int32_t f : {1000, 1499}) EXPECT_EQ(FrameAt(f), Stereo(7, -7)) << f;

  UndoCommand();
  EXPECT_EQ(UndoItem(), "Redo");
  for (int32_t f : {1000, 1499}) EXPECT_EQ(FrameAt(f), Stereo(f, -f)) << f;

  SaveSampleUndo(0, 10);
  EXPECT_EQ(UndoItem(), "Undo") << "a new command offers Undo again";
}

TEST_F(SampleUndoTest, NothingToUndoLeavesBufferAndItemAlone) {
  SetMenuItemText(kEditMenuId, 1, "Undo");
  Fill(0, 10, 3, 3);
  UndoCommand();
  EXPECT_EQ(UndoItem(), "Undo");
  EXPECT_EQ(FrameAt(0), Stereo(3, 3));
  EXPECT_FALSE(PathExists(FilePath("voredo")));
}

TEST_F(SampleUndoTest, TheFilesHoldBigEndianFramesLeftFirstWrittenWithoutTruncation) {
  gSampleBuffer[0] = 0x1234;
  gSampleBuffer[1] = -2;
  gSampleBuffer[2] = -32768;
  gSampleBuffer[3] = 0x00FF;
  SaveSampleUndo(0, 4);
  SaveSampleUndo(0, 2);
  const std::vector<uint8_t> bytes = ReadBytes(FilePath("vornndo"));
  ASSERT_EQ(bytes.size(), 16u) << "the older, longer content stays behind the frames";
  const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 8);
  EXPECT_EQ(head, (std::vector<uint8_t>{0x12, 0x34, 0xFF, 0xFE, 0x80, 0x00, 0x00, 0xFF}));
  struct stat st {};
  ASSERT_EQ(::stat(Folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(FilePath("vornndo").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u) << "private to the user";
}

TEST_F(SampleUndoTest, ALinkPlantedInTheFolderIsNotFollowed) {
  TempFolder elsewhere;
  const std::string target = elsewhere.Path("victim");
  WriteBytes(target, Bytes("keep"));
  std::filesystem::create_directories(Folder());
  ASSERT_EQ(::symlink(target.c_str(), FilePath("vornndo").c_str()), 0);
  ASSERT_EQ(::symlink(elsewhere.Path("absent").c_str(), FilePath("voredo").c_str()), 0);

  SaveSampleUndo(0, 100);
  EXPECT_EQ(LastNoteAlertCode(), 99);
  EXPECT_EQ(gSampleUndo.count, 0) << "nothing to undo";
  SaveSampleRedo(0, 100);
  EXPECT_EQ(LastNoteAlertCode(), 100);
  EXPECT_EQ(ReadBytes(target), Bytes("keep"));
  EXPECT_FALSE(PathExists(elsewhere.Path("absent"))) << "a dangling link made nothing";
  // The Table editor's import of the scratch file refuses a link there too.
  ASSERT_EQ(::symlink(target.c_str(), FilePath("voscratch").c_str()), 0);
  int16_t left[4];
  EXPECT_EQ(ReadScratchLeftSamples(FilePath("voscratch"), 4, left), -1);
}

// A short or failing read of the file Undo or Redo reads back: its alert, and the frames read
// stay while the others keep what they held.
TEST_F(SampleUndoTest, ShortAndFailedReadsShowTheirAlertsAndKeepWhatWasRead) {
  struct Case {
    const char* what;
    bool redo;       // the read is the Redo's
    bool truncate;   // the file is cut to 40 frames and a half; else the read fails
    int alert;
    int32_t kept;    // frames brought back
  };
  const Case cases[] = {
      {"short undo file", false, true, 98, 40},
      {"failed undo read", false, false, 98, 0},
      {"short redo file", true, true, 101, 40},
      {"failed redo read", true, false, 101, 0},
  };
  for (const Case& c : cases) {
    FillRamp();
    SaveSampleUndo(200, 100);
    Fill(200, 100, 9, 9);
    if (c.redo) {
      UndoCommand();
      Fill(200, 100, 5, 5);
    }
    const char* name = c.redo ? "voredo" : "vornndo";
    if (c.truncate) ASSERT_EQ(::truncate(FilePath(name).c_str(), 40 * 4 + 2), 0);
    else SetFileFaultPlan(FileFaultPlan{.readErrno = EIO});
    const int16_t before = c.redo ? 5 : 9;
    const int16_t restored = c.redo ? 9 : 200;
    AnswerNextAlert();
    UndoCommand();
    EXPECT_EQ(LastNoteAlertCode(), c.alert) << c.what;
    EXPECT_EQ(UndoItem(), c.redo ? "Undo" : "Redo") << c.what;
    for (int32_t i : {0, 39, 40, 99}) {
      const int16_t left = i < c.kept ? (c.redo ? restored : static_cast<int16_t>(200 + i)) : before;
      EXPECT_EQ(gSampleBuffer[2 * (200 + i)], left) << c.what << " frame " << i;
    }
    SetFileFaultPlan(FileFaultPlan{});
    gSampleUndo = SampleUndoRecord{};
  }
}

TEST_F(SampleUndoTest, AMissingUndoFileShowsAlert98AfterTheItemChanged) {
  SaveSampleUndo(0, 10);
  ASSERT_EQ(::unlink(FilePath("vornndo").c_str()), 0);
  AnswerNextAlert();
  UndoCommand();
  EXPECT_EQ(LastNoteAlertCode(), 98);
  EXPECT_EQ(UndoItem(), "Redo");
  EXPECT_EQ(gSampleUndo.state, 1);
}

TEST_F(SampleUndoTest, RegionsAreKeptInsideTheBuffer) {
  SaveSampleUndo(gSampleFrames - 10, 100);
  EXPECT_EQ(gSampleUndo.start, gSampleFrames - 10);
  EXPECT_EQ(gSampleUndo.count, 10);
  EXPECT_EQ(ReadBytes(FilePath("vornndo")).size(), 40u);
  SaveSampleUndo(-5, 20);
  EXPECT_EQ(gSampleUndo.start, 0);
  EXPECT_EQ(gSampleUndo.count, 15);
  // A record from elsewhere (a recalled view) reaching past the end reads only what fits.
  SaveSampleUndo(gSampleFrames - 4, 4);
  Fill(gSampleFrames - 4, 4, 1, 1);
  gSampleUndo.count = 1 << 30;
  UndoCommand();
  EXPECT_EQ(gSampleBuffer[2 * (gSampleFrames - 1)], static_cast<int16_t>((gSampleFrames - 1) & 0x7FFF));
}

TEST_F(SampleUndoTest, TheMemoryDialogsNewSizesLeaveNothingToUndoAndAnEmptyClipboard) {
  SaveSampleUndo(0, 1000);
  gSampleClipboardFrames = 1000;
  // The program stores the first view once it runs; a smaller buffer brings that view back.
  StoreViewMemory(0);
  gSampleBufferMs = 500;
  ApplyBufferSizes();
  ASSERT_TRUE(AudioMemoryLaidOut());
  EXPECT_EQ(gSampleUndo.count, 0);
  EXPECT_EQ(gSampleClipboardFrames, 0);
  Fill(0, 10, 4, 4);
  UndoCommand();
  EXPECT_EQ(FrameAt(0), Stereo(4, 4));
}

}  // namespace
