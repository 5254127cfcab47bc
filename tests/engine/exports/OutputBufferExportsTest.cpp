/*
 * Saves a known run of grabbed output as AIFF files and checks the file, the library entry, the
 * alerts and the state of the grab. AutoSaveOutputBuffer makes its name from the clock, while
 * SaveOutputBufferAs takes it from a queued dialog answer; SetGrabbed puts the frames in place
 * beforehand. A successful save clears the Output Buffer and returns gOutputGrabPosition to 0. A
 * failed one keeps the frames and leaves gOutputSaveInProgress at 0, so that they can be saved
 * again. Where sox is installed, it decodes some of the files as an independent reader.
 */
#include "engine/exports/OutputBufferExports.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/engine/ExportsFixture.h"
#include "data/samples/ExportNames.h"
#include "data/files/FileErrorAlert.h"
#include "data/libraries/Libraries.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/Sd2Export.h"
#include "engine/memory/AudioMemory.h"
#include "engine/exports/OutputGrab.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileFaults.h"
#include "tests/support/RunProgram.h"

namespace {

struct OutputBufferExportsTest : ExportsFixture {
  // The grabbed frames: left 1000 + k, right 7 - k.
  std::vector<uint8_t> Grabbed(int32_t count) { return BigEndianFrames(0, count, 1000, 1, 7, -1); }
  // Cleared means both that the whole buffer is silent, not just the part that was grabbed, and
  // that the position is back at the start.
  bool OutputCleared() {
    for (int16_t s : outputBuffer)
      if (s != 0) return false;
    return gOutputGrabPosition.load() == 0;
  }
  // Titles are kept in the order shown, so comparing the list catches a missing, extra or repeated
  // alert.
  std::vector<std::string> AlertTitles() {
    std::vector<std::string> titles;
    for (const auto& n : alerts->notes) titles.push_back(n.title);
    return titles;
  }
};

// Lets the tests run without sox; they then skip the decoding and keep their other checks.
bool HaveSox() { return RunProgram({"sox", "--version"}).status == 0; }

// What sox says of an AIFF file, and its sound as raw big-endian 16-bit samples.
void ExpectSoxReads(const std::string& path, const std::string& raw, int32_t frames,
                    const std::vector<uint8_t>& expected) {
  // sox --i prints one property a run, followed by a newline: -c channels, -r sample rate, -b bits
  // per sample, -s samples per channel.
  EXPECT_EQ(RunProgram({"sox", "--i", "-c", path}).out, "2\n");
  EXPECT_EQ(RunProgram({"sox", "--i", "-r", path}).out, "44100\n");
  EXPECT_EQ(RunProgram({"sox", "--i", "-b", path}).out, "16\n");
  EXPECT_EQ(RunProgram({"sox", "--i", "-s", path}).out, std::to_string(frames) + "\n");
  // Asserted, because after a failed conversion the raw file read next could be absent or
  // incomplete.
  ASSERT_EQ(RunProgram({"sox", path, "-t", "raw", "-e", "signed-integer", "-b", "16", "-B", raw}).status, 0);
  EXPECT_EQ(ReadBytes(raw), expected);
}

}  // namespace

TEST_F(OutputBufferExportsTest, AutomaticSavesAreNamedByTheMinuteAndASecondInItFails) {
  SetGrabbed(40);
  AutoSaveOutputBuffer();
  // The fixture's clock stands at 9:05 on 25 December 2024; day, month, hour and minute are not
  // padded.
  const std::string first = Documents() + "/25-12-2024 Output 9h5m";
  ASSERT_TRUE(PathExists(first));
  EXPECT_TRUE(OutputCleared());
  ASSERT_EQ(gSampleFileCount, 1);
  EXPECT_EQ(gSampleFiles[0]->isAIFF, 1);
  // 40 frames of two bytes for one channel.
  EXPECT_EQ(gSampleFiles[0]->bytesPerChannel, 80);
  EXPECT_EQ(gOutputSaveInProgress.load(), 1);  // until the grab runs again
  if (HaveSox()) ExpectSoxReads(first, work.Path("first.raw"), 40, Grabbed(40));

  // Same minute: the name exists, the error is shown and the Output Buffer is kept.
  SetGrabbed(10);
  // The first save left this at 1 and the grab does not run here, so the test lowers it before the
  // next request.
  gOutputSaveInProgress.store(0);
  AutoSaveOutputBuffer();
  EXPECT_EQ(AlertTitles(), std::vector<std::string>{FileErrorAlertMessage(kDuplicateFileErr)});
  EXPECT_EQ(gOutputGrabPosition.load(), 10);
  EXPECT_EQ(gOutputSaveInProgress.load(), 0);  // the next request is served
  EXPECT_EQ(gSampleFileCount, 1);

  // No SetGrabbed here: the ten frames kept by the failed save are the ones written under the new
  // minute's name.
  gTestCalendarTime = CalendarTime{2025, 1, 2, 14, 30};
  AutoSaveOutputBuffer();
  EXPECT_TRUE(PathExists(Documents() + "/2-1-2025 Output 14h30m"));
  EXPECT_EQ(gSampleFileCount, 2);
  EXPECT_TRUE(OutputCleared());
}

