// The Sample Editor's four view-memory buttons (panes 12 to 15): Shift-click stores the whole
// view, a plain click brings it back; the memory dialog resets them after a reallocation.
// Main thread.
#pragma once

#include <cstdint>

// Panes 12 to 15: memory pane - 12, stored with Shift among the mouse-down modifiers,
// recalled without.
void ViewMemoryPane(int16_t pane);
// The state record copied into memory k (0..3) behind its used flag, and the button marked.
void StoreViewMemory(int k);
// Memory k brought back but for the clipboard and undo fields: the view, selection, cursor and
// columns kept inside the current buffer and waveform, the audition zone bounded, then the view
// drawn again. An empty memory (or k outside 0..3) shows alert 74 and changes nothing.
void RecallViewMemory(int32_t k);
// Every used memory shows the whole buffer of `frames` with no selection.
void ResetViewMemories(int32_t frames);
