// ViewMemoryPane, StoreViewMemory, RecallViewMemory and ResetViewMemories.
#include "ui/sample/SampleViewMemories.h"

#include <algorithm>
#include <memory>

#include "app/alerts/Alerts.h"
#include "app/windows/WindowRegistry.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorViewMemory.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/events/Events.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleEditorWindow.h"
#include "ui/sample/SampleView.h"
#include "ui/sample/SampleWaveform.h"

namespace {

// Keeps copies of the whole editor state and brings them back. A recall prepares a separate copy,
// carrying over the running clipboard and undo fields, and swaps it into gSampleEditorState under
// the engine lock. Only then are its values fitted to the present buffer, the marker derived from
// them and the view redrawn, in that order, since each step reads what the one before it left.
constexpr int kEmptyMemoryAlert = 74;

bool IsMemory(int32_t k) { return k >= 0 && k < kViewMemoryCount; }

void DrawMark(int k) {
  const Rect r = SampleEditorPaneRect(static_cast<int16_t>(kFirstViewMemoryPane + k));
  DrawPicture(static_cast<int16_t>(kFirstViewMemoryPicture + k), MakeRect(r.left - 2, r.top - 2, r.right + 2, r.bottom + 2));
}

int32_t WaveformWidth() {
  const Rect wave = SampleEditorPaneRect(kWaveformPane);
  return wave.right - wave.left;
}

// The running editor's clipboard and undo bookkeeping, which a recall leaves alone.
void KeepFilesOf(const SampleEditorState& running, SampleEditorState& recalled) {
  recalled.clipboardFile = running.clipboardFile;
  recalled.clipboardFrames = running.clipboardFrames;
  // The undo and redo files hold what was saved last, so an older record would pair them with the
  // wrong region.
  recalled.undo = running.undo;
}

// A stored view, perhaps from a file or a longer buffer, made to fit the buffer and the
// waveform as they are now. The column cache is only what was drawn: the redraw replaces it.
void FitToBuffer(SampleEditorState& s) {
  const int32_t frames = std::max(gSampleFrames, 0);
  const int32_t width = WaveformWidth();
  const int32_t lastColumn = std::max(CurrentWaveformGeometry().columns - 1, 0);
  if (s.viewLength > frames) s.viewLength = frames;
  s.viewLength = std::max(s.viewLength, 0);
  // Worked out anew, because the stored value belongs to the length and width of the time it was
  // stored.
  s.framesPerColumn = FramesPerColumn(s.viewLength, width);
  s.cursorColumn = std::clamp(s.cursorColumn, 0, lastColumn);
  s.playColumn = std::clamp(s.playColumn, 0, lastColumn);
  s.recordReturn.cursor = std::clamp(s.recordReturn.cursor, 0, frames);
  s.recordReturn.cursorColumn = std::clamp(s.recordReturn.cursorColumn, 0, lastColumn);
  s.waveformRect = SampleEditorPaneRect(kWaveformPane);
  // The stored flag describes the screen at the time of storing, not the present one.
  s.playLineShown = 0;
}

}  // namespace

void ViewMemoryPane(int16_t pane) {
  const int k = pane - kFirstViewMemoryPane;
  if ((gMouseDownModifiers & kShiftKey) != 0) {
    StoreViewMemory(k);
  } else {
    RecallViewMemory(k);
  }
}

void StoreViewMemory(int k) {
  if (!IsMemory(k)) return;
  SampleEditorViewMemory& memory = gSampleEditorViewMemories[k];
  {
    // The audio thread keeps run-time counts in the audition zone.
    const EngineLockHold hold;
    memory.state = gSampleEditorState;
  }
  // RecallViewMemory and ResetViewMemories pass over a memory until this is set.
  memory.used = 1;
  OnSampleEditorPort([k] { DrawMark(k); });
}

void RecallViewMemory(int32_t k) {
  if (!IsMemory(k) || !ViewMemoryUsed(k)) {
    NoteAlertByCode(kEmptyMemoryAlert);
    return;
  }
  const int16_t pane = static_cast<int16_t>(kFirstViewMemoryPane + k);
  // Inverted again at the end, which restores the button; a return added in between would leave it
  // inverted.
  InvertSamplePane(pane);
  // A copy on the heap, so the memory itself stays as stored, the large record with its column
  // caches stays off the stack, and the changes below need no lock.
  auto recalled = std::make_unique<SampleEditorState>(gSampleEditorViewMemories[k].state);
  KeepFilesOf(gSampleEditorState, *recalled);
  BoundViewMemoryZone(recalled->zone);
  {
    const EngineLockHold hold;
    // The voices sounding now are those of the running zone, so its count replaces the stored one.
    // It is read and written back within one hold, because the audio thread may change it.
    recalled->zone.play.soundingVoices = gSampleEditorZone.play.soundingVoices;
    gSampleEditorState = *recalled;
  }
  ClampSampleViewToBuffer();
  FitToBuffer(gSampleEditorState);
  UpdateOverviewMarker();
  OnSampleEditorPort(RedrawSampleView);
  InvertSamplePane(pane);
}

void ResetViewMemories(int32_t frames) {
  const int32_t perColumn = FramesPerColumn(frames, WaveformWidth());
  for (SampleEditorViewMemory& memory : gSampleEditorViewMemories) {
    // An unused memory cannot be recalled, so its contents do not matter.
    if (memory.used == 0) continue;
    SampleEditorState& s = memory.state;
    s.viewStart = s.drawnViewStart = 0;
    s.viewLength = frames;
    s.framesPerColumn = perColumn;
    // The stored cursor and its column are left as they are; RecallViewMemory clamps them.
    s.selection.exists = 0;
    s.selection.startFrame = 0;
    s.selection.lengthFrames = 0;
  }
}
