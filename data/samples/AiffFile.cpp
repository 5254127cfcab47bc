// AIFF chunk walk, 80-bit rates and the AIFF writer.
#include "data/samples/AiffFile.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "data/codecs/ByteCodec.h"
#include "data/samples/SampleConversion.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileType.h"

namespace {

// Turns AIFF and AIFF-C headers into an AiffInfo, and native samples into a plain 16-bit AIFF
// file. On the reading side ParseAiffHeader only gathers what the chunks say, and
// AiffFitsSampleFormat then decides whether that can be played, so a parsed header is not yet a
// usable one. On the writing side WriteAiffFile checks the sizes, has BuildAiffHeader lay out the
// fixed 54 bytes and streams the samples behind them. The two 80-bit float routines serve the
// sample rate field on either side.
constexpr uint32_t kForm = FourCharCode("FORM");
constexpr uint32_t kAiff = FourCharCode("AIFF");
constexpr uint32_t kAifc = FourCharCode("AIFC");
constexpr uint32_t kComm = FourCharCode("COMM");
constexpr uint32_t kSsnd = FourCharCode("SSND");
constexpr uint32_t kNone = FourCharCode("NONE");
constexpr uint32_t kTwos = FourCharCode("twos");
constexpr size_t kCommBytes = 18;
constexpr size_t kAifcCommBytes = 22;
constexpr size_t kSsndHeaderBytes = 8;
// A file with more chunks than this before its sound is not taken.
constexpr int kMaxChunks = 4096;

}  // namespace

// The ten bytes are a sign bit, a 15-bit exponent biased by 16383 and a 64-bit mantissa whose top
// bit is the integer part, hence the further 63 taken off the exponent. For 44,100 the exponent is
// 0x400E and the mantissa 0xAC44 followed by zeros: 16398 - 16383 - 63 = -48, and shifting down by
// 48 bits leaves 0xAC44 = 44100.
double ReadExtended80(const uint8_t* b) {
  const int exponent = ((b[0] & 0x7F) << 8) | b[1];
  uint64_t mantissa = 0;
  for (int i = 2; i < 10; ++i) mantissa = (mantissa << 8) | b[i];
  const double sign = (b[0] & 0x80) ? -1.0 : 1.0;
  // The shift drops the integer bit, so that only the fraction bits tell a NaN from an infinity.
  if (exponent == 0x7FFF)
    return mantissa << 1 ? std::numeric_limits<double>::quiet_NaN()
                         : sign * std::numeric_limits<double>::infinity();
  if (exponent == 0 && mantissa == 0) return sign * 0.0;
  return sign * std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
}

// Expects a finite value and fills exactly ten bytes.
void WriteExtended80(double value, uint8_t* b) {
  std::memset(b, 0, 10);
  // Zero has to leave here: frexp gives it exponent 0, which would be stored as 16382 instead of
  // an all-zero field.
  if (value == 0) return;
  if (value < 0) {
    b[0] = 0x80;
    value = -value;
  }
  int exp = 0;
  const double fraction = std::frexp(value, &exp);  // value = fraction * 2^exp, 0.5 <= f < 1
  // frexp's fraction lies in 0.5..1 while the format wants 1..2, so the exponent drops by one;
  // scaling the fraction by 2^64 then puts its leading bit in the integer place. 44,100 is about
  // 0.673 * 2^16, which gives 16 - 1 + 16383 = 0x400E.
  const int exponent = exp - 1 + 16383;
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
  b[0] = static_cast<uint8_t>(b[0] | ((exponent >> 8) & 0x7F));
  b[1] = static_cast<uint8_t>(exponent);
  for (int i = 0; i < 8; ++i) b[2 + i] = static_cast<uint8_t>(mantissa >> (56 - 8 * i));
}

