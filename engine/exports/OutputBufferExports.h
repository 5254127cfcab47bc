// Saving what the grab has written into the Output Buffer as an AIFF file, on the File menu's
// command or, named by date and time, when a MIDI controller asks for it. Main thread only.
#pragma once

#include <atomic>
#include <cstdint>

// 1: the save controller asks for an automatic save. Set by the audio thread (MIDI dispatch),
// cleared by the periodic task before it runs AutoSaveOutputBuffer.
extern std::atomic<int32_t> gSaveOutputRequest;

// Asks for a file (prompt 8) and writes the grabbed frames into it; the Output Buffer is then
// cleared and the file entered into the Sample Library (a replaced file only when the library
// already holds it).
void SaveOutputBufferAs();

// The periodic task's job for an automatic save: writes "%d-%d-%d Output %dh%dm" in the folder
// of gBufferFileReply (Documents when it has none) as a new file, enters it into the Sample
// Library and clears the Output Buffer. A file of that name existing already (a second save in
// the same minute) is shown as an error and the Output Buffer is kept.
void AutoSaveOutputBuffer();
