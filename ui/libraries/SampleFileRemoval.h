// Taking files out of the Sample Library: Remove (Edit Clear, the Delete key), Trash (pane 8,
// the files moved into the user's Trash) and Select All. Main thread, every function.
#pragma once

#include <cstdint>
#include <vector>

// Entries with these library indices leave the library as if removed one after the other from
// the lowest index up: each removal moves the later entries down and renumbers every reference
// (ForgetSampleFile); the records are freed once nothing refers to them.
void TakeOutSampleFiles(std::vector<int32_t> indices);

// Removes the entries of the shown bank's selected rows; nothing selected changes nothing.
void RemoveSampleFiles();
// Pane 8: after question 73, moves the selected rows' files to the Trash and removes the moved
// ones; a file on another file system gets alert 77 and stays (so does one whose move failed,
// with alert 77 when it was the only file).
void TrashSampleFiles(int16_t pane);
// Selects every row of the shown bank.
void SelectAllSampleFiles();
