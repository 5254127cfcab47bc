// Taking files out of the Sample Library: Remove (Edit Clear, the Delete key), Trash (pane 8,
// the files moved into the user's Trash) and Select All. Main thread, every function.
#pragma once

#include <cstdint>

// Removes the entries of the shown bank's selected rows; nothing selected changes nothing.
void RemoveSampleFiles();
// Pane 8: after question 73, moves the selected rows' files to the Trash and removes the moved
// ones; a file on another file system gets alert 77 and stays (so does one whose move failed,
// with alert 77 when it was the only file).
void TrashSampleFiles(int16_t pane);
// Selects every row of the shown bank.
void SelectAllSampleFiles();
