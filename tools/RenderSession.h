// One offline render: a tone scene built from the options, the MIDI events posted through
// the doors buffer by buffer, and the real output callback run on the offline device.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/samples/SampleFiles.h"
#include "tools/AudioFileWriter.h"
#include "tools/RenderOptions.h"
#include "tools/SmfReader.h"

// What a render takes from files, read and checked before it starts.
struct RenderMaterial {
  const SampleFileInfo* sample = nullptr;  // loaded at options.sampleFrame instead of the tone
  std::span<const float> input;  // interleaved stereo fed as input pair 1; empty: no input
};

struct RenderResult {
  std::vector<float> samples;  // output pair 1, interleaved stereo, unless streamed to a file
  int64_t frames = 0;
  double voiceSeconds = 0.0;  // playing voices at each buffer start × N / 44100
  double cpuSeconds = 0.0;    // thread CPU time spent inside the device callbacks
  float peak = 0.0f;          // largest magnitude of a sample
  int64_t clipped = 0;        // samples beyond ±1.0
  int64_t midiEvents = 0;     // events posted
  uint32_t midiDropped = 0;   // of those, refused by a door or a full queue
  std::vector<int16_t> sampleBuffer;  // after the run, when options.writeBufferPath is set
};

// Main thread: renders `song` on the scene of `options` with `material`. The Sample Buffer
// holds the tone, or the sample file with the zones' default region over the frames loaded.
// With a Setup file the scene is its zones and first Preset, the rest of its Sample Buffer
// silent; the file's alerts and questions go to stderr, each taking its default button.
// With input the offline device has one stereo input, played from the first frame on and
// silent after its end. False with a message when the scene cannot be built (the audio memory,
// a zone field, the sample file's read, the Setup's save); the engine is left stopped either way.
// With `out`, output pair 1 goes to that file as it is rendered and `result.samples` stays empty.
bool RenderSong(const RenderOptions& options, const SmfSong& song, const RenderMaterial& material,
                RenderResult& result, std::string& message, AudioFileStream* out = nullptr);
