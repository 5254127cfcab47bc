// SaveSampleUndo, SaveSampleRedo and UndoRedoSampleBuffer.
#include "ui/sample/SampleUndo.h"

#include <algorithm>

#include "app/menus/MenuBar.h"
#include "app/windows/WindowRegistry.h"
#include "data/hooks/DataUiHooks.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/samples/ScratchFile.h"
#include "data/setup/SetupChanged.h"
#include "engine/memory/SampleBufferFile.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/windows/Windows.h"
#include "ui/sample/SampleEditorTick.h"

namespace {

// Saves a region of the Sample Buffer to a scratch file and reads it back on request. gSampleUndo
// holds one region for both directions, and its state tells what the next call does: 0 undoes, 1
// redoes. SaveSampleUndo has to run before the frames change, and an undo in turn saves the
// present frames for redo before it overwrites them.
constexpr int kUndoWriteAlert = 99;
constexpr int kRedoWriteAlert = 100;
constexpr int kUndoReadAlert = 98;
constexpr int kRedoReadAlert = 101;
constexpr int16_t kUndoItem = 1;

// The part of the region inside the buffer.
void KeepInside(int64_t& start, int64_t& count) {
  const int64_t frames = std::max(gSampleFrames, 0);
  // Taken from the start as given, before that is clamped, so the part ahead of frame 0 is cut
  // off: in 1000 frames, start -100 with count 300 becomes start 0 with count 200.
  const int64_t end = std::clamp<int64_t>(start + std::max<int64_t>(count, 0), 0, frames);
  start = std::clamp<int64_t>(start, 0, frames);
  count = std::max<int64_t>(end - start, 0);
}

// Writes the region to one of the two files and records it; `undo` also offers Undo.
void SaveRegion(const char* name, int alert, bool undo, int64_t start, int64_t count) {
  KeepInside(start, count);
  SampleUndoRecord& u = gSampleUndo;
  int fd = -1;
  if (OpenScratchFolderFile(name, true, fd) != kNoErr) {
    ShowAlert(alert);
    // A count of 0 makes UndoRedoSampleBuffer return at once.
    u.start = u.count = 0;
    return;
  }
  // A redo save leaves the state alone; UndoRedoSampleBuffer sets it to 1 itself.
  if (undo) {
    u.state = 0;
    if (WindowNumberOf(FrontNonFloatingWindow()) == kSampleEditorWindow)
      SetMenuItemText(kEditMenuId, kUndoItem, "Undo");
  }
  const int err = WriteSampleFramesToFile(fd, start, count);
  CloseFile(fd);
  if (err != kNoErr) ShowAlert(alert);
  u.start = static_cast<int32_t>(start);
  u.count = err != kNoErr ? 0 : static_cast<int32_t>(count);
}

}  // namespace

void SaveSampleUndo(int64_t start, int64_t count) { SaveRegion(kUndoFileName, kUndoWriteAlert, true, start, count); }

void SaveSampleRedo(int64_t start, int64_t count) { SaveRegion(kRedoFileName, kRedoWriteAlert, false, start, count); }

void ShowSampleBufferChanged() {
  gRedrawSampleEditor.store(1, std::memory_order_release);
  RedrawSampleEditorIfChanged();
  gRedrawBufferOverview.store(1, std::memory_order_release);
  gSetupChanged = 1;
}

void UndoRedoSampleBuffer() {
  SampleUndoRecord& u = gSampleUndo;
  if (u.count <= 0) return;
  // Decided before the state flips, since the item's text, the alert and the file all depend on
  // the direction.
  const bool undo = u.state == 0;
  if (undo) {
    SaveSampleRedo(u.start, u.count);
    u.state = 1;
  } else {
    u.state = 0;
  }
  SetMenuItemText(kEditMenuId, kUndoItem, undo ? "Redo" : "Undo");
  const int alert = undo ? kUndoReadAlert : kRedoReadAlert;
  int fd = -1;
  if (OpenScratchFolderFile(undo ? kUndoFileName : kRedoFileName, false, fd) != kNoErr) {
    ShowAlert(alert);
    return;
  }
  int64_t start = u.start;
  int64_t count = u.count;
  // Clamped again, so a buffer that has become shorter since the save limits the read to what
  // still fits.
  KeepInside(start, count);
  int64_t read = 0;
  const int err = ReadSampleFramesFromFile(fd, start, count, read);
  CloseFile(fd);
  if (err != kNoErr || read < count) ShowAlert(alert);
  ShowSampleBufferChanged();
}
