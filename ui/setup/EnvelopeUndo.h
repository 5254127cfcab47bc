// The Envelope editor's undo image, redo image and clipboard, each a whole record image. Undo
// and Redo toggle between two images of one Envelope; any new edit takes a fresh undo image.
// Main thread.
#pragma once

#include <cstdint>

#include "data/records/EnvelopeRecord.h"

struct EnvelopeSnapshot {
  int32_t state;  // undo image: -1 nothing, 0 Undo offered, 1 Redo offered; clipboard: 0 empty, 1 filled
  int32_t index;  // the Envelope the undo image was taken of
  EnvelopeRecord image;
  uint32_t libraryChanges;  // gEnvelopeLibraryChanges when the undo image was taken
};

extern EnvelopeSnapshot gEnvelopeUndo;
extern EnvelopeSnapshot gEnvelopeRedo;
extern EnvelopeSnapshot gEnvelopeEditorClipboard;

// Nothing to undo and an empty clipboard (start-up).
void ResetEnvelopeEditorImages();
// Before every change of the edited Envelope: its undo image, "Undo" in the Edit menu, and
// gSetupChanged. Does nothing without an edited Envelope.
void SaveEnvelopeUndo();
void SaveEnvelopeRedo();
void CopyEnvelope();
// The undo image taken, then the clipboard's settings into the edited Envelope, which keeps
// its name; an empty clipboard beeps (the undo image stays taken).
void PasteEnvelope();
// Undo or Redo of the edited Envelope; nothing when the undo image is of another Envelope or
// the library changed since.
void UndoRedoEnvelope();
// -1 none, 0 Undo, 1 Redo, for the Edit menu.
int32_t EnvelopeUndoState();
// The four settings written and the steps derived from them for the running time table, in
// one hold of gEngineLock, so that a voice starting meanwhile sees one or the other.
void WriteEnvelopeSettings(EnvelopeRecord& envelope, const EnvelopeRecord& settings);
