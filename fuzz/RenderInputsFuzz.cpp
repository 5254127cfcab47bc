// libFuzzer target: the renderer's input readers. The first byte chooses what the rest is:
// 0 a Standard MIDI File, 1 a WAV input file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzSeeds.h"
#include "tests/support/TempFolder.h"
#include "tools/AudioFileWriter.h"
#include "tools/SmfReader.h"
#include "tools/WavReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TempFolder folder;
  std::vector<float> tone(2 * 40);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(i % 7) / 8.0f - 0.4f;
  std::string message;
  if (!WriteAudioFile(folder.Path("in.wav"), OutputFormat::Wav16, tone, message)) std::abort();
  // The program writes no MIDI files: a format-1 file of a tempo track and a note track.
  const std::vector<uint8_t> song = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 11,
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00,
      'M', 'T', 'r', 'k', 0, 0, 0, 13, 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F,
      0x00};
  WriteSeedsIfAsked({Chosen(0, song), Chosen(1, ReadBytes(folder.Path("in.wav")))});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  std::string message;
  if (data[0] % 2 == 0) {
    SmfSong song{0, 0, {}};
    ReadStandardMidiFile(bytes, song, message);
  } else {
    std::vector<float> stereo;
    ReadWavImage(bytes, stereo, message);
  }
  return 0;
}
