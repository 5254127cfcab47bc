// Samples between the native 16-bit Sample Buffer and big-endian files, in chunks through a
// scratch buffer so live buffers are never byte-swapped in place. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Samples per chunk: 16 KB of file data.
constexpr size_t kSampleChunkBytes = 16384;
constexpr size_t kSampleChunkSamples = kSampleChunkBytes / 2;

// Big-endian bytes (two per sample) to native samples; `samples` holds bytes.size() / 2.
void BigEndianToNative(std::span<const uint8_t> bytes, std::span<int16_t> samples);
// Native samples to big-endian bytes; `bytes` holds samples.size() * 2.
void NativeToBigEndian(std::span<const int16_t> samples, std::span<uint8_t> bytes);

// Writes the samples big-endian at the file's current position.
int WriteSamplesBigEndian(int fd, std::span<const int16_t> samples);
// Reads big-endian samples from the current position until `samples` is full or the file ends;
// `got` whole samples were converted. 0, -39 when the file ended first, or the read's error.
int ReadSamplesUpTo(int fd, std::span<int16_t> samples, size_t& got);
// Reads up to destination.size() / 2 frames of a mono (1) or stereo (2) big-endian file into
// interleaved native stereo frames, a mono sample going to both channels; `frames` whole frames
// were written. Results as ReadSamplesUpTo.
int ReadFramesAsStereo(int fd, int32_t channels, std::span<int16_t> destination, size_t& frames);
// Reads samples.size() big-endian samples from the current position; a short read is -39.
int ReadSamplesBigEndian(int fd, std::span<int16_t> samples);
