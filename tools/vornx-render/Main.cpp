// vornx-render: plays a Standard MIDI File on a tone scene through the real output callback
// on the offline device, writes output pair 1 and prints the figures as key=value lines.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/AudioFileWriter.h"
#include "tools/RenderOptions.h"
#include "tools/RenderSession.h"
#include "tools/SmfReader.h"

namespace {

constexpr std::streamsize kMostMidiFileBytes = 64 * 1024 * 1024;

int Usage(const std::string& message) {
  std::fprintf(stderr, "vornx-render: %s\n%s", message.c_str(), kRenderUsage);
  return 2;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamsize size = file.tellg();
  if (size < 0 || size > kMostMidiFileBytes) return false;
  bytes.resize(static_cast<size_t>(size));
  file.seekg(0);
  return static_cast<bool>(file.read(reinterpret_cast<char*>(bytes.data()), size));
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
  SmfSong song{0, 0, {}};
  if (!options.midiPath.empty()) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(options.midiPath, bytes)) return Usage("cannot read " + options.midiPath);
    if (!ReadStandardMidiFile(bytes, song, message)) return Usage(options.midiPath + ": " + message);
  }
  RenderResult result;
  if (!RenderSong(options, song, result, message)) {
    std::fprintf(stderr, "vornx-render: %s\n", message.c_str());
    return 1;
  }
  if (!options.outPath.empty() &&
      !WriteAudioFile(options.outPath, options.format, result.samples, message)) {
    std::fprintf(stderr, "vornx-render: %s\n", message.c_str());
    return 1;
  }
  std::printf("frames=%lld\n", static_cast<long long>(result.frames));
  std::printf("voice_seconds=%.6f\n", result.voiceSeconds);
  std::printf("cpu_seconds=%.6f\n", result.cpuSeconds);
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
