/*
 * Plays the part of the recording side by filling gRecordingSaveRequest, then calls SaveRecording
 * as the periodic task would and checks the file and the status line. Without the Option modifier
 * the file is named from gRecordingCounter and goes to Documents; with it, a dialog chooses the
 * place. Saved, cancelled or failed, the request ends with pending at 0 and one status message.
 * MoveSessionRecordings is tested apart: it gathers the files numbered after the stored counter
 * into a dated folder.
 */
#include "engine/exports/RecordingExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/ExportsFixture.h"
#include "data/samples/ExportNames.h"
#include "data/samples/RecordingPreferences.h"
#include "data/samples/SampleFiles.h"
#include "data/setup/SetupChanged.h"
#include "data/hooks/StatusLine.h"
#include "engine/exports/RecordingSaveRequest.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileType.h"
#include "platform/ui/events/Events.h"

// The tests pass kRecordingOptionModifier directly, so they match real key presses only while the
// two constants are equal.
static_assert(kRecordingOptionModifier == kOptionKey, "the periodic task passes event modifiers");

namespace {

struct RecordingExportTest : ExportsFixture {
  // Raises pending last, after the number and range are in place, because that flag is what makes
  // SaveRecording act on them.
  void Request(int32_t number, int32_t start, int32_t count) {
    gRecordingCounter = number;
    gRecordingSaveRequest.startFrame = start;
    gRecordingSaveRequest.frameCount = count;
    gRecordingSaveRequest.pending.store(1);
  }
  // Taking the message also consumes it, so a second call without a new post gives "(none)".
  std::string Status() { return TakeStatusMessage() ? std::string(gStatusText) : "(none)"; }
};

}  // namespace

TEST_F(RecordingExportTest, RecordingSevenIsWrittenAsRec007InDocuments) {
  Request(7, 10, 20);
  SaveRecording(0);
  const std::string path = Documents() + "/Rec 007";
  EXPECT_EQ(ReadBytes(path), BigEndianFrames(10, 20, 1, 1, -1, -1));
  SampleFileInfo info;
  ASSERT_TRUE(OpenSampleFile(FileSpec{Documents(), "Rec 007"}, info));
  EXPECT_EQ(info.channels, 2);
  // 20 frames of two bytes for one channel.
  EXPECT_EQ(info.bytesPerChannel, 40);
  EXPECT_EQ(gRecordingsFolder, Documents());
  EXPECT_EQ(Status(), "Recording saved: Rec 007");
  EXPECT_EQ(gRecordingSaveRequest.pending.load(), 0);
  ASSERT_EQ(alerts->fileMenuTexts.size(), 1u);
  // The File menu text is updated with the number padded to three digits.
  EXPECT_EQ(alerts->fileMenuTexts[0], (std::pair<int, std::string>{13, "Current: 007"}));
  EXPECT_EQ(gSetupChanged, 1);
  EXPECT_TRUE(dialogs->saveRequests.empty());
}

TEST_F(RecordingExportTest, FramesAreKeptInsideTheSampleBuffer) {
  // Start and count are limited separately. 90 + 50 passes the 100-frame end, leaving 10 frames;
  // -5 moves to 0 but keeps its count of 3; 150 moves to 100, where no frames remain.
  const struct { int32_t start, count, firstWritten, written; } cases[] = {
      {90, 50, 90, 10},     // runs past the end
      {-5, 3, 0, 3},        // starts before the buffer
      {150, 10, 100, 0},    // starts past the end
      {0, -4, 0, 0},        // a negative count
  };
  for (const auto& c : cases) {
    Request(3, c.start, c.count);
    SaveRecording(0);
    // The cases share one file name, so this also shows that a later, shorter save leaves nothing
    // of an earlier one. With zero frames the file is still written, empty.
    EXPECT_EQ(ReadBytes(Documents() + "/Rec 003"), BigEndianFrames(c.firstWritten, c.written, 1, 1, -1, -1))
        << c.start << " " << c.count;
  }
}

TEST_F(RecordingExportTest, AShorterRecordingOverAnOldFileCutsItAndGivesItResources) {
  // 1,000 bytes must shrink to 20, that is 5 frames of 4 bytes; a write without truncation would
  // leave 980 old ones behind.
  WriteBytes(Documents() + "/Rec 002", std::vector<uint8_t>(1000, 0xAA));  // no sidecar
  Request(2, 0, 5);
  SaveRecording(0);
  EXPECT_EQ(ReadBytes(Documents() + "/Rec 002"), BigEndianFrames(0, 5, 1, 1, -1, -1));
  SampleFileInfo info;
  ASSERT_TRUE(OpenSampleFile(FileSpec{Documents(), "Rec 002"}, info));
  EXPECT_EQ(info.channels, 2);  // without the resources it would read as mono
}

