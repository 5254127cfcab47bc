// Where a Midi Snapshot's name and used mark show outside its editor: its Library row and its
// item of the snapshot menu. Meta Control's corner assignments and the editor's renames call
// these. Main thread.
#pragma once

#include <cstdint>

// Row `index` written again with the bullet of IsMidiSnapshotInSnapSet, and the Library window
// redrawn when open; a row outside the list does nothing.
void ShowMidiSnapshotLibraryRow(int32_t index);
// Row `index` written again with the bullet when `used`, and the Library window redrawn when open.
void ShowMidiSnapshotUse(int32_t index, bool used);
// The shown snapshot's name into its Library row, its menu item (index + 4) and Meta Control's
// corner names.
void ShowRenamedMidiSnapshot();
