// Control sources: the index of a Voice Layer's routing masks, 0-based as the engine counts them.
// A MIDI-source ControllerRecord stores its source one higher (0 there means none).
#pragma once

#include <cstdint>

using ControllerSource = int32_t;

// 0..127 are the MIDI control change numbers themselves.
constexpr ControllerSource kLastMidiControllerSource = 127;
constexpr ControllerSource kPolyPressureSource = 128;     // applied per note
constexpr ControllerSource kChannelPressureSource = 129;
constexpr ControllerSource kPitchBendSource = 130;
constexpr ControllerSource kNoteNumberSource = 131;       // of the note being started
constexpr ControllerSource kVelocitySource = 132;         // of the note being started
constexpr ControllerSource kLastNoteSource = 133;
constexpr ControllerSource kLastVelocitySource = 134;
constexpr ControllerSource kFirstControllerSource = 135;  // Controller k of the library is 135 + k
constexpr int kRoutingSourceCount = 256;                  // masks per layer; 235..255 have no source

// The source through which Controller k (0-based) of the Controller Library is routed.
constexpr ControllerSource ControllerSourceOfController(int32_t controllerIndex) {
  return kFirstControllerSource + controllerIndex;
}

// ControllerRecord.source of a MIDI-source Controller listening to `source`.
constexpr int32_t ControllerRecordSource(ControllerSource source) { return source + 1; }

// The ControllerSource named by a ControllerRecord.source (1-based; 0 gives -1, no source).
constexpr ControllerSource ControllerSourceFromRecord(int32_t recordSource) {
  return recordSource - 1;
}
