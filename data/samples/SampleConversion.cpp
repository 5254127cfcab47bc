// Chunked big-endian sample conversion.
#include "data/samples/SampleConversion.h"

#include <algorithm>
#include <array>

#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"

// Converts samples between native and big-endian order and moves them to or from a file through a
// 16 KB scratch buffer on the stack. The two converters work on the shorter of their two spans,
// ignoring an odd last byte. The file routines continue from the current position, so calls in a
// row read or write consecutive samples. ReadFramesAsStereo builds on ReadSamplesUpTo, which
// reports how much arrived even when it fails.
void BigEndianToNative(std::span<const uint8_t> bytes, std::span<int16_t> samples) {
  const size_t n = std::min(bytes.size() / 2, samples.size());
  for (size_t i = 0; i < n; ++i)
    samples[i] = static_cast<int16_t>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
}

void NativeToBigEndian(std::span<const int16_t> samples, std::span<uint8_t> bytes) {
  const size_t n = std::min(samples.size(), bytes.size() / 2);
  for (size_t i = 0; i < n; ++i) {
    // Taken as unsigned so that the shift works on the bit pattern: -2 is 0xFFFE and gives the
    // bytes FF FE.
    const auto v = static_cast<uint16_t>(samples[i]);
    bytes[2 * i] = static_cast<uint8_t>(v >> 8);
    bytes[2 * i + 1] = static_cast<uint8_t>(v);
  }
}

int WriteSamplesBigEndian(int fd, std::span<const int16_t> samples) {
  std::array<uint8_t, kSampleChunkBytes> scratch;
  for (size_t at = 0; at < samples.size(); at += kSampleChunkSamples) {
    // The last part may be shorter: 20,000 samples go out as 8192, 8192 and 3616.
    const auto part = samples.subspan(at, std::min(kSampleChunkSamples, samples.size() - at));
    const auto bytes = std::span<uint8_t>(scratch).first(part.size() * 2);
    NativeToBigEndian(part, bytes);
    if (const int err = WriteFully(fd, bytes); err != kNoErr) return err;
  }
  return kNoErr;
}

int ReadSamplesBigEndian(int fd, std::span<int16_t> samples) {
  std::array<uint8_t, kSampleChunkBytes> scratch;
  for (size_t at = 0; at < samples.size(); at += kSampleChunkSamples) {
    const auto part = samples.subspan(at, std::min(kSampleChunkSamples, samples.size() - at));
    const auto bytes = std::span<uint8_t>(scratch).first(part.size() * 2);
    // On an error the chunks before this one are already converted into `samples`, and the failing
    // chunk is not.
    if (const int err = ReadFully(fd, bytes); err != kNoErr) return err;
    BigEndianToNative(bytes, part);
  }
  return kNoErr;
}

int ReadSamplesUpTo(int fd, std::span<int16_t> samples, size_t& got) {
  std::array<uint8_t, kSampleChunkBytes> scratch;
  got = 0;
  while (got < samples.size()) {
    const size_t part = std::min(kSampleChunkSamples, samples.size() - got);
    size_t bytes = 0;
    const int err = ReadUpTo(fd, std::span<uint8_t>(scratch).first(part * 2), bytes);
    // Converted before the error is looked at, so samples that arrived ahead of a failure still
    // count. An odd last byte is dropped.
    BigEndianToNative(std::span<const uint8_t>(scratch).first(bytes), samples.subspan(got));
    got += bytes / 2;
    if (err != kNoErr) return err;
    // A short read without an error means the file has ended; returning here also keeps the loop
    // from running on without progress.
    if (bytes < part * 2) return kEofErr;
  }
  return kNoErr;
}

int ReadFramesAsStereo(int fd, int32_t channels, std::span<int16_t> destination, size_t& frames) {
  frames = 0;
  if (channels == 2) {
    size_t got = 0;
    // The length is rounded down to an even count so that no frame is half filled: room for 7
    // samples reads 6, which is 3 frames. A left sample without its right one at the end of the
    // file is not counted in `frames`.
    const int err = ReadSamplesUpTo(fd, destination.first(destination.size() & ~size_t{1}), got);
    frames = got / 2;
    return err;
  }
  if (channels != 1) return kParamErr;
  // Mono samples need a buffer of their own, since each one widens to two in the destination.
  std::array<int16_t, kSampleChunkSamples> mono;
  const size_t wanted = destination.size() / 2;
  while (frames < wanted) {
    size_t got = 0;
    const int err =
        ReadSamplesUpTo(fd, std::span(mono).first(std::min(mono.size(), wanted - frames)), got);
    // Runs before the error check so that frames read ahead of the end of the file are kept and
    // counted.
    for (size_t i = 0; i < got; ++i, ++frames) {
      destination[2 * frames] = mono[i];
      destination[2 * frames + 1] = mono[i];
    }
    if (err != kNoErr) return err;
  }
  return kNoErr;
}
