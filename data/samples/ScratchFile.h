// The Sample Editor's scratch file "voscratch" in the private scratch folder: frames of two
// big-endian signed 16-bit samples, left first.
#pragma once

#include <cstdint>
#include <string>

// Main thread: the scratch file's path; false when the scratch folder cannot be had.
bool ScratchFilePath(std::string& path);

// Main thread: reads at most `frames` frames of the file at `path`, opened read-only, and puts
// each frame's left sample into `left` (room for `frames`). Returns the whole frames read
// (a short file gives fewer), or -1 when the file cannot be opened.
int32_t ReadScratchLeftSamples(const std::string& path, int32_t frames, int16_t* left);
