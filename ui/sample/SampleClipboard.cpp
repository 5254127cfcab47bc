// CopySampleSelection, CutSampleSelection and PasteSampleScratch.
#include "ui/sample/SampleClipboard.h"

#include <algorithm>

#include "data/hooks/DataUiHooks.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/samples/ScratchFile.h"
#include "engine/memory/SampleBufferFile.h"
#include "engine/memory/SampleBufferMoves.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/ui/services/SystemServices.h"
#include "ui/sample/SampleSeams.h"
#include "ui/sample/SampleSelectionKeys.h"
#include "ui/sample/SampleUndo.h"

namespace {

constexpr int kScratchAlert = 98;
constexpr int kBufferTooSmallQuestion = 102;
constexpr int16_t kEmptyClipboardBeep = 2;

int64_t Frames() { return std::max(gSampleFrames, 0); }

// The selection's start and length kept inside the buffer.
void SelectionInside(int64_t& start, int64_t& length) {
  const SampleSelection& sel = gSampleSelection;
  // The start is clamped first because the length's limit depends on it: start 900 and length 300
  // in a buffer of 1000 frames become 900 and 100.
  start = std::clamp<int64_t>(sel.startFrame, 0, Frames());
  length = std::clamp<int64_t>(sel.lengthFrames, 0, Frames() - start);
}

// Writes the selection to the open scratch file: alert 98 when the write fails.
void WriteClip(int fd, int64_t start, int64_t length) {
  if (WriteSampleFramesToFile(fd, start, length) != kNoErr) ShowAlert(kScratchAlert);
  CloseFile(fd);
  // Pasting takes the clip's length from here and not from the file, so the two have to be set
  // together.
  gSampleClipboardFrames = static_cast<int32_t>(length);
}

// Reads `count` frames of the clip to `at` and closes the file: alert 98 unless all arrived.
void ReadClip(int fd, int64_t at, int64_t count) {
  int64_t read = 0;
  const int err = ReadSampleFramesFromFile(fd, at, count, read);
  CloseFile(fd);
  // A read that ends early without an error counts as a failure too.
  if (err != kNoErr || read < count) ShowAlert(kScratchAlert);
}

void ClearSelectionFlag() {
  gSampleSelection.exists = 0;
  EnableSelectionItems(false);
}

// Replaces [S, S + N) by the clip of Q frames, Q at most F - S.
void ReplaceSelection(int fd, int64_t s, int64_t n, int64_t q) {
  const int64_t f = Frames();
  CrossfadeBuffer& a = gCrossfadeBuffers[kCrossfadeA];
  CrossfadeBuffer& b = gCrossfadeBuffers[kCrossfadeB];
  // Kept before any frame moves, since the moves below overwrite what lies at S.
  KeepSeamFrames(b, s);
  // First the gap is closed and the tail zeroed, then room is made for the clip. With F = 1000, S
  // = 200, N = 100 and Q = 50, 700 frames move down to 200, the last 100 become zero, 750 frames
  // move up to 250 and the clip fills 200..249.
  MoveSampleFrames(s + n, s, f - s - n);
  ZeroSampleFrames(f - n, n);
  MoveSampleFrames(s, s + q, f - q - s);
  ReadClip(fd, s, q);
  CrossfadeSeam(s, b);
  // Buffer A was filled by the copy or cut with the frames from the clip's end on, and smooths the
  // join behind it. A clip that ends at the buffer's end has no such join.
  if (s + q < f) CrossfadeSeam(s + q, a);
}

// Inserts the clip of Q frames at K, the frames from K moving up; a clip reaching past the
// end is cut there and makes no second seam.
void InsertAtCursor(int fd, int64_t k, int64_t q) {
  const int64_t f = Frames();
  CrossfadeBuffer& b = gCrossfadeBuffers[kCrossfadeB];
  KeepSeamFrames(b, k);
  // With F = 1000, K = 900 and Q = 300, just 100 frames are read and nothing has to move.
  if (q >= f - k) {
    ReadClip(fd, k, f - k);
    CrossfadeSeam(k, b);
    return;
  }
  // The buffer does not grow: with F = 1000, K = 400 and Q = 100, frames 400..899 move to 500 and
  // the last 100 are lost.
  MoveSampleFrames(k, k + q, f - q - k);
  ReadClip(fd, k, q);
  CrossfadeSeam(k, b);
  CrossfadeSeam(k + q, gCrossfadeBuffers[kCrossfadeA]);
}

}  // namespace

