// Sample files dragged from the desktop onto the Sample Library: which drags it takes, the
// hilite around its list while one is over it, and the files entered on the drop. Main thread.
#pragma once

#include <cstdint>

#include "platform/ui/events/FileDrops.h"

// 1 while a desktop drag over the Sample Library carries at least one acceptable file.
extern uint8_t gDragAcceptable;
// 1 while the Sample Library shows the drop hilite.
extern uint8_t gDragHilited;

// Puts the tracker and the receiver on the Sample Library window (start-up).
void InstallDragHandlers();

// -128 with acceptable 0 for a drag that began inside the program; otherwise 0, acceptable 1
// when an item is an existing regular file of sample type (AIFF or Sound Designer II). Items
// that are no such file are passed over.
int CheckSampleFileDrag(const FileDragMessage& drag, uint8_t& acceptable);

// Enter, move and leave: the flags and the hilite of pane 2 while the pointer is over the list
// (pane 9). Answers 0.
int SampleLibraryDragTracker(const FileDragMessage& drag);
// The drop: -1 unless the drag is acceptable and hilited; otherwise each sample file is entered
// into the library (and selected), and the answer is that of the last one (-1 when it was
// refused). The hilite is removed and both flags cleared.
int SampleLibraryDragReceiver(const FileDragMessage& drag);