bool ParseAiffHeader(int fd, uint64_t fileSize, AiffInfo& out) {
  std::array<uint8_t, 12> head{};
  if (fileSize < head.size() || ReadAt(fd, 0, head) != kNoErr) return false;
  const ByteReader h(head);
  if (h.U32(0) != kForm || (h.U32(8) != kAiff && h.U32(8) != kAifc)) return false;
  const bool aifc = h.U32(8) == kAifc;
  // Results collect here and reach `out` only at the end. Plain AIFF has no compression field, so
  // its type is preset.
  AiffInfo scratch;
  scratch.compression = kNone;
  bool haveComm = false, haveSound = false;
  uint64_t at = 12;
  // COMM and SSND may come in either order, and the walk stops once both are seen. Positions are
  // 64-bit, so adding a 32-bit chunk size cannot wrap.
  for (int chunk = 0; chunk < kMaxChunks && at + 8 <= fileSize && !(haveComm && haveSound); ++chunk) {
    std::array<uint8_t, 8> ch{};
    if (ReadAt(fd, at, ch) != kNoErr) return false;
    const uint32_t id = ByteReader(ch).U32(0);
    const uint64_t size = ByteReader(ch).U32(4);
    const uint64_t body = at + 8;
    // A declared size may run past the end of the file; only the part inside counts. With 1000
    // bytes in the file, a body at 54 and a size of 2000, this is 946. The loop condition keeps
    // body within fileSize, so the subtraction cannot go below zero.
    const uint64_t inFile = body + size <= fileSize ? size : fileSize - body;
    if (id == kComm && !haveComm) {
      const size_t need = aifc ? kAifcCommBytes : kCommBytes;
      if (size < need || inFile < need) return false;
      std::array<uint8_t, kAifcCommBytes> comm{};
      if (ReadAt(fd, body, std::span<uint8_t>(comm).first(need)) != kNoErr) return false;
      const ByteReader c(comm);
      scratch.channels = c.I16(0);
      scratch.frames = c.U32(2);
      scratch.sampleSize = c.I16(6);
      scratch.sampleRate = ReadExtended80(comm.data() + 8);
      if (aifc) scratch.compression = c.U32(18);
      haveComm = true;
    } else if (id == kSsnd && !haveSound) {
      if (size < kSsndHeaderBytes || inFile < kSsndHeaderBytes) return false;
      std::array<uint8_t, kSsndHeaderBytes> ssnd{};
      if (ReadAt(fd, body, ssnd) != kNoErr) return false;
      const uint64_t offset = ByteReader(ssnd).U32(0);
      // The chunk's offset field counts from the end of its 8-byte header, not from the start of
      // the body.
      const uint64_t start = body + kSsndHeaderBytes + offset;
      const uint64_t end = body + inFile;
      if (start > end) return false;  // the sound would start past the chunk or the file
      scratch.dataOffset = start;
      scratch.dataBytes = end - start;
      haveSound = true;
    }
    // Steps by the declared size, not the clipped one, so a chunk that overruns the file ends the
    // walk. A size of 5 advances 8 + 6 bytes.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveComm || !haveSound) return false;
  out = scratch;
  return true;
}

bool AiffFitsSampleFormat(const AiffInfo& info) {
  if (info.channels != 1 && info.channels != 2) return false;
  if (info.sampleSize != 16) return false;
  if (!std::isfinite(info.sampleRate) || info.sampleRate != 44100.0) return false;
  if (info.compression != kNone && info.compression != kTwos) return false;
  const uint64_t perChannel = uint64_t{info.frames} * 2;
  if (perChannel > uint64_t{INT32_MAX}) return false;
  if (info.dataOffset > uint64_t{INT32_MAX}) return false;
  // The frame count comes from COMM and the bytes from SSND, so they can disagree: 1000 stereo
  // frames need at least 4000 bytes.
  return perChannel * static_cast<uint64_t>(info.channels) <= info.dataBytes;
}

std::array<uint8_t, kAiffHeaderBytes> BuildAiffHeader(uint32_t frames, int channels) {
  std::array<uint8_t, kAiffHeaderBytes> b{};
  ByteWriter w(b);
  // This is 32-bit arithmetic; the caller must keep the whole file within 32 bits, as
  // WriteAiffFile does.
  const uint32_t soundBytes = frames * static_cast<uint32_t>(channels) * 2;
  w.U32(0, kForm);
  // The FORM size leaves out its own 8-byte header. For 100 stereo frames the sound takes 400
  // bytes, FORM says 446 and SSND 408.
  w.U32(4, static_cast<uint32_t>(kAiffHeaderBytes - 8) + soundBytes);
  w.U32(8, kAiff);
  w.U32(12, kComm);
  w.U32(16, kCommBytes);
  w.I16(20, static_cast<int16_t>(channels));
  w.U32(22, frames);
  w.I16(26, 16);
  WriteExtended80(44100.0, b.data() + 28);
  w.U32(38, kSsnd);
  w.U32(42, kSsndHeaderBytes + soundBytes);
  w.U32(46, 0);  // offset
  w.U32(50, 0);  // block size
  return b;
}

int WriteAiffFile(int fd, std::span<const int16_t> interleaved, int channels) {
  if (channels < 1 || interleaved.size() % static_cast<size_t>(channels) != 0) return kParamErr;
  const uint64_t frames = interleaved.size() / static_cast<size_t>(channels);
  // Checked in 64 bits before the frame count is narrowed, because the header's size fields hold
  // only 32.
  if (frames * static_cast<uint64_t>(channels) * 2 + kAiffHeaderBytes > UINT32_MAX) return kParamErr;
  const auto header = BuildAiffHeader(static_cast<uint32_t>(frames), channels);
  if (const int err = WriteFully(fd, header); err != kNoErr) return err;
  return WriteSamplesBigEndian(fd, interleaved);
}
