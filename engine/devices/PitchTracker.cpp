// Pitch tracking by autocorrelation of the input's high bytes, and the tracker's MIDI output.
#include "engine/devices/PitchTracker.h"

#include <cmath>

#include "engine/EngineHooks.h"
#include "engine/devices/FollowerMidi.h"

PitchTrackerState gPitchTrackerStates[2] = {};
std::atomic<int32_t> gDetectedPitch{0};

namespace {

constexpr int32_t kRate = 44100;
constexpr int32_t kNoteOutput = 129;
constexpr int32_t kPressureOutput = 130;
constexpr int32_t kBendOutput = 131;
constexpr int32_t kProgramOutput = 132;

// At most 8192 products of two values of -128..127: the sum fits 32 bits, which lets the
// loop run on vector lanes.
int32_t Correlation(const int8_t* x, int32_t count, int32_t lag) noexcept {
  int32_t sum = 0;
  const int32_t terms = count - lag;
  for (int32_t i = 0; i < terms; ++i) sum += int32_t{x[i]} * int32_t{x[i + lag]};
  return sum;
}

// The lag of the greatest positive correlation peak: the last lag of a rise (or level stretch)
// that is followed by a fall, or the final lag when the walk ends still rising. 0 when none.
int32_t BestLag(const int8_t* x, int32_t count) noexcept {
  int32_t best = 0;
  int32_t bestLag = 0;
  int32_t previous = Correlation(x, count, 0);
  bool climbing = false;
  for (int32_t lag = 1; lag < count; ++lag) {
    const int32_t r = Correlation(x, count, lag);
    if (r < previous) {
      if (climbing && previous > best) {
        best = previous;
        bestLag = lag - 1;
      }
      climbing = false;
    } else {
      climbing = true;
    }
    previous = r;
  }
  if (climbing && previous > best) bestLag = count - 1;
  return bestLag;
}

void Track(PitchTrackerState& state, const int16_t* frames, int32_t channel, int32_t count,
           int32_t peak) noexcept {
  const int32_t n = ClampSetting(count, 0, kPitchScratchFrames);
  for (int32_t i = 0; i < n; ++i)
    state.scratch[i] = static_cast<int8_t>(frames[2 * i + channel] >> 8);
  const int32_t lag = peak < 3 * n ? 0 : BestLag(state.scratch, n);
  if (lag == 0) {
    state.detectedPitch = 0;
    return;
  }
  const int32_t raw = kRate / lag;
  // 0.9 × previous + 0.1 × raw, truncated, in whole numbers so that a steady estimate is
  // reported exactly.
  state.detectedPitch = (9 * state.previousRaw + raw) / 10;
  state.previousRaw = raw;
}

// 33 + trunc(12 × log2(p / 55)): exact octaves of 55 Hz land on their A.
int32_t NoteOfPitch(int32_t pitch) noexcept {
  return ClampSetting(33 + static_cast<int32_t>(std::trunc(12.0 * std::log2(pitch / 55.0))), 0,
                      127);
}

}  // namespace

void TrackInputPitchA(const int16_t* frames, int32_t count, int32_t peak) noexcept {
  Track(gPitchTrackerStates[0], frames, 0, count, peak);
  gDetectedPitch.store(gPitchTrackerStates[0].detectedPitch, std::memory_order_relaxed);
}

void TrackInputPitchB(const int16_t* frames, int32_t count, int32_t peak) noexcept {
  Track(gPitchTrackerStates[1], frames, 1, count, peak);
}

void EmitTrackedPitch(PitchTrackerState& state, const PitchTrackerSettings& settings, int32_t pitch,
                      int32_t velocity) noexcept {
  const uint8_t noteOn = ChannelStatus(kFollowerNoteOn, settings.channel);
  if (pitch == 0) {
    if (state.noteSent) PostEngineNote(noteOn, DataByte(state.lastNote), 0);
    state.noteSent = 0;
    state.lastNote = 0;
    return;
  }
  const int32_t lo = settings.lowestHz;
  const int32_t hi = settings.highestHz;
  if (hi <= lo || pitch <= lo || pitch >= hi) return;
  const uint8_t v = DataByte(static_cast<int32_t>(
      std::trunc(static_cast<double>(pitch - lo) / static_cast<double>(hi - lo) * 127.0)));
  const int32_t output = settings.output;
  if (output >= 1 && output <= 128) {
    PostEngineChannelMessage(ChannelStatus(kFollowerControl, settings.channel),
                             DataByte(output - 1), v);
  } else if (output == kNoteOutput) {
    const int32_t note = NoteOfPitch(pitch);
    if (state.noteSent && note == state.lastNote) return;
    if (state.noteSent) PostEngineNote(noteOn, DataByte(state.lastNote), 0);
    state.lastNote = note;
    state.noteSent = 1;
    PostEngineNote(noteOn, DataByte(note), DataByte(velocity));
  } else if (output == kPressureOutput) {
    PostEngineChannelMessage(ChannelStatus(kFollowerPressure, settings.channel), v, v);
  } else if (output == kBendOutput) {
    PostEngineChannelMessage(ChannelStatus(kFollowerBend, settings.channel), 64, v);
  } else if (output == kProgramOutput) {
    PostEngineChannelMessage(ChannelStatus(kFollowerProgram, settings.channel), v, v);
  }
}
