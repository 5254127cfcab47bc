// InstallMidiSnapshotEditorCode.
#include "ui/midi/MidiSnapshotEditorCode.h"

#include "app/windows/MidiSnapshotEditorHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "ui/midi/MidiSnapshotEditor.h"
#include "ui/midi/MidiSnapshotEventClicks.h"
#include "ui/midi/MidiSnapshotEventList.h"
#include "ui/midi/MidiSnapshotUndo.h"

void InstallMidiSnapshotEditorCode() {
  SetWindowContents(kMidiSnapshotEditorWindow, LayoutMidiSnapshotEditor, DrawMidiSnapshotEditor);
  SetPaneHandler("MidiSnapshotNumberPane", [](int16_t) { MidiSnapshotNumberPane(); });
  SetPaneHandler("RenameMidiSnapshotPane", [](int16_t) { RenameMidiSnapshotPane(); });
  SetPaneHandler("AddMidiSnapshotEvent", [](int16_t) { AddMidiSnapshotEvent(); });
  SetPaneHandler("MidiSnapshotListClick", [](int16_t) { MidiSnapshotListClick(); });
  MidiSnapshotEditorHooks hooks;
  hooks.createList = CreateMidiSnapshotEventList;
  hooks.undoRedo = UndoRedoMidiSnapshot;
  hooks.copy = CopyMidiSnapshot;
  hooks.paste = PasteMidiSnapshot;
  hooks.clear = DeleteMidiSnapshotEvents;
  hooks.step = StepMidiSnapshot;
  hooks.undoState = MidiSnapshotUndoState;
  gMidiSnapshotEditorHooks = hooks;
}
