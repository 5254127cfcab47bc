// AIFF and AIFF-C files: the header parser (a chunk walk that stays inside the file) and the
// writer of plain 16-bit AIFF. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct AiffInfo {
  int channels = 0;
  int sampleSize = 0;        // bits
  double sampleRate = 0;     // from the 80-bit field; NaN or infinite when stored so
  uint32_t frames = 0;
  uint32_t compression = 0;  // 'NONE' for plain AIFF, the AIFF-C compression type otherwise
  uint64_t dataOffset = 0;   // where the first sample frame starts in the file
  uint64_t dataBytes = 0;    // bytes of sound data the SSND chunk holds inside the file
};

// The 80-bit extended float of a common chunk.
double ReadExtended80(const uint8_t* bytes);
void WriteExtended80(double value, uint8_t* bytes);

// Parses the header of the open file of `fileSize` bytes. False (and `out` unchanged) when it
// is not AIFF or AIFF-C, or its COMM or SSND chunk is missing, short, or outside the file.
bool ParseAiffHeader(int fd, uint64_t fileSize, AiffInfo& out);

// True for the one format the program plays: 44,100 Hz, 16 bits, 1 or 2 channels, plain
// big-endian samples ('NONE' or 'twos'), every frame inside the SSND chunk, and a byte count per
// channel that fits 31 bits.
bool AiffFitsSampleFormat(const AiffInfo& info);

constexpr size_t kAiffHeaderBytes = 54;
// FORM/AIFF, COMM (channels, frames, 16 bits, 44,100 Hz) and the SSND chunk header.
std::array<uint8_t, kAiffHeaderBytes> BuildAiffHeader(uint32_t frames, int channels);

// Writes header and samples (interleaved, native) at the file's current position.
int WriteAiffFile(int fd, std::span<const int16_t> interleaved, int channels);
