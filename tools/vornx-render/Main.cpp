// vornx-render: plays a Standard MIDI File on a tone or sample-file scene, or on a Setup file,
// through the real output callback on the offline device (its input fed from a WAV file),
// writes output pair 1 and the Sample Buffer, and prints the figures as key=value lines.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileSpec.h"
#include "tools/AudioFileWriter.h"
#include "tools/RenderOptions.h"
#include "tools/RenderSession.h"
#include "tools/SampleLoad.h"
#include "tools/SmfReader.h"
#include "tools/WavReader.h"

namespace {

// Runs one render from the command line to the printed figures. The inputs are checked before the
// output stream is opened, so a refused input ends the run before any output file is begun. The
// render then feeds the stream, the stream is finished, the Sample Buffer is written if asked for,
// and only then are the figures printed. Exit status 2 means the options or an input were refused,
// and 1 means that rendering or writing failed. Errors go to stderr, which keeps stdout for the
// figures or the requested help.
constexpr uint64_t kMostMidiFileBytes = 64 * 1024 * 1024;
constexpr uint64_t kMostInputFileBytes = uint64_t{1} << 30;

int Usage(const std::string& message) {
  std::fprintf(stderr, "vornx-render: %s\n%s", message.c_str(), kRenderUsage);
  return 2;
}

// A file the render cannot take: said without the usage text.
int Refuse(const std::string& message) {
  std::fprintf(stderr, "vornx-render: %s\n", message.c_str());
  return 2;
}

int Failed(const std::string& message) {
  std::fprintf(stderr, "vornx-render: %s\n", message.c_str());
  return 1;
}

// Reads a whole regular file of at most `most` bytes (a FIFO or device is refused unopened).
bool ReadFile(const std::string& path, uint64_t most, std::vector<uint8_t>& bytes) {
  FileSpec file;
  int fd = -1;
  if (!FileSpecFromPath(path, file) || OpenForReading(file, fd) != kNoErr) return false;
  uint64_t size = 0;
  // The size is tested before the buffer is resized, so the limit also bounds the memory taken.
  // From here both outcomes run through CloseFile.
  bool read = FileSizeOf(fd, size) == kNoErr && size <= most;
  if (read) {
    bytes.resize(static_cast<size_t>(size));
    read = ReadFully(fd, bytes) == kNoErr;
  }
  CloseFile(fd);
  return read;
}

// Shows only that the file can be opened at this moment; its contents are not looked at.
bool CanRead(const std::string& path) {
  FileSpec file;
  int fd = -1;
  if (!FileSpecFromPath(path, file) || OpenForReading(file, fd) != kNoErr) return false;
  CloseFile(fd);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  RenderOptions options;
  std::string message;
  if (!ParseRenderOptions({argv + 1, static_cast<size_t>(argc - 1)}, options, message)) {
    return Usage(message);
  }
  if (options.help) {
    std::fputs(kRenderUsage, stdout);
    return 0;
  }
  // Without a MIDI path the song stays like this, with no events, and is still rendered.
  SmfSong song{0, 0, {}};
  if (!options.midiPath.empty()) {
    std::vector<uint8_t> bytes;
    // MIDI file faults go through Usage and print the usage text too, unlike the other inputs,
    // which go through Refuse. Both give status 2.
    if (!ReadFile(options.midiPath, kMostMidiFileBytes, bytes)) {
      return Usage("cannot read " + options.midiPath);
    }
    if (!ReadStandardMidiFile(bytes, song, message)) return Usage(options.midiPath + ": " + message);
  }
  if (!options.setupPath.empty() && !CanRead(options.setupPath)) {
    return Refuse("cannot read " + options.setupPath);
  }
  RenderMaterial material;
  SampleFileInfo sample;
  if (!options.samplePath.empty()) {
    if (!CheckSampleFile(options.samplePath, sample, message)) return Refuse(message);
    // `material` keeps a pointer, so `sample` is declared at this level to outlive the RenderSong
    // call.
    material.sample = &sample;
  }
  // Checked only to refuse a bad file early: `entry` is dropped, and RenderSong gets the paths
  // again through `options`.
  for (const std::string& path : options.librarySamples) {
    SampleFileInfo entry;
    if (!CheckSampleFile(path, entry, message)) return Refuse(message);
  }
  std::vector<float> input;
  if (!options.inputPath.empty()) {
    // The file's bytes are released at the end of this block, so only the converted floats stay in
    // memory during the render.
    std::vector<uint8_t> bytes;
    if (!ReadFile(options.inputPath, kMostInputFileBytes, bytes)) {
      return Refuse("cannot read " + options.inputPath + " (at most 1 GiB)");
    }
    if (!ReadWavImage(bytes, input, message)) return Refuse(options.inputPath + ": " + message);
    material.input = input;
  }
  RenderResult result;
  AudioFileStream out;
  const bool streamed = !options.outPath.empty();
  if (streamed && !OpenAudioFileStream(options.outPath, options.format, out, message)) {
    return Failed(message);
  }
  if (!RenderSong(options, song, material, result, message, streamed ? &out : nullptr)) {
    // Also runs when no output path was given, so AbandonAudioFileStream has to accept a stream
    // that was never opened.
    AbandonAudioFileStream(out);
    return Failed(message);
  }
  if (streamed && !FinishAudioFileStream(out, message)) return Failed(message);
  // A failure here gives status 1 and no figures, although the audio output is already finished.
  if (!options.writeBufferPath.empty() &&
      !WriteWav16File(options.writeBufferPath, result.sampleBuffer, message)) {
    return Failed(message);
  }
  std::printf("frames=%lld\n", static_cast<long long>(result.frames));
  std::printf("voice_seconds=%.6f\n", result.voiceSeconds);
  std::printf("cpu_seconds=%.6f\n", result.cpuSeconds);
  // With no voice time there is no ratio to form; the key is still printed, so the set of lines
  // stays the same. For example, 1.5 CPU seconds over 60 voice seconds prints 0.025000000.
  if (result.voiceSeconds > 0.0) {
    std::printf("cpu_per_voice_second=%.9f\n", result.cpuSeconds / result.voiceSeconds);
  } else {
    std::printf("cpu_per_voice_second=n/a\n");
  }
  std::printf("peak=%.6f\n", result.peak);
  std::printf("clipped=%lld\n", static_cast<long long>(result.clipped));
  std::printf("midi_events=%lld\n", static_cast<long long>(result.midiEvents));
  std::printf("midi_dropped=%u\n", result.midiDropped);
  return 0;
}
