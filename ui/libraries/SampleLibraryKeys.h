// The Sample Library's keys and Command-L. Main thread, every function.
#pragma once

#include <cstdint>

// The keys the window sees first: the arrows step the selected row, the space bar starts or
// stops the preview, Delete removes the selection, any other character selects the first shown
// row whose name begins with it (either case). False, for a character no name begins with,
// lets the shell handle the key.
bool SampleLibraryKeyDown(uint8_t c);
// Command-L: the file of the list's last clicked row into the Sample Buffer at frame 0.
void LoadLastClickedSample();

