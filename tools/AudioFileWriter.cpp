// The WAV and AIFF writers. 16-bit samples are s × 32767 rounded, clipped to ±32767.
#include "tools/AudioFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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

std::vector<uint8_t> WavImage(std::span<const float> samples, bool floats) {
  const uint32_t bytesPerSample = floats ? 4 : 2;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * bytesPerSample;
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

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteAudioFile(const std::string& path, OutputFormat format, std::span<const float> samples,
                    std::string& message) {
  if (samples.size() / 2 > (0xFFFFFFFFu - 64) / 8) {
    message = "the output is too long for one file";
    return false;
  }
  const std::vector<uint8_t> image = format == OutputFormat::Aiff16
                                         ? AiffImage(samples)
                                         : WavImage(samples, format == OutputFormat::WavFloat);
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    message = "cannot create a file beside " + path + ": " + std::strerror(errno);
    return false;
  }
  const mode_t mask = umask(0);
  umask(mask);
  const bool written = fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, image) && fsync(fd) == 0;
  const int savedErrno = errno;
  const bool closed = close(fd) == 0;
  if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
    message = "cannot write " + path + ": " + std::strerror(written && closed ? errno : savedErrno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}
