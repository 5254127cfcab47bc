// The WAV chunk walk: "fmt " and "data" found among any other chunks, odd sizes padded.
#include "tools/WavReader.h"

#include <optional>

namespace {

// Turns a WAV image into interleaved stereo floats in two stages. A walk over the chunks notes
// where the first "fmt " and the first "data" lie, and the samples are converted only when both
// are known, so the two may come in either order. The byte helpers index the span without a check
// of their own and rely on their callers having proved that the bytes are there. The samples
// collect in a local vector that is moved to the caller at the very end, which is how `stereo`
// keeps its contents on failure.
constexpr uint32_t kRate = 44100;
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kFormatBytes = 16;

uint16_t Little16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t Little32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) |
         (uint32_t{b[at + 3]} << 24);
}

bool TagIs(std::span<const uint8_t> b, size_t at, const char* tag) {
  for (size_t i = 0; i < 4; ++i) {
    if (b[at + i] != static_cast<uint8_t>(tag[i])) return false;
  }
  return true;
}

// Bytes outside printable ASCII become '?', so a damaged tag cannot put control characters into a
// message.
std::string TagText(std::span<const uint8_t> b, size_t at) {
  std::string text;
  for (size_t i = 0; i < 4; ++i) {
    const uint8_t c = b[at + i];
    text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  return text;
}

struct Chunk {
  size_t at;    // first byte of the chunk's data
  size_t size;  // bytes of data
};

// Checks the fmt chunk; an empty message when it describes the one format taken.
std::string CheckFormat(std::span<const uint8_t> image, const Chunk& fmt, uint16_t& channels) {
  // Must come before the reads below, which reach 16 bytes into the chunk. A longer chunk is taken
  // and its extra bytes are ignored.
  if (fmt.size < kFormatBytes) return "the fmt chunk is too short";
  const uint16_t tag = Little16(image, fmt.at);
  channels = Little16(image, fmt.at + 2);
  const uint32_t rate = Little32(image, fmt.at + 4);
  const uint32_t byteRate = Little32(image, fmt.at + 8);
  const uint16_t blockAlign = Little16(image, fmt.at + 12);
  const uint16_t bits = Little16(image, fmt.at + 14);
  if (tag != 1 || bits != 16) {
    return "not 16-bit PCM (format " + std::to_string(tag) + ", " + std::to_string(bits) +
           " bits)";
  }
  if (channels != 1 && channels != 2) {
    return std::to_string(channels) + " channels; only 1 or 2 are taken";
  }
  if (rate != kRate) return std::to_string(rate) + " Hz; only 44100 Hz is taken";
  // `channels` is 1 or 2 by now, so the frame size must be 2 or 4 and the byte rate 88200 or
  // 176400.
  if (blockAlign != 2 * channels || byteRate != kRate * blockAlign) {
    return "the fmt chunk's frame size or byte rate does not match its channels";
  }
  return {};
}

}  // namespace

bool ReadWavImage(std::span<const uint8_t> image, std::vector<float>& stereo,
                  std::string& message) {
  if (image.size() < 12 || !TagIs(image, 0, "RIFF") || !TagIs(image, 8, "WAVE")) {
    message = "not a WAV file";
    return false;
  }
  // The RIFF size leaves out its own 8-byte header: a stored 40 means the walk ends at byte 48.
  // The sum is made in 64 bits because a size near the 32-bit limit would wrap. File bytes after
  // this end are ignored.
  const uint64_t riffEnd = uint64_t{Little32(image, 4)} + kChunkHeaderBytes;
  if (riffEnd < 12 || riffEnd > image.size()) {
    message = "the RIFF size runs past the end of the file";
    return false;
  }
  std::optional<Chunk> fmt, data;
  for (uint64_t at = 12; at < riffEnd;) {
    if (riffEnd - at < kChunkHeaderBytes) {
      message = "a chunk header is cut short at byte " + std::to_string(at);
      return false;
    }
    const uint64_t size = Little32(image, static_cast<size_t>(at + 4));
    const uint64_t start = at + kChunkHeaderBytes;
    // Compared with the room left, which cannot wrap since a whole header was just found to fit.
    if (size > riffEnd - start) {
      message = "chunk '" + TagText(image, static_cast<size_t>(at)) + "' at byte " +
                std::to_string(at) + " runs past the end of the file";
      return false;
    }
    const Chunk chunk{static_cast<size_t>(start), static_cast<size_t>(size)};
    if (TagIs(image, static_cast<size_t>(at), "fmt ") && !fmt) fmt = chunk;
    if (TagIs(image, static_cast<size_t>(at), "data") && !data) data = chunk;
    // A chunk at byte 12 with 5 data bytes starts its data at 20 and the next chunk is at 26. If
    // the last chunk is odd and lacks its pad byte, `at` lands one past the end and the loop
    // simply stops.
    at = start + size + (size & 1);  // a pad byte follows an odd size
  }
  if (!fmt || !data) {
    message = fmt ? "no data chunk" : "no fmt chunk";
    return false;
  }
  uint16_t channels = 0;
  if (const std::string fault = CheckFormat(image, *fmt, channels); !fault.empty()) {
    message = fault;
    return false;
  }
  // CheckFormat has limited `channels` to 1 or 2, so the divisor is never zero. An empty data
  // chunk passes and gives an empty result.
  const size_t frameBytes = 2 * size_t{channels};
  if (data->size % frameBytes != 0) {
    message = "the data chunk does not hold whole frames";
    return false;
  }
  const size_t frames = data->size / frameBytes;
  std::vector<float> sound(2 * frames);
  for (size_t f = 0; f < frames; ++f) {
    const size_t at = data->at + f * frameBytes;
    const auto left = static_cast<int16_t>(Little16(image, at));
    const auto right = channels == 2 ? static_cast<int16_t>(Little16(image, at + 2)) : left;
    sound[2 * f] = static_cast<float>(left) / 32768.0f;
    sound[2 * f + 1] = static_cast<float>(right) / 32768.0f;
  }
  stereo = std::move(sound);
  return true;
}
