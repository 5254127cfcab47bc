// Saving the current Setup: its eight library files, then the Setup file, each existing file
// replaced through a temporary file exchanged with it. Main thread only.
#pragma once

// The File Manager result: 0 saved (or nothing to save), -128 when the file dialog was
// cancelled, else the error that stopped the save after it was shown with ReportFileError.
// A failed save leaves the change flags set and the old Setup file as it was; a Setup file the
// save created is deleted again, and so is any temporary file.
int SaveSetup();

// The eight library windows redraw their file names.
void RefreshLibraryWindows();
