/*
 * Drives the Sample Buffer's save routes against real files in a temporary folder, then compares
 * the bytes on disk, the library's entries and the recorded alerts. A save with the Setup takes
 * its folder and name from gSetupFileReply, while a save through a dialog takes them from an
 * answer queued in dialogs->saveAnswers, so either must be filled in before the call. A successful
 * save enters its file in gSampleFiles; a failed one must leave both the folder and the library as
 * they were.
 */
#include "engine/exports/BufferExports.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/engine/ExportsFixture.h"
#include "data/samples/ExportNames.h"
#include "data/files/FilePrompts.h"
#include "data/libraries/Libraries.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/SampleFiles.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/samples/SampleSelection.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileFaults.h"

namespace {

using BufferExportsTest = ExportsFixture;

// The expected file image of an untouched buffer: frame k holds left 1 + k and right -1 - k, high
// byte first, so the file starts 00 01 FF FF.
std::vector<uint8_t> WholeBuffer() {
  return ExportsFixture::BigEndianFrames(0, kTestSampleFrames, 1, 1, -1, -1);
}

}  // namespace

TEST(BufferFileName, LastThreeCharactersBecomeBufUnlessThatNamesTheSetupItself) {
  // "Concert Setup" loses "tup" and gains "Buf". "Jam Buf" would come out unchanged and overwrite
  // the Setup, so " Buf" is appended instead; names shorter than three characters are also
  // appended to.
  const struct { const char* setup; const char* buffer; } cases[] = {
      {"Concert Setup", "Concert SeBuf"}, {"abc", "Buf"},          {"Live", "LBuf"},
      {"Jam Buf", "Jam Buf Buf"},         {"Buf", "Buf Buf"},      {"ab", "ab Buf"},
      {"", " Buf"},
  };
  for (const auto& c : cases) EXPECT_EQ(BufferFileName(c.setup), c.buffer) << c.setup;
}

TEST_F(BufferExportsTest, BufferSavedWithTheSetupTwiceKeepsOneEntry) {
  WriteBytes(work.Path("Concert Setup"), Bytes("setup bytes"));
  gSetupFileReply.good = true;
  gSetupFileReply.replacing = true;  // the Setup file exists; the buffer file does not yet
  gSetupFileReply.file = work.File("Concert Setup");

  SampleFileRecord* first = SaveBufferWithSetup();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ReadBytes(work.Path("Concert SeBuf")), WholeBuffer());
  EXPECT_EQ(first->channels, 2);
  // Counts one channel only, at two bytes a sample; the stereo file is twice as long.
  EXPECT_EQ(first->bytesPerChannel, 2 * kTestSampleFrames);

  sampleBuffer[0] = 0x1234;  // changed since: the second save replaces the file
  gSetupFileReply.replacing = false;
  SaveBufferAndRelink();
  ASSERT_EQ(gSampleFileCount, 1);
  // The same record must be reused, not an equal new one, so pointers held to it stay valid.
  EXPECT_EQ(gSampleFiles[0], first);
  std::vector<uint8_t> expected = WholeBuffer();
  // Samples are stored high byte first on disk, whatever the order in memory.
  expected[0] = 0x12;
  expected[1] = 0x34;
  EXPECT_EQ(ReadBytes(work.Path("Concert SeBuf")), expected);
  EXPECT_EQ(ReadBytes(work.Path("Concert Setup")), Bytes("setup bytes"));
  // The set is exact, so a stray working file fails the test as well. The "._" name is the sidecar
  // that carries the buffer file's resources.
  EXPECT_EQ(NamesIn(work.path),
            (std::set<std::string>{"Concert Setup", "Concert SeBuf", "._Concert SeBuf"}));
  FileSpec location;
  ASSERT_TRUE(SampleFileEntryLocation(*first, location));
  EXPECT_EQ(location, work.File("Concert SeBuf"));
  ASSERT_EQ(alerts->links.size(), 1u);
  EXPECT_EQ(alerts->links[0].entry, first);
  EXPECT_EQ(alerts->links[0].number, 1);
  EXPECT_FALSE(alerts->links[0].ask);
  EXPECT_EQ(gClickedPresetRow, gEditedPresetNumber);
  EXPECT_TRUE(alerts->fileErrors.empty());
}

TEST_F(BufferExportsTest, SaveBufferDialogIgnoresTheSelectionItemWithoutASelection) {
  // No selection: clicks on item 3, and a click on item 2 released outside, do nothing.
  alerts->dialogClicks = {{3, true}, {2, false}};
  alerts->dialogEndItem = 4;
  SaveBufferChoice();
  EXPECT_TRUE(dialogs->saveRequests.empty());

  gSampleSelection = SampleSelection{1, {}, 95, 20};  // runs past the end: 5 frames
  alerts->dialogClicks = {{3, true}};
  dialogs->saveAnswers.push_back({true, work.Path("Part"), false});
  SaveBufferChoice();
  ASSERT_EQ(dialogs->saveRequests.size(), 1u);
  EXPECT_EQ(dialogs->saveRequests[0].title, FilePromptText(kPromptSelection));
  // Frame 95 is left 96 and right -96; the requested end, 115, is cut back to the buffer's 100
  // frames.
  EXPECT_EQ(ReadBytes(work.Path("Part")), BigEndianFrames(95, 5, 1, 1, -1, -1));
  ASSERT_EQ(gSampleFileCount, 1);

  // The selection is still set here, yet item 2 writes the whole buffer.
  alerts->dialogClicks = {{2, true}};
  dialogs->saveAnswers.push_back({true, work.Path("Whole"), false});
  SaveBufferChoice();
  ASSERT_EQ(dialogs->saveRequests.size(), 2u);
  EXPECT_EQ(dialogs->saveRequests[1].title, FilePromptText(kPromptSampleBuffer));
  EXPECT_EQ(ReadBytes(work.Path("Whole")), WholeBuffer());
  EXPECT_EQ(gSampleFileCount, 2);
}

TEST_F(BufferExportsTest, FailuresAreReportedAndLeaveNoPartialFile) {
  WriteBytes(work.Path("Old"), Bytes("old take"));
  const struct {
    const char* what;
    const char* name;
    FileFaultPlan plan;
    int code;
  } cases[] = {
      {"disk full on a new file", "New", {ENOSPC, 0, 0, 0}, kDiskFullErr},
      {"disk full on a replaced file", "Old", {ENOSPC, 0, 0, 0}, kDiskFullErr},
      {"exchange fails", "Old", {0, 0, EIO, 0}, kIoErr},
      {"cannot create in a missing folder", "missing/New", {}, kFileNotFoundErr},
  };
  for (const auto& c : cases) {
    // Alerts accumulate across cases, so they are emptied to let the exact comparison below see
    // this case alone.
    alerts->fileErrors.clear();
    SetFileFaultPlan(c.plan);
    dialogs->saveAnswers.push_back({true, work.Path(c.name), false});
    EXPECT_EQ(SaveSampleBufferAs(), nullptr) << c.what;
    // The faults are lifted before the checks, which read files themselves.
    SetFileFaultPlan(FileFaultPlan{});
    EXPECT_EQ(alerts->fileErrors, std::vector<int>{c.code}) << c.what;
    // With "Old" alone in the listing, neither a half-written "New" nor a working file was left,
    // and the missing folder was not created.
    EXPECT_EQ(NamesIn(work.path), std::set<std::string>{"Old"}) << c.what;
    EXPECT_EQ(ReadBytes(work.Path("Old")), Bytes("old take")) << c.what;
    EXPECT_EQ(gSampleFileCount, 0) << c.what;
  }
}
