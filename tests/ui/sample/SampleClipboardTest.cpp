// Cut, Copy and Paste of the Sample Buffer through the scratch file, with the seams checked
// against values worked out by hand from the integer rule, clips that do not fit and their
// question, an empty clipboard, short scratch files, and Clear Sample Buffer from the menu and
// the keys.
#include <unistd.h>

#include <cstdlib>

#include "app/MainEventLoop.h"
#include "app/alerts/Alerts.h"
#include "app/menus/EditCommands.h"
#include "app/menus/MenuBar.h"
#include "app/menus/MenuCommands.h"
#include "data/samples/SampleBufferSize.h"
#include "data/setup/SetupChanged.h"
#include "engine/render/Crossfade.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/sample/SampleScratchFixture.h"
#include "ui/sample/SampleClipboard.h"

namespace {

// The frames every case starts from: 1601 left and -1601 right everywhere, the selection
// [100, 100 + L) at 3201 and the n frames after it at 801, so that every seam mixes values
// whose quotients do not come out even (and truncation toward zero shows on the right).
constexpr int16_t kBase = 1601;
constexpr int16_t kClip = 3201;
constexpr int16_t kAfter = 801;
constexpr int32_t kSelectionStart = 100;

class SampleClipboardTest : public SampleScratchTest {
 protected:
  void SetUp() override {
    SampleScratchTest::SetUp();
    gCrossfadeFrames = 16;
  }
  void TearDown() override {
    gCrossfadeFrames = 64;
    SampleScratchTest::TearDown();
  }
  // The starting frames, with a selection of `length` frames and `after` frames of 801.
  static void Prepare(int32_t length, int32_t after) {
    Fill(0, gSampleFrames, kBase);
    Fill(kSelectionStart, length, kClip);
    Fill(kSelectionStart + length, after, kAfter);
    gSampleSelection = SampleSelection{1, {}, kSelectionStart, length};
  }
  static void Fill(int32_t from, int32_t count, int16_t value) {
    for (int32_t f = from; f < from + count; ++f) {
      gSampleBuffer[2 * f] = value;
      gSampleBuffer[2 * f + 1] = static_cast<int16_t>(-value);
    }
  }
  // Left, and right as its negation, of frame f.
  static void ExpectFrame(int32_t f, int16_t left, const char* what) {
    EXPECT_EQ(gSampleBuffer[2 * f], left) << what << " left of frame " << f;
    EXPECT_EQ(gSampleBuffer[2 * f + 1], -left) << what << " right of frame " << f;
  }
  static std::vector<int16_t> Buffer() { return {gSampleBuffer, gSampleBuffer + 2 * int64_t{gSampleFrames}}; }
  // Copies a clip of 100 frames of 3201 and leaves the buffer as Prepare(0, 0) with the n
  // frames after the selection at 801 in buffer A; the selection is then cleared.
  static void CopyClip() {
    Prepare(100, gCrossfadeFrames);
    CopySampleSelection();
    ASSERT_EQ(gSampleClipboardFrames, 100);
    Fill(0, gSampleFrames, kBase);
    gSampleSelection.exists = 0;
  }
  static void Answer(char key) { PostEvent(EventRecord{kKeyDown, static_cast<uint32_t>(key), 0, {}, 0}); }
  std::string ScratchPath() const { return FilePath("voscratch"); }
};

TEST_F(SampleClipboardTest, CutMovesTheRestDownWithASeamAndSilencesTheEnd) {
  struct Case {
    int32_t n;       // gCrossfadeFrames
    int32_t length;  // of the selection
    int16_t seam[3];  // frames 100, 101 and 100 + n - 1, left
  };
  // i × 801 / n + (n - i) × 3201 / n: n = 16 gives 3201, 50 + 3000, 750 + 200;
  // n = 512 gives 3201, 1 + 3194, 799 + 6.
  const Case cases[] = {{16, 100, {3201, 3050, 950}}, {512, 600, {3201, 3195, 805}}};
  for (const Case& c : cases) {
    gCrossfadeFrames = c.n;
    Prepare(c.length, c.n);
    const std::vector<int16_t> before = Buffer();
    gSetupChanged = 0;
    CutCommand();
    EXPECT_EQ(gSampleClipboardFrames, c.length);
    ExpectFrame(100, c.seam[0], "seam start");
    ExpectFrame(101, c.seam[1], "seam");
    ExpectFrame(100 + c.n - 1, c.seam[2], "seam end");
    ExpectFrame(100 + c.n, kBase, "past the seam");
    ExpectFrame(gSampleFrames - c.length - 1, kBase, "before the silenced end");
    ExpectFrame(gSampleFrames - c.length, 0, "silenced end");
    ExpectFrame(gSampleFrames - 1, 0, "silenced end");
    EXPECT_EQ(gSampleSelection.exists, 0);
    EXPECT_EQ(gSampleSelection.startFrame, 0);
    EXPECT_EQ(gSampleSelection.lengthFrames, 0);
    EXPECT_EQ(gSetupChanged, 1);
    const std::vector<uint8_t> scratch = ReadBytes(ScratchPath());
    ASSERT_GE(scratch.size(), 4u * c.length);
    EXPECT_EQ(std::vector<uint8_t>(scratch.begin(), scratch.begin() + 4),
              (std::vector<uint8_t>{0x0C, 0x81, 0xF3, 0x7F})) << "3201 and -3201 big-endian";
    UndoCommand();
    EXPECT_EQ(Buffer(), before) << "Undo brings the whole buffer back";
  }
}

TEST_F(SampleClipboardTest, CuttingTheWholeBufferLeavesSilenceAndAClipOfEveryFrame) {
  SelectAllCommand();
  CutCommand();
  EXPECT_EQ(gSampleClipboardFrames, gSampleFrames);
  EXPECT_EQ(Buffer(), std::vector<int16_t>(2 * static_cast<size_t>(gSampleFrames), 0));
  EXPECT_EQ(ReadBytes(ScratchPath()).size(), 4u * gSampleFrames);
}

// Pastes of the 100-frame clip at the cursor, n = 16. The seam at K mixes 3201 into the 1601
// found there: i × 3201 / 16 + (16 - i) × 1601 / 16 gives 1601, 200 + 1500 = 1700 and, at
// i = 9, 1800 + 700 = 2500, at i = 15, 3000 + 100 = 3100 (-1700 on the right, not -1702). The
// seam after the clip mixes the 1601 moved there with the 801 of buffer A: 801, 100 + 750 =
// 850, at i = 9 900 + 350 = 1250, at i = 15 1500 + 50 = 1550.
TEST_F(SampleClipboardTest, PasteAtTheCursorMovesTheRestUpWithTwoSeams) {
  CopyClip();
  const int32_t f = gSampleFrames;
  gSampleBuffer[2 * 5000] = 7;  // a marker the paste moves up by the clip
  gSampleCursor = 1000;
  PasteCommand();
  for (auto [frame, left] : {std::pair{1000, 1601}, {1001, 1700}, {1015, 3100}, {1016, 3201}, {1099, 3201}})
    ExpectFrame(frame, static_cast<int16_t>(left), "seam at the cursor");
  for (auto [frame, left] : {std::pair{1100, 801}, {1101, 850}, {1115, 1550}, {1116, 1601}})
    ExpectFrame(frame, static_cast<int16_t>(left), "seam after the clip");
  EXPECT_EQ(gSampleBuffer[2 * 5100], 7);
  ExpectFrame(999, kBase, "before the cursor");
  EXPECT_EQ(gSampleUndo.count, f) << "the whole buffer saved first";
  EXPECT_EQ(gSampleEditorState.playLineShown, 0);
}

TEST_F(SampleClipboardTest, APasteThatDoesNotFitAsksAndYesFillsToTheEnd) {
  struct Case {
    const char* what;
    bool selection;      // over a selection of 20 frames, else at the cursor
    int32_t fromEnd;     // the selection's start or the cursor, frames before the end
    char answer;         // Return: Yes, Esc: Cancel
    int16_t last;        // the buffer's last frame afterwards
  };
  const Case cases[] = {
      {"cursor, Cancel", false, 50, 27, kBase},
      {"cursor, Yes", false, 50, 13, kClip},
      {"cursor 10 from the end, Yes: a seam of the 10 frames there (1800 + 700)", false, 10, 13, 2500},
      {"selection, Cancel", true, 60, 27, kBase},
      {"selection, Yes", true, 60, 13, kClip},
  };
  for (const Case& c : cases) {
    CopyClip();
    const int32_t at = gSampleFrames - c.fromEnd;
    if (c.selection) gSampleSelection = SampleSelection{1, {}, at, 20};
    else gSampleCursor = at;
    const std::vector<int16_t> before = Buffer();
    Answer(c.answer);
    PasteCommand();
    EXPECT_EQ(LastQuestionCode(), 102) << c.what;
    ExpectFrame(gSampleFrames - 1, c.last, c.what);
    if (c.answer == 27) {
      EXPECT_EQ(Buffer(), before) << c.what;
      continue;
    }
    ExpectFrame(at - 1, kBase, c.what);
    ExpectFrame(at + 1, 1700, c.what);
  }
}

TEST_F(SampleClipboardTest, PasteOverASelectionReplacesIt) {
  CopyClip();
  gSampleBuffer[2 * 5000] = 7;
  gSampleSelection = SampleSelection{1, {}, 1000, 50};
  PasteCommand();
  for (auto [frame, left] : {std::pair{1000, 1601}, {1001, 1700}, {1099, 3201}, {1100, 801}, {1101, 850}, {1116, 1601}})
    ExpectFrame(frame, static_cast<int16_t>(left), "replaced selection");
  EXPECT_EQ(gSampleBuffer[2 * 5050], 7) << "moved by the clip less the selection";
  EXPECT_EQ(gSampleSelection.exists, 0);
  EXPECT_EQ(gSampleSelection.startFrame, 1000) << "start and length stay";
  EXPECT_EQ(gSampleSelection.lengthFrames, 50);
}

TEST_F(SampleClipboardTest, ASeamNearTheEndCrossfadesOnlyTheFramesThatExist) {
  CopyClip();
  gSampleCursor = gSampleFrames - 110;
  PasteCommand();
  // The seam after the clip begins 10 frames before the end: i = 9 gives 900 + 350.
  ExpectFrame(gSampleFrames - 10, 801, "seam after the clip");
  ExpectFrame(gSampleFrames - 1, 1250, "last frame");
}

TEST_F(SampleClipboardTest, AnEmptyClipboardOnlyBeeps) {
  const uint32_t beeps = SysBeepCount();
  const std::vector<int16_t> before = Buffer();
  PasteCommand();
  EXPECT_EQ(SysBeepCount(), beeps + 1);
  EXPECT_EQ(SysBeepLastDuration(), 2);
  EXPECT_EQ(Buffer(), before);
  EXPECT_EQ(gSampleUndo.count, 0);
}

TEST_F(SampleClipboardTest, AShortOrMissingScratchFileShowsAlert98) {
  CopyClip();
  ASSERT_EQ(::truncate(ScratchPath().c_str(), 40 * 4), 0);
  gSampleCursor = 1000;
  Answer(13);
  PasteCommand();
  EXPECT_EQ(LastNoteAlertCode(), 98);
  ExpectFrame(1020, kClip, "read before the end of the file");
  ASSERT_EQ(::unlink(ScratchPath().c_str()), 0);
  const std::vector<int16_t> before = Buffer();
  Answer(13);
  PasteCommand();
  EXPECT_EQ(LastNoteAlertCode(), 98);
  EXPECT_EQ(Buffer(), before) << "nothing changes when the file cannot be opened";
}

TEST_F(SampleClipboardTest, ClearSampleBufferFromTheMenuAndCommandBackspace) {
  for (bool key : {false, true}) {
    Prepare(100, 0);
    gSampleBufferEnd = 9000;
    gSetupChanged = 0;
    if (key) HandleKeyDown(EventRecord{kKeyDown, 8, 0, {}, kCommandKey});
    else DoMenuCommand(kEditMenuId, 11);
    EXPECT_EQ(Buffer(), std::vector<int16_t>(2 * static_cast<size_t>(gSampleFrames), 0)) << key;
    EXPECT_EQ(gSampleSelection.exists, 0) << key;
    EXPECT_EQ(gSampleSelection.lengthFrames, 0) << key;
    EXPECT_EQ(gSampleBufferEnd, 0) << key;
    EXPECT_EQ(gSetupChanged, 1) << key;
    EXPECT_EQ(gSampleUndo.count, 0) << "no undo is written";
  }
}

}  // namespace
