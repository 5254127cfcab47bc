// The WAV and AIFF writers. 16-bit samples from floats are s × 32767 rounded, clipped to ±32767.
#include "tools/AudioFileWriter.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "data/files/FileErrorAlert.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileSpec.h"
#include "platform/files/SafeReplace.h"

namespace {

// Builds WAV and AIFF bytes in memory and puts them on disk through a temporary file or a
// whole-image replace. A stream is opened, appended to and finished, in that order: opening writes
// a header for zero samples, appends encode after it, and finishing rewrites the header with the
// real count before the file takes the target's place. An error while appending stays in the
// stream until finishing reports it. Sample counts cover both channels, so frames are half of
// them.
void Little(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Big(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Tag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// The clip comes before the cast, since converting a float outside int16_t's range is undefined.
// 1.0 gives 32767 and -1.5 gives -32767; -32768 never comes out.
int16_t Sample16(float s) {
  const float scaled = std::nearbyint(s * 32767.0f);
  return static_cast<int16_t>(scaled > 32767.0f ? 32767 : (scaled < -32767.0f ? -32767 : scaled));
}

// RIFF, fmt and data headers of a stereo WAV holding `samples` samples.
std::vector<uint8_t> WavHeader(uint64_t samples, bool floats) {
  const uint32_t bytesPerSample = floats ? 4 : 2;
  const uint32_t dataBytes = static_cast<uint32_t>(samples) * bytesPerSample;
  std::vector<uint8_t> out;
  Tag(out, "RIFF");
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
  // data chunk's header make 36. 100 16-bit samples give 236.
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

// FORM, COMM and SSND headers of a 16-bit stereo AIFF holding `samples` samples.
std::vector<uint8_t> AiffHeader(uint64_t samples) {
  const uint32_t frames = static_cast<uint32_t>(samples / 2);
  const uint32_t dataBytes = frames * 4;
  std::vector<uint8_t> out;
  Tag(out, "FORM");
  // 4 is the "AIFF" tag, 26 the COMM chunk with its 8-byte header, 16 the SSND header with offset
  // and block size. Two frames give 54.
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
  return out;
}

std::vector<uint8_t> Header(OutputFormat format, uint64_t samples) {
  return format == OutputFormat::Aiff16 ? AiffHeader(samples)
                                        : WavHeader(samples, format == OutputFormat::WavFloat);
}

void Encode(OutputFormat format, std::span<const float> samples, std::vector<uint8_t>& out) {
  for (float s : samples) {
    if (format == OutputFormat::WavFloat) {
      uint32_t bits;
      std::memcpy(&bits, &s, 4);
      Little(out, bits, 4);
    } else if (format == OutputFormat::Aiff16) {
      Big(out, static_cast<uint16_t>(Sample16(s)), 2);
    } else {
      Little(out, static_cast<uint16_t>(Sample16(s)), 2);
    }
  }
}

void Say(const std::string& path, int err, std::string& message) {
  const char* text = FileErrorAlertMessage(err);
  message = "cannot write " + path + ": " + (text ? text : "file error " + std::to_string(err));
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
  Say(path, err, message);
  return false;
}

// 8 bytes is the largest frame, stereo floats, and the 64 leaves room for either header, so the
// 32-bit sizes cannot wrap. The limit, 536870903 frames, holds for the 16-bit formats too.
bool TooLong(uint64_t frames) { return frames > (0xFFFFFFFFu - 64) / 8; }

constexpr const char* kTooLong = "the output is too long for one file";

}  // namespace

bool OpenAudioFileStream(const std::string& path, OutputFormat format, AudioFileStream& stream,
                         std::string& message) {
  stream = AudioFileStream{};
  stream.path = path;
  stream.format = format;
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
  int err = absolute.empty() || !FileSpecFromPath(absolute.string(), stream.target)
                ? kBadNameErr
                : CreateSafeTempFile(stream.target, stream.temp, stream.fd);
  if (err == kNoErr) {
    // This header reserves the space. Its length doesn't depend on the count, so finishing can
    // overwrite it in place without touching the samples.
    err = WriteFully(stream.fd, Header(format, 0));
    if (err != kNoErr) AbandonAudioFileStream(stream);
  }
  if (err == kNoErr) return true;
  stream.fd = -1;
  Say(path, err, message);
  return false;
}

void AppendAudioSamples(AudioFileStream& stream, std::span<const float> samples) {
  if (stream.err != kNoErr || stream.tooLong) return;
  // A chunk that would pass the limit is refused whole, and every later append is then ignored.
  if (TooLong((stream.samples + samples.size()) / 2)) {
    stream.tooLong = true;
    return;
  }
  stream.chunk.clear();
  Encode(stream.format, samples, stream.chunk);
  stream.err = WriteFully(stream.fd, stream.chunk);
  stream.samples += samples.size();
}

bool FinishAudioFileStream(AudioFileStream& stream, std::string& message) {
  int err = stream.err;
  if (err == kNoErr && !stream.tooLong) err = SeekTo(stream.fd, 0);
  if (err == kNoErr && !stream.tooLong) err = WriteFully(stream.fd, Header(stream.format, stream.samples));
  // The data is synced before the exchange, so the target's name isn't given to content still
  // waiting to be written.
  if (err == kNoErr && !stream.tooLong) err = SyncFile(stream.fd);
  // The file is closed on every path, but a close error counts only when nothing failed earlier.
  const int closeErr = CloseFile(stream.fd);
  stream.fd = -1;
  if (err == kNoErr) err = closeErr;
  if (err == kNoErr && !stream.tooLong) err = ExchangeFiles(stream.temp, stream.target);
  // After an exchange the temporary name holds the old content; after a rename it is gone.
  if (NameExists(stream.temp)) DeleteFile(stream.temp);
  if (stream.tooLong) {
    message = kTooLong;
    return false;
  }
  if (err == kNoErr) return true;
  Say(stream.path, err, message);
  return false;
}

// Setting fd to -1 keeps a second call from closing the descriptor again.
void AbandonAudioFileStream(AudioFileStream& stream) {
  if (stream.fd >= 0) CloseFile(stream.fd);
  stream.fd = -1;
  if (!stream.temp.name.empty() && NameExists(stream.temp)) DeleteFile(stream.temp);
}

bool WriteAudioFile(const std::string& path, OutputFormat format, std::span<const float> samples,
                    std::string& message) {
  // Checked before opening, so an output that is too long creates no temporary file.
  if (TooLong(samples.size() / 2)) {
    message = kTooLong;
    return false;
  }
  AudioFileStream stream;
  if (!OpenAudioFileStream(path, format, stream, message)) return false;
  AppendAudioSamples(stream, samples);
  return FinishAudioFileStream(stream, message);
}

// Unlike the stream, this holds the whole file in memory before replacing the target. Samples are
// stored as they are, so -32768 survives here.
bool WriteWav16File(const std::string& path, std::span<const int16_t> samples,
                    std::string& message) {
  if (TooLong(samples.size() / 2)) {
    message = kTooLong;
    return false;
  }
  std::vector<uint8_t> image = WavHeader(samples.size(), false);
  for (int16_t s : samples) Little(image, static_cast<uint16_t>(s), 2);
  return Replace(path, image, message);
}
