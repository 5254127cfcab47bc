// One Controller: a MIDI source, or a modulator that steps through a Table at its own rate and
// can be steered by other Controllers. At most kMaxControllers of them live in gControllers.
#pragma once

#include <cstdint>

#include "data/records/ControllerSource.h"

struct TableRecord;

constexpr int32_t kControllerMidiSource = 0;
constexpr int32_t kControllerModulator = 1;

constexpr int32_t kWaveformSine = 1;
constexpr int32_t kWaveformSaw = 2;
constexpr int32_t kWaveformSquare = 3;
constexpr int32_t kWaveformRandom = 4;
constexpr int32_t kWaveformTable = 6;

// The highest stored source: the last velocity (ControllerSource 134) plus one. 0 means none.
constexpr int32_t kMaxControllerRecordSource = 135;

// Modulators 0..99 are routed through entries 135..234.
constexpr int32_t kMaxControllersRouted = 100;

// What every new Controller starts with: MIDI controller 1 (the modulation wheel), 0.5 steps.
constexpr int32_t kNewControllerSource = 2;
constexpr float kNewControllerRate = 0.5f;

// Inputs name other Controllers by 1-based number (0 = none) and Tables by Table number
// (0 = Default Table). The audio thread reads the record and writes phase, step and amount.
struct ControllerRecord {
  char name[16];
  int32_t id;        // random 16-bit number, sign-extended; voice modulation slots match it
  int32_t kind;      // kControllerMidiSource or kControllerModulator
  int32_t source;    // MIDI source: ControllerSource + 1 (0 none)
  int32_t waveform;  // kWaveformSine .. kWaveformRandom, kWaveformTable
  float rate;        // Table steps per 64 frames
  int32_t steppedTableNumber;  // the Table now stepped through (the table-select input changes it)
  TableRecord* steppedTable;   // built-in shape of waveforms 1..4, the chosen Table for waveform 6
  float phase;        // run time: position within the current step
  int32_t step;       // run time: current step, -1 before the first
  int32_t savedStep;  // where voices of zones with continueControllers resume
  float* rateCurve;   // values of the rate input's curve Table
  ControllerRecord* amountInput;
  int32_t amountCurveTable;
  int32_t amountInputNumber;  // 0 = none: the amount stays 1.0
  int32_t rateCurveTable;
  ControllerRecord* rateInput;
  int32_t rateInputNumber;
  float* tableSelectCurve;
  int32_t tableSelectCurveTable;
  ControllerRecord* tableSelectInput;
  int32_t tableSelectInputNumber;
  int32_t waveTableNumber;  // the Table chosen for waveform "Table"
  TableRecord* waveTable;
  int32_t oneShot;   // non-zero: stop at the last step instead of wrapping
  float amount;      // run time: factor on every value delivered, set by the amount input
  float startPhase;  // fraction of a step before the first step is taken

  // A stored Controller says only whether each input, curve and stepped Table is in use; a
  // decode sets these from the file and leaves the pointers null until the relink fetches them.
  // An input counts as in use when its pointer is set or its flag is.
  bool steppedTablePresent;
  bool rateCurvePresent;
  bool amountInputPresent;
  bool rateInputPresent;
  bool tableSelectCurvePresent;
  bool tableSelectInputPresent;
};

// The 0-based ControllerSource a MIDI-source Controller listens to (-1 when it has none).
// Callers check the result before indexing by it. Any thread.
inline ControllerSource ControllerSourceOf(const ControllerRecord& controller) noexcept {
  return ControllerSourceFromRecord(controller.source);
}

// The routing entry, a 0-based ControllerSource, through which Controller `index` (0-based, its
// place in gControllers) drives its destinations: a MIDI Controller its source, a modulator
// 135 + index. -1 when there is none (a source outside 1..135, an index outside the library's
// size), so that a stored value never indexes a routing table. Any thread.
inline ControllerSource ControllerEntry(const ControllerRecord& controller, int32_t index) noexcept {
  if (controller.kind == kControllerModulator)
    return index >= 0 && index < kMaxControllersRouted ? ControllerSourceOfController(index) : -1;
  if (controller.source < 1 || controller.source > kMaxControllerRecordSource) return -1;
  return ControllerSourceOf(controller);
}
