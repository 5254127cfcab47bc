// The controller-side Midi Processors and their Activity ticks.
#include "midi/processors/ControllerSideProcessors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/libraries/Libraries.h"
#include "data/records/MidiProcessorRecord.h"
#include "midi/processors/MidiProcessors.h"
#include "midi/processors/ProcessorFilter.h"
#include "midi/processors/ProcessorOutputs.h"
#include "midi/processors/ProcessorTables.h"

namespace {

// Turns one controller-side input into a note or another message, for each processor that matches
// it. RunControllerJob picks one of four generators by output kind and mode, and RunActivityTick
// later ages what the Activity generators left behind. The two meet only in the record: inputs
// raise activity and restart holdTimer, ticks advance the timers, lower activity and end notes.
// Both write the record without a lock, so they must run on the same thread.
constexpr float kTickSeconds = 0.005f;
constexpr float kMinHoldTime = 0.005f;
constexpr float kMaxHoldTime = 10.0f;
constexpr float kFallbackHoldTime = 0.1f;

// The fields a file or an editor may leave out of range, read within their bounds.
float Activity(const MidiProcessorRecord& p) noexcept {
  // NaN is tested first because clamp would hand it back unchanged.
  return std::isnan(p.activity) ? 0.0f : std::clamp(p.activity, 0.0f, 127.0f);
}

float HoldTime(const MidiProcessorRecord& p) noexcept {
  // Out-of-range times are replaced, not clamped: 20 s reads as 0.1 s. NaN fails both comparisons
  // and ends up there too.
  return p.holdTime >= kMinHoldTime && p.holdTime <= kMaxHoldTime ? p.holdTime
                                                                    : kFallbackHoldTime;
}

int32_t Threshold(const MidiProcessorRecord& p) noexcept { return std::clamp(p.threshold, 0, 127); }

int32_t LastValue(const MidiProcessorRecord& p) noexcept { return std::clamp(p.lastValue, 0, 127); }

// A NaN or infinite timer would stay so however many ticks were added.
float Timer(float timer) noexcept { return std::isfinite(timer) ? timer : 0.0f; }

void SendThroughTable(MidiProcessorRecord& p, int32_t index) noexcept {
  const ProcessorTable table = TableOf(p.controlTableNumber, p.controlTable);
  SendControllerValue(FilterOf(p), TableValue(table, ScaleToTable(table, index)));
}

void TickActivity(int32_t slot, MidiProcessorRecord& p, const ProcessorFilter& f) noexcept {
  const float hold = HoldTime(p);
  if (f.outKind == kNoteOnKind) {
    p.holdTimer = Timer(p.holdTimer) + kTickSeconds;
    p.decayTimer = Timer(p.decayTimer) + kTickSeconds;
    // No input above the threshold for a whole hold time, about 20 ticks at 0.1 s, ends the note.
    // holdTimer is not restarted here, so each further tick clears activity again until such an
    // input arrives.
    if (p.holdTimer > hold) {
      if (p.noteSounding != 0) EndControllerNote(slot, p, f);
      p.activity = 0.0f;
      p.decayTimer = 0.0f;
    } else if (p.decayTimer > hold) {
      p.activity = 0.0f;
      p.decayTimer = 0.0f;
    }
    return;
  }
  p.holdTimer = Timer(p.holdTimer) + kTickSeconds;
  if (p.holdTimer <= hold) return;
  // One step down per hold time: activity 5.3 becomes 4.3 and sends index 4. From 0.4 it goes
  // below zero, sends 0 once, and then stays quiet.
  p.holdTimer = 0.0f;
  const float activity = Activity(p);
  if (activity <= 0.0f) return;
  // The last value keeps the last input value: the next input adds its own change only.
  p.activity = activity - 1.0f;
  SendThroughTable(p, static_cast<int32_t>(Activity(p)));
}

}  // namespace

void ProcessorActivityNote(int32_t slot, MidiProcessorRecord& p, uint8_t value) noexcept {
  const ProcessorFilter f = FilterOf(p);
  const float change = static_cast<float>(std::abs(value - LastValue(p)));
  float activity = Activity(p);
  // Activity keeps the largest recent change instead of a sum. From 60 to 100 the change is 40,
  // which replaces an activity of 12.5 but not one of 50.
  if (change > std::trunc(activity)) activity = change;
  p.activity = activity;
  if (activity > static_cast<float>(Threshold(p))) {
    // Restarted even while the note sounds, so continued movement prolongs it.
    p.holdTimer = 0.0f;
    if (p.noteSounding == 0) StartControllerNote(slot, p, f, value);
  }
  p.lastValue = value;
}

void ProcessorNoteByThreshold(int32_t slot, MidiProcessorRecord& p, uint8_t value) noexcept {
  const ProcessorFilter f = FilterOf(p);
  // Strictly above: with threshold 64, a value of 65 starts the note and 64 ends it.
  const bool above = value > Threshold(p);
  if (above && p.noteSounding == 0) {
    StartControllerNote(slot, p, f, value);
  } else if (!above && p.noteSounding != 0) {
    EndControllerNote(slot, p, f);
  }
}

void ProcessorActivityController(MidiProcessorRecord& p, uint8_t value) noexcept {
  // Here changes add up, at a twentieth each: a move from 0 to 100 adds 5.
  const float change = std::fabs(static_cast<float>(value - LastValue(p)) / 20.0f);
  p.activity = std::min(Activity(p) + change, 127.0f);
  p.lastValue = value;
  p.holdTimer = 0.0f;
  SendThroughTable(p, static_cast<int8_t>(static_cast<int32_t>(p.activity)));
}

void ProcessorControllerMap(MidiProcessorRecord& p, uint8_t value) noexcept {
  int32_t index = value;
  if (FilterOf(p).mode == kMidiProcessorModeRotary) {
    const int32_t position = LastValue(p);
    // A rotary value gives only a direction, below 64 up and otherwise down, and lastValue serves
    // as the position. From 10, a value of 1 gives 11 and 127 gives 9; the ends stop instead of
    // wrapping.
    index = value < 64 ? std::min(position + 1, 127) : std::max(position - 1, 0);
    p.lastValue = index;
  }
  SendThroughTable(p, index);
}

void RunControllerJob(uint8_t status, uint8_t data1, uint8_t data2) noexcept {
  ForEachProcessor([&](int32_t slot, MidiProcessorRecord& p, const ProcessorFilter& f) {
    // data1 only helps to match; the value acted on is data2 for each input kind.
    if (!TakesController(f, status, data1)) return;
    const bool activity = f.mode == kMidiProcessorModeActivity;
    if (f.outKind == kNoteOnKind) {
      activity ? ProcessorActivityNote(slot, p, data2) : ProcessorNoteByThreshold(slot, p, data2);
    } else {
      activity ? ProcessorActivityController(p, data2) : ProcessorControllerMap(p, data2);
    }
    if (p.passInput != 0) PassInputOn(status, data1, data2);
  });
}

void RunActivityTick() noexcept {
  ForEachProcessor([](int32_t slot, MidiProcessorRecord& p, const ProcessorFilter& f) {
    if (f.kind == FilterKind::Controller && f.mode == kMidiProcessorModeActivity) {
      TickActivity(slot, p, f);
    }
  });
}
