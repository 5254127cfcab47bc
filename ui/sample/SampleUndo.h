// Undo and redo of the Sample Buffer through the undo file "vornndo" and the redo file
// "voredo": a region's frames saved before a command changes them, read back by Undo, and the
// content Undo replaced read back by Redo. Main thread, every function here.
#pragma once

#include <cstdint>

// The region [start, start + count), kept inside the buffer, written to the undo file; Undo is
// offered (gSampleUndo state 0) for it, Edit item 1 reading "Undo" while the Sample Editor is
// in front. Every command that changes the buffer calls it first.
// A file that cannot be opened or written raises alert 99 (no text) and leaves nothing to undo.
void SaveSampleUndo(int64_t start, int64_t count);
// The same for the redo file (alert 100); the undo state is left as it is.
void SaveSampleRedo(int64_t start, int64_t count);
// Edit item 1 with the Sample Editor in front: Undo (the current frames to the redo file, the
// undo file read back, the item then reads "Redo") or Redo (the redo file read back, "Undo").
// Alert 98 when the undo file cannot be read whole, 101 for the redo file; the frames read
// stay. Nothing while there is nothing to undo.
void UndoRedoSampleBuffer();
// The waveform, the overview and the Status window's buffer view redrawn after the buffer
// changed, and the Setup marked changed.
void ShowSampleBufferChanged();