TEST_F(OutputBufferExportsTest, AutomaticSaveGoesBesideTheLastBufferFile) {
  // No file of this name is created; its folder alone decides where the automatic save goes, in
  // place of Documents.
  gBufferFileReply.file = work.File("Earlier Take");
  SetGrabbed(3);
  AutoSaveOutputBuffer();
  // 54 bytes precede the sound, and 3 stereo frames of 16 bits take 12.
  EXPECT_EQ(ReadBytes(work.Path("25-12-2024 Output 9h5m")).size(), 54u + 12u);
}

TEST_F(OutputBufferExportsTest, SaveAsWritesNewOrReplacesAndEntersOnlyKnownReplacedFiles) {
  SetGrabbed(64);  // a full Output Buffer
  dialogs->saveAnswers.push_back({true, work.Path("Grab.aif"), false});
  SaveOutputBufferAs();
  if (HaveSox()) ExpectSoxReads(work.Path("Grab.aif"), work.Path("a.raw"), 64, Grabbed(64));
  EXPECT_TRUE(OutputCleared());
  ASSERT_EQ(gSampleFileCount, 1);
  SampleFileRecord* entry = gSampleFiles[0];

  SetGrabbed(5);
  dialogs->saveAnswers.push_back({true, work.Path("Grab.aif"), false});
  SaveOutputBufferAs();
  if (HaveSox()) ExpectSoxReads(work.Path("Grab.aif"), work.Path("b.raw"), 5, Grabbed(5));
  ASSERT_EQ(gSampleFileCount, 1);
  // Replacing a file the library knows updates its record in place: the same pointer, now with 5
  // frames of 2 bytes instead of 64.
  EXPECT_EQ(gSampleFiles[0], entry);
  EXPECT_EQ(entry->bytesPerChannel, 10);

  WriteBytes(work.Path("Other"), Bytes("not ours"));
  SetGrabbed(5);
  dialogs->saveAnswers.push_back({true, work.Path("Other"), false});
  SaveOutputBufferAs();
  // 54 bytes before the sound and 5 frames of 4 bytes, 74 in all, with nothing left of the old
  // contents.
  EXPECT_EQ(ReadBytes(work.Path("Other")).size(), 54u + 20u);
  EXPECT_EQ(gSampleFileCount, 1);  // replaced, but not in the library: not entered
  EXPECT_EQ(NamesIn(work.path), (std::set<std::string>{"Grab.aif", "Other", "a.raw", "b.raw"}));
}

TEST_F(OutputBufferExportsTest, FailedSavesKeepTheOldFileAndServeTheNextRequest) {
  WriteBytes(work.Path("Old.aif"), Bytes("old grab"));
  // A file that cannot be created is reported by a titled alert, but a failing write or exchange
  // by its error code, so each row fills one of the last two columns and expects the other list to
  // be empty.
  const struct {
    const char* what;
    const char* name;
    FileFaultPlan plan;
    const char* alert;  // the title of the alert by name; empty: none
    int fileError;      // the "File Error!" code; 0: none
  } cases[] = {
      {"write fails on a new file", "New.aif", {ENOSPC, 0, 0, 0}, "", kDiskFullErr},
      {"write fails on a replaced file", "Old.aif", {ENOSPC, 1, 0, 0}, "", kDiskFullErr},
      {"exchange fails", "Old.aif", {0, 0, EIO, 0}, "", kIoErr},
      {"cannot create", "missing/New.aif", {}, "File not found!", 0},
  };
  for (const auto& c : cases) {
    alerts->notes.clear();
    alerts->fileErrors.clear();
    // Grabbed afresh for each case, so that position 8 afterwards shows this failure kept the
    // frames.
    SetGrabbed(8);
    SetFileFaultPlan(c.plan);
    dialogs->saveAnswers.push_back({true, work.Path(c.name), false});
    SaveOutputBufferAs();
    SetFileFaultPlan(FileFaultPlan{});
    // An empty title in the table stands for an empty list, not for an alert without a title.
    EXPECT_EQ(AlertTitles(), *c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(alerts->fileErrors, c.fileError ? std::vector<int>{c.fileError} : std::vector<int>{})
        << c.what;
    // Only the old file may remain: no partial "New.aif" and no working file from the failed
    // exchange.
    EXPECT_EQ(NamesIn(work.path), std::set<std::string>{"Old.aif"}) << c.what;
    EXPECT_EQ(ReadBytes(work.Path("Old.aif")), Bytes("old grab")) << c.what;
    EXPECT_EQ(gOutputGrabPosition.load(), 8) << c.what;
    EXPECT_EQ(gOutputSaveInProgress.load(), 0) << c.what;
    EXPECT_EQ(gSampleFileCount, 0) << c.what;
  }
}

TEST_F(OutputBufferExportsTest, ClearOutputBufferEmptiesItAndRestartsTheGrab) {
  SetGrabbed(30);
  ClearOutputBuffer();
  EXPECT_TRUE(OutputCleared());
}
