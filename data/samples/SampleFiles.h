// Sample files the program reads: AIFF and Sound Designer II at 44,100 Hz, 16 bits, mono or
// stereo. Decides whether a file is usable and where its sound is. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "platform/files/FileSpec.h"

// What a Sample Library entry takes from a usable file.
struct SampleFileInfo {
  FileSpec file;
  int32_t bytesPerChannel = 0;  // frames x 2
  int32_t channels = 0;         // 1 or 2
  bool isAIFF = false;          // sound at dataOffset (AIFF) or the whole data fork (Sound Designer II)
  int32_t dataOffset = 0;
};

// True when the file is usable; `info` is then filled. On false only `info.file` may have
// been set. A name containing ".aif" (exactly so) is read as AIFF whatever it holds; a WAVE
// file shows the "not yet available" alert.
bool OpenSampleFile(const FileSpec& file, SampleFileInfo& info);

// Whether OpenSampleFile would try the file at all: a name containing ".aif", or the type AIFF
// or Sound Designer II (from the sidecar, else from the content).
bool HasSampleFileType(const FileSpec& file);

// Reads `bytes` of big-endian mono sound from the file's current position and writes each
// sample to both channels of consecutive frames of `destination` (interleaved stereo), 16 KB at
// a time. Returns 0, the error of the first read that failed or -39 when the file ended first
// (every whole frame read stays written), or -50 when `destination` has no room for bytes / 2
// frames.
int ReadMonoAsStereo(int fd, uint32_t bytes, std::span<int16_t> destination);

// Gives a Sound Designer II file its type, creator and the three resources (stereo).
int WriteSd2Resources(const FileSpec& file);
