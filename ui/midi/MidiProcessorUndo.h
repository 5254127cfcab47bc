// The Midi Processor editor's undo image, redo image and clipboard, each a whole record image.
// Undo and Redo toggle between two images of one processor; any new edit takes a fresh undo
// image. What an image writes back is the settings: the Table pointers are fetched again from
// their numbers and the engine's run-time fields stay as the engine has them, all in one hold
// of gEngineLock. Main thread.
#pragma once

#include <cstdint>

#include "data/records/MidiProcessorRecord.h"

struct MidiProcessorSnapshot {
  int32_t state;  // undo image: -1 nothing, 0 Undo offered, 1 Redo offered; clipboard: 0 empty, 1 filled
  int32_t index;  // the processor the undo image was taken of
  MidiProcessorRecord image;
  uint32_t libraryChanges;  // gMidiProcessorLibraryChanges when the undo image was taken
};

extern MidiProcessorSnapshot gMidiProcessorUndo;
extern MidiProcessorSnapshot gMidiProcessorRedo;
extern MidiProcessorSnapshot gMidiProcessorClipboard;

// Nothing to undo and an empty clipboard (the layout, and a Setup or library load).
void ResetMidiProcessorEditorImages();
// Before a change of the edited processor: its undo image, "Undo" in the Edit menu, and
// gSetupChanged. Does nothing without an edited processor.
void SaveMidiProcessorUndo();
void SaveMidiProcessorRedo();
// Undo or Redo of the edited processor, name included; nothing before any edit, when the undo
// image is of another processor or a Cut moved the library since.
void UndoRedoMidiProcessor();
void CopyMidiProcessor();
// The clipboard's settings into the edited processor, which keeps its name; an empty clipboard
// beeps.
void PasteMidiProcessor();
// -1 none, 0 Undo, 1 Redo, for the Edit menu.
int32_t MidiProcessorUndoState();
// `image`'s settings written into `record` as described above; `keepName` keeps the record's.
void WriteMidiProcessorSettings(MidiProcessorRecord& record, const MidiProcessorRecord& image, bool keepName);
