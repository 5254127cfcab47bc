// The WAV and AIFF writers. 16-bit samples from floats are s × 32767 rounded, clipped to ±32767.
#include "tools/AudioFileWriter.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "data/files/FileErrorAlert.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileSpec.h"
#include "platform/files/SafeReplace.h"

namespace {

void Little(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Big(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Tag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

int16_t Sample16(float s) {
  const float scaled = std::nearbyint(s * 32767.0f);
  return static_cast<int16_t>(scaled > 32767.0f ? 32767 : (scaled < -32767.0f ? -32767 : scaled));
}

// RIFF, fmt and data headers of a stereo WAV holding `samples` samples.
std::vector<uint8_t> WavHeader(size_t samples, bool floats) {
  const uint32_t bytesPerSample = floats ? 4 : 2;
  const uint32_t dataBytes = static_cast<uint32_t>(samples) * bytesPerSample;
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  Tag(out, "RIFF");
  Little(out, 36 + dataBytes, 4);
  Tag(out, "WAVE");
  Tag(out, "fmt ");
  Little(out, 16, 4);
  Little(out, floats ? 3 : 1, 2);  // IEEE float or PCM
  Little(out, 2, 2);
  Little(out, 44100, 4);
  Little(out, 44100 * 2 * bytesPerSample, 4);
  Little(out, 2 * bytesPerSample, 2);
  Little(out, 8 * bytesPerSample, 2);
  Tag(out, "data");
  Little(out, dataBytes, 4);
  return out;
}

std::vector<uint8_t> WavImage(std::span<const float> samples, bool floats) {
  std::vector<uint8_t> out = WavHeader(samples.size(), floats);
  for (float s : samples) {
    if (floats) {
      uint32_t bits;
      std::memcpy(&bits, &s, 4);
      Little(out, bits, 4);
    } else {
      Little(out, static_cast<uint16_t>(Sample16(s)), 2);
    }
  }
  return out;
}

std::vector<uint8_t> AiffImage(std::span<const float> samples) {
  const uint32_t frames = static_cast<uint32_t>(samples.size() / 2);
  const uint32_t dataBytes = frames * 4;
  std::vector<uint8_t> out;
  out.reserve(54 + dataBytes);
  Tag(out, "FORM");
  Big(out, 4 + 26 + 16 + dataBytes, 4);
  Tag(out, "AIFF");
  Tag(out, "COMM");
  Big(out, 18, 4);
  Big(out, 2, 2);
  Big(out, frames, 4);
  Big(out, 16, 2);
  const uint8_t rate[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};  // 44100 as 80-bit
  out.insert(out.end(), rate, rate + 10);
  Tag(out, "SSND");
  Big(out, 8 + dataBytes, 4);
  Big(out, 0, 4);  // offset
  Big(out, 0, 4);  // block size
  for (float s : samples) Big(out, static_cast<uint16_t>(Sample16(s)), 2);
  return out;
}

// The image written through the files layer's safe replace.
bool Replace(const std::string& path, const std::vector<uint8_t>& image, std::string& message) {
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
  FileSpec target;
  const int err = absolute.empty() || !FileSpecFromPath(absolute.string(), target)
                      ? kBadNameErr
                      : ReplaceFileContents(target, image);
  if (err == kNoErr) return true;
  const char* text = FileErrorAlertMessage(err);
  message = "cannot write " + path + ": " + (text ? text : "file error " + std::to_string(err));
  return false;
}

bool TooLong(size_t frames, std::string& message) {
  if (frames <= (0xFFFFFFFFu - 64) / 8) return false;
  message = "the output is too long for one file";
  return true;
}

}  // namespace

bool WriteAudioFile(const std::string& path, OutputFormat format, std::span<const float> samples,
                    std::string& message) {
  if (TooLong(samples.size() / 2, message)) return false;
  const std::vector<uint8_t> image = format == OutputFormat::Aiff16
                                         ? AiffImage(samples)
                                         : WavImage(samples, format == OutputFormat::WavFloat);
  return Replace(path, image, message);
}

bool WriteWav16File(const std::string& path, std::span<const int16_t> samples,
                    std::string& message) {
  if (TooLong(samples.size() / 2, message)) return false;
  std::vector<uint8_t> image = WavHeader(samples.size(), false);
  for (int16_t s : samples) Little(image, static_cast<uint16_t>(s), 2);
  return Replace(path, image, message);
}
