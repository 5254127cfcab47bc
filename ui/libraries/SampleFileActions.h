// What the Sample Library does with one file: rename it, listen to it from disk, show where it
// lies in the "Location" window (or ask for it when it is missing). Main thread, every function.
#pragma once

#include <cstdint>
#include <string>

struct SampleFileRecord;

// Pane 7: the one selected row's file renamed through the Rename dialog, its users refreshed.
// Several selected rows: alert 39.
void RenameSampleFileButton(int16_t pane);
// Pane 5, the space bar: stops a preview that plays; otherwise plays the one selected row's
// file from disk (several: alert 39), with pane 5 lit while it plays.
void PreviewSampleFile();
// Pane 6: the last clicked row's file: a missing one is asked for ("Where is"), a present one's
// full path is shown in the "Location" window.
void ShowSampleFileLocation(int16_t pane);
// The absolute path of the entry's file (UTF-8) and the file layer's result: 0, or -43 with the
// path when the file no longer exists; any other error leaves `text` empty.
int BuildSampleFilePath(const SampleFileRecord& entry, std::string& text);