TEST_F(RecordingExportTest, EveryOutcomePostsStatusFourAndClearsTheRequest) {
  // A folder cannot be opened as a file for writing, so these names make the save fail without a
  // fault plan.
  std::filesystem::create_directory(Documents() + "/Rec 004");  // a folder takes the name
  std::filesystem::create_directory(work.Path("taken"));
  const struct {
    const char* what;
    uint16_t modifiers;
    bool answer;
    std::string chosen;
    int32_t number;
    const char* status;
    bool fileError;  // shown with the "File Error!" alert as well
  } cases[] = {
      {"automatic name", 0, false, "", 1, "Recording saved: Rec 001", false},
      {"chosen file", kRecordingOptionModifier, true, work.Path("Take"), 2, "Recording saved: Take", false},
      {"cancelled", kRecordingOptionModifier, false, "", 3, "Recording not saved: Rec 003", false},
      {"automatic name taken by a folder", 0, false, "", 4, "Recording not saved: Rec 004", false},
      {"chosen name taken by a folder", kRecordingOptionModifier, true, work.Path("taken"), 5,
       "Recording not saved: taken", true},
  };
  for (const auto& c : cases) {
    alerts->fileErrors.clear();
    // The cancelled case queues no answer, and the dialog then counts as cancelled.
    if (c.answer) dialogs->saveAnswers.push_back({true, c.chosen, false});
    Request(c.number, 0, 4);
    SaveRecording(c.modifiers);
    EXPECT_EQ(Status(), c.status) << c.what;
    EXPECT_EQ(gRecordingSaveRequest.pending.load(), 0) << c.what;
    EXPECT_EQ(alerts->fileErrors.size(), c.fileError ? 1u : 0u) << c.what;
    // The modifiers are the same, but pending is now 0, so even the Option cases must return
    // before opening a dialog.
    SaveRecording(c.modifiers);  // nothing left to do: nothing asked, nothing posted
    EXPECT_EQ(Status(), "(none)") << c.what;
  }
  EXPECT_EQ(ReadBytes(work.Path("Take")), BigEndianFrames(0, 4, 1, 1, -1, -1));
  // One for each of the three Option cases; the repeated calls added none.
  EXPECT_EQ(dialogs->saveRequests.size(), 3u);
  EXPECT_EQ(dialogs->saveRequests[0].title, "Save Recording As");
}

namespace {

int gNestedCalls = 0;

// A dialog during which the periodic task runs the recording job again.
SaveFileAnswer DialogThatTicks(const SaveFileRequest&) {
  // Counted before the inner SaveRecording: if that call opened a dialog, this function would run
  // again and the count would pass 1. The default answer then cancels the outer save.
  ++gNestedCalls;
  SaveRecording(kRecordingOptionModifier);
  return SaveFileAnswer{};
}

}  // namespace

// The request is still being served while its dialog is up, so the inner call must neither start a
// save nor finish the request; the outer call alone posts the status and clears pending.
TEST_F(RecordingExportTest, NoSecondSaveWhileItsDialogIsOpen) {
  gNestedCalls = 0;
  SetFileDialogProcs(FileDialogProcs{DialogThatTicks, nullptr});
  Request(9, 0, 4);
  SaveRecording(kRecordingOptionModifier);
  EXPECT_EQ(gNestedCalls, 1);
  EXPECT_EQ(Status(), "Recording not saved: Rec 009");
  EXPECT_EQ(gRecordingSaveRequest.pending.load(), 0);
}

TEST_F(RecordingExportTest, MoveSessionRecordingsMovesTheNumbersSinceTheLastSave) {
  gRecordingsFolder = work.path;
  for (int n : {1, 2, 3, 5}) WriteBytes(work.Path(RecordingFileName(n)), Bytes("take"));
  const std::string folder = work.Path("25-12-2024 Recordings 9h5m");

  // With the preference off the call succeeds without making a folder, although recordings 3 to 5
  // are in range.
  SetWriteRecordingsPreference(false);
  gRecordingCounter = 5;
  // The range runs from the stored counter plus one to the current counter: 2 and 5 give 3, 4 and
  // 5.
  SetStoredRecordingCounter(2);
  EXPECT_EQ(MoveSessionRecordings(), kNoErr);
  EXPECT_FALSE(PathExists(folder));

  SetWriteRecordingsPreference(true);
  EXPECT_EQ(MoveSessionRecordings(), kNoErr);  // 3 and 5 move; 4 never existed
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"Rec 003", "Rec 005"}));
  EXPECT_EQ(NamesIn(work.path), (std::set<std::string>{"Rec 001", "Rec 002", "25-12-2024 Recordings 9h5m"}));

  // A new minute gives a new folder name, so the second move is kept apart from the first.
  gTestCalendarTime.minute = 6;
  gRecordingCounter = 4;
  SetStoredRecordingCounter(1);
  // Numbers 2 to 4 are in range, but 3 was moved before and 4 never existed. A gap in the middle
  // was tolerated above; a missing last recording is returned as the error, though Rec 002 has
  // still moved.
  EXPECT_EQ(MoveSessionRecordings(), kFileNotFoundErr);  // the last one, Rec 004, is missing
  EXPECT_EQ(NamesIn(work.Path("25-12-2024 Recordings 9h6m")), (std::set<std::string>{"Rec 002"}));
  EXPECT_TRUE(PathExists(work.Path("Rec 001")));  // at the stored counter: not this session's
}
