// One offline render: a tone scene built from the options, the MIDI events posted through
// the doors buffer by buffer, and the real output callback run on the offline device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/RenderOptions.h"
#include "tools/SmfReader.h"

constexpr int32_t kToneFrames = 88200;  // two seconds of tone in the Sample Buffer

struct RenderResult {
  std::vector<float> samples;  // output pair 1, interleaved stereo
  int64_t frames = 0;
  double voiceSeconds = 0.0;  // playing voices at each buffer start × N / 44100
  double cpuSeconds = 0.0;    // thread CPU time spent inside the device callbacks
  float peak = 0.0f;          // largest magnitude of a sample
  int64_t clipped = 0;        // samples beyond ±1.0
  int64_t midiEvents = 0;     // events posted
  uint32_t midiDropped = 0;   // of those, refused by a door or a full queue
};

// Main thread: renders `song` on the scene of `options`. False with a message when the scene
// cannot be built (the audio memory, a zone field); the engine is left stopped either way.
bool RenderSong(const RenderOptions& options, const SmfSong& song, RenderResult& result,
                std::string& message);
