// Saving the Sample Buffer or the Sample Editor selection as Sound Designer II files: the Save
// Buffer command, Save As of either, and the buffer file saved beside a Setup. Main thread only.
#pragma once

struct SampleFileRecord;

// The Save Buffer command: dialog 138, whose item 2 saves the whole Sample Buffer and item 3
// the selection (item 3 does not react while there is no selection).
void SaveBufferChoice();

// Dialog 138's filter: a click released inside item 2 chooses it, one in item 3 only while a
// selection exists; anything else is left to the dialog (0).
int SaveBufferChoiceFilter(int item, bool releasedInside);

// Asks for a file and saves the whole Sample Buffer, or the selection (kept inside the buffer),
// into it. Both return the Sample Library entry of the file, or null.
SampleFileRecord* SaveSampleBufferAs();
SampleFileRecord* SaveSelectionAs();

// Saves the whole Sample Buffer beside the Setup file of gSetupFileReply, under the Setup's
// name with "Buf" (BufferFileName); an existing file of that name is replaced. Returns the
// Sample Library entry, or null.
SampleFileRecord* SaveBufferWithSetup();

// SaveBufferWithSetup, then links the entry it returns to the edited Preset, without asking.
void SaveBufferAndRelink();
