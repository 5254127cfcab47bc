// The two pitch trackers: the pitch of one input channel estimated by autocorrelation once per
// input buffer, and what a tracker sends for it (a controller, a note, pressure, bend, program).
#pragma once

#include <atomic>
#include <cstdint>

#include "data/setup/PreferenceSettings.h"

constexpr int32_t kPitchScratchFrames = 8192;

struct PitchTrackerState {
  int32_t detectedPitch;  // Hz, 0 when none
  int32_t previousRaw;    // the last raw estimate, 44100 / lag
  int32_t lastNote;       // the note sounding, valid while noteSent is 1
  int32_t noteSent;       // 1 while a tracker note sounds
  int8_t scratch[kPitchScratchFrames];  // the high bytes of the analysed channel
};

// Audio thread (the follower step); tests read them with the engine quiet. [0] is tracker 1
// on the left channel, [1] tracker 2 on the right.
extern PitchTrackerState gPitchTrackerStates[2];
// Tracker 1's detected pitch in Hz. Written by the audio thread, read by the windows.
extern std::atomic<int32_t> gDetectedPitch;

// Audio thread: updates tracker 1's detected pitch from the left channel of `count`
// interleaved stereo `frames` whose left peak is `peak`. An input below 3 × count, or one
// without a correlation peak, gives pitch 0 and keeps the previous estimate.
void TrackInputPitchA(const int16_t* frames, int32_t count, int32_t peak) noexcept;
// Audio thread: the same for tracker 2 on the right channel.
void TrackInputPitchB(const int16_t* frames, int32_t count, int32_t peak) noexcept;

// Audio thread: sends what `settings` asks for pitch `pitch` (Hz) through the MIDI doors,
// with `velocity` for a new note; remembers the sounding note in `state`.
void EmitTrackedPitch(PitchTrackerState& state, const PitchTrackerSettings& settings,
                      int32_t pitch, int32_t velocity) noexcept;
