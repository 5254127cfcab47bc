// The Sample Editor's scratch, undo and redo files in the private scratch folder: frames of two
// big-endian signed 16-bit samples, left first.
#pragma once

#include <cstdint>
#include <string>

// The Sample Editor's three files in the private scratch folder.
constexpr const char* kUndoFileName = "vornndo";
constexpr const char* kRedoFileName = "voredo";
constexpr const char* kScratchFileName = "voscratch";

// Main thread: the scratch file's path; false when the scratch folder cannot be had.
bool ScratchFilePath(std::string& path);

// Main thread: opens one of the three files for reading and writing, never through a link (a
// link in its place is a failure); with `create` it is made first when absent. 0 or the
// error; a scratch folder that cannot be had is its error too.
int OpenScratchFolderFile(const char* name, bool create, int& fd);

// Main thread: reads at most `frames` frames of the file at `path`, never through a link, and puts
// each frame's left sample into `left` (room for `frames`). Returns the whole frames read
// (a short file gives fewer), or -1 when the file cannot be opened.
int32_t ReadScratchLeftSamples(const std::string& path, int32_t frames, int16_t* left);
