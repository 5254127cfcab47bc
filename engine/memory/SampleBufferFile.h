// Sample Buffer frames to and from a file: two big-endian signed 16-bit samples per frame,
// left first, at the file's current position. The file is read and written outside
// gEngineLock; only putting the frames read into the buffer takes it, a stretch per hold.
#pragma once

#include <cstdint>

// Main thread: writes frames [start, start + count), kept inside the buffer. 0 or the write's
// error.
int WriteSampleFramesToFile(int fd, int64_t start, int64_t count);
// Main thread: reads up to `count` frames into the buffer from `start` (kept inside it); `read`
// whole frames arrived and stay. 0, -39 when the file ended first, or the read's error.
int ReadSampleFramesFromFile(int fd, int64_t start, int64_t count, int64_t& read);