void CopySampleSelection() {
  if (gSampleSelection.exists == 0) return;
  int64_t start = 0;
  int64_t length = 0;
  SelectionInside(start, length);
  int fd = -1;
  if (OpenScratchFolderFile(kScratchFileName, true, fd) != kNoErr) {
    ShowAlert(kScratchAlert);
    return;
  }
  WriteClip(fd, start, length);
  // The frames from the clip's end on are kept for the second seam of a later paste.
  KeepSeamFrames(gCrossfadeBuffers[kCrossfadeA], start + length);
}

void CutSampleSelection() {
  if (gSampleSelection.exists == 0) return;
  const int64_t f = Frames();
  int64_t s = 0;
  int64_t n = 0;
  SelectionInside(s, n);
  int fd = -1;
  const bool opened = OpenScratchFolderFile(kScratchFileName, true, fd) == kNoErr;
  // The undo covers the whole buffer and is saved before the first change, because a cut shifts
  // everything behind the selection.
  SaveSampleUndo(0, f);
  if (opened) {
    WriteClip(fd, s, n);
  } else {
    ShowAlert(kScratchAlert);
    gSampleClipboardFrames = static_cast<int32_t>(n);
  }
  // Both seam buffers are filled before the move overwrites their frames. B is used at once for
  // the join at S; A waits for a paste.
  KeepSeamFrames(gCrossfadeBuffers[kCrossfadeB], s);
  KeepSeamFrames(gCrossfadeBuffers[kCrossfadeA], s + n);
  MoveSampleFrames(s + n, s, f - s - n);
  CrossfadeSeam(s, gCrossfadeBuffers[kCrossfadeB]);
  // The frame count stays F, so the N frames left over at the end are silenced.
  ZeroSampleFrames(f - n, n);
  gSampleSelection.startFrame = gSampleSelection.lengthFrames = 0;
  ClearSelectionFlag();
  gSampleEditorState.playLineShown = 0;
  ShowSampleBufferChanged();
}

void PasteSampleScratch() {
  const int64_t q = std::max(gSampleClipboardFrames, 0);
  if (q == 0) {
    SysBeep(kEmptyClipboardBeep);
    return;
  }
  const int64_t f = Frames();
  SaveSampleUndo(0, f);
  int fd = -1;
  if (OpenScratchFolderFile(kScratchFileName, false, fd) != kNoErr) {
    ShowAlert(kScratchAlert);
    return;
  }
  const bool selection = gSampleSelection.exists != 0;
  int64_t at = 0;
  int64_t length = 0;
  if (selection) SelectionInside(at, length);
  else at = std::clamp<int64_t>(gSampleCursor, 0, f);
  // Room is counted from the paste position, replaced frames included: a clip of 150 at frame 900
  // of 1000 asks. The question comes before any frame moves, so a refusal only has to close the
  // file.
  if (q > f - at && !AskQuestion(kBufferTooSmallQuestion)) {
    CloseFile(fd);
    return;
  }
  if (selection) {
    // ReplaceSelection needs the clip already cut to the room left, while InsertAtCursor compares
    // the full length itself.
    ReplaceSelection(fd, at, length, std::min(q, f - at));
  } else {
    InsertAtCursor(fd, at, q);
    gSampleEditorState.playLineShown = 0;
  }
  ClearSelectionFlag();
  ShowSampleBufferChanged();
}
