// The Copy panel's source switch (pane 60), offset (61) and length (62) of the shown zone.
// Click handlers, main thread; each takes the undo snapshot first and keeps the copy inside
// its source: offset + length at most the source's frames, the length at least one frame.
#pragma once

#include <cstdint>

void ToggleCopySource(int16_t pane);
void EditCopyOffset(int16_t pane);
void EditCopyLength(int16_t pane);
