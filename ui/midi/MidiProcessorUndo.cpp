// The Midi Processor editor's undo, redo and clipboard.
#include "ui/midi/MidiProcessorUndo.h"

#include <cstring>

#include "app/menus/MenuBar.h"
#include "data/libraries/RelinkReferences.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/services/SystemServices.h"
#include "ui/libraries/MidiProcessorLibrary.h"
#include "ui/midi/MidiProcessorEditorDrawing.h"
#include "ui/midi/MidiProcessorEditorPanes.h"

MidiProcessorSnapshot gMidiProcessorUndo;
MidiProcessorSnapshot gMidiProcessorRedo;
MidiProcessorSnapshot gMidiProcessorClipboard;

namespace {

constexpr int16_t kPasteBeep = 2;

void InvalidateEditor() {
  if (gWindows[kProcessorEditor].window == kNoWindow) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kProcessorEditor].window);
  InvalWindow(gWindows[kProcessorEditor].window);
  SetPort(previous);
}

// The whole record while the audio thread may write its run-time fields: in one hold.
MidiProcessorRecord ImageOf(const MidiProcessorRecord& record) {
  const EngineLockHold hold;
  return record;
}

bool UndoValid() {
  return gMidiProcessorUndo.state >= 0 && gMidiProcessorUndo.libraryChanges == gMidiProcessorLibraryChanges;
}

}  // namespace

void WriteMidiProcessorSettings(MidiProcessorRecord& record, const MidiProcessorRecord& image, bool keepName) {
  MidiProcessorRecord next = image;
  if (keepName) std::memcpy(next.name, record.name, sizeof next.name);
  next.name[sizeof next.name - 1] = 0;
  uint32_t problems = 0;
  RelinkMidiProcessorTables(next, problems);
  const EngineLockHold hold;
  next.stepPosition = record.stepPosition;
  next.lastPressure = record.lastPressure;
  next.noteSounding = record.noteSounding;
  next.autoStepDirection = record.autoStepDirection;
  next.autoStepCount = record.autoStepCount;
  next.holdTimer = record.holdTimer;
  next.decayTimer = record.decayTimer;
  next.lastValue = record.lastValue;
  next.activity = record.activity;
  record = next;
}

void ResetMidiProcessorEditorImages() {
  gMidiProcessorUndo = MidiProcessorSnapshot{-1, -1, {}, 0};
  gMidiProcessorRedo = MidiProcessorSnapshot{-1, -1, {}, 0};
  gMidiProcessorClipboard = MidiProcessorSnapshot{0, -1, {}, 0};
}

void SaveMidiProcessorUndo() {
  const MidiProcessorRecord* record = EditedMidiProcessorRecord();
  if (record == nullptr) return;
  gMidiProcessorUndo = MidiProcessorSnapshot{0, gEditedMidiProcessor, ImageOf(*record), gMidiProcessorLibraryChanges};
  SetMenuItemText(kEditMenuId, 1, "Undo");
  gSetupChanged = 1;
}

void SaveMidiProcessorRedo() {
  if (const MidiProcessorRecord* record = EditedMidiProcessorRecord(); record != nullptr) gMidiProcessorRedo.image = ImageOf(*record);
}

void UndoRedoMidiProcessor() {
  MidiProcessorRecord* record = EditedMidiProcessorRecord();
  if (record == nullptr || !UndoValid() || gMidiProcessorUndo.index != gEditedMidiProcessor) return;
  if (gMidiProcessorUndo.state == 1) {
    gMidiProcessorUndo.state = 0;
    SetMenuItemText(kEditMenuId, 1, "Undo");
    WriteMidiProcessorSettings(*record, gMidiProcessorRedo.image, false);
  } else {
    SaveMidiProcessorRedo();
    gMidiProcessorUndo.state = 1;
    SetMenuItemText(kEditMenuId, 1, "Redo");
    WriteMidiProcessorSettings(*record, gMidiProcessorUndo.image, false);
  }
  InvalidateEditor();
  UpdateMidiProcessorCell();
  gSetupChanged = 1;
}

void CopyMidiProcessor() {
  const MidiProcessorRecord* record = EditedMidiProcessorRecord();
  if (record == nullptr) return;
  gMidiProcessorClipboard = MidiProcessorSnapshot{1, gEditedMidiProcessor, ImageOf(*record), gMidiProcessorLibraryChanges};
}

void PasteMidiProcessor() {
  MidiProcessorRecord* record = EditedMidiProcessorRecord();
  if (record == nullptr) return;
  if (gMidiProcessorClipboard.state != 1) {
    SysBeep(kPasteBeep);
    return;
  }
  SaveMidiProcessorUndo();
  WriteMidiProcessorSettings(*record, gMidiProcessorClipboard.image, true);
  InvalidateEditor();
  UpdateMidiProcessorCell();
  gSetupChanged = 1;
}

int32_t MidiProcessorUndoState() { return UndoValid() ? gMidiProcessorUndo.state : -1; }
