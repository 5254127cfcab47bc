// One Midi Processor: it takes notes or one controller of one channel on their way in and sends
// its own MIDI instead. At most kMaxMidiProcessors of them live in gMidiProcessors.
#pragma once

#include <cstdint>

struct TableRecord;

constexpr int32_t kMidiProcessorNoteSide = 0;
constexpr int32_t kMidiProcessorControllerSide = 1;

constexpr int32_t kMidiProcessorModeActivity = 0;
constexpr int32_t kMidiProcessorModeNormal = 1;
constexpr int32_t kMidiProcessorModeRotary = 2;

// The status high nibbles the kind fields hold.
constexpr int32_t kNoteOnKind = 0x90;
constexpr int32_t kPolyPressureKind = 0xA0;
constexpr int32_t kControlChangeKind = 0xB0;
constexpr int32_t kProgramChangeKind = 0xC0;
constexpr int32_t kChannelPressureKind = 0xD0;
constexpr int32_t kPitchBendKind = 0xE0;

// Channels are 0..15. Kinds are status high nibbles (0x90 .. 0xE0). A first data byte of -1 sends
// the value as both data bytes. While the processor runs only the audio thread writes its
// run-time fields; editors change settings and free records under gEngineLock.
struct MidiProcessorRecord {
  char name[16];
  int32_t id;       // random number
  int32_t enabled;  // 0 or 1; a disabled processor is skipped
  // Note side: trigger keys step through the Table, or output kind 0x90 maps every key.
  int32_t noteInChannel;
  int32_t nextKey;      // trigger key that steps up
  int32_t previousKey;  // trigger key that steps down
  int32_t noteOutChannel;
  int32_t noteOutKind;     // 0x90 (key mapping), 0xA0, 0xB0, 0xC0, 0xD0, 0xE0
  int32_t noteOutData1;    // -1: the value as both data bytes
  int32_t noteOutChoice;   // the editor's output item: 1..128 controller n - 1, 129..132, 134
  int32_t noteTableNumber;  // 0 = Default Table
  TableRecord* noteTable;
  int32_t stepPosition;  // index of the last step sent
  int32_t wrap;          // stepping past an end continues at the other end
  int32_t noteTriggers;  // non-zero: note-on triggers; 0: poly-pressure triggers
  int32_t lastPressure;  // last poly pressure seen on a trigger key
  int32_t side;          // kMidiProcessorNoteSide or kMidiProcessorControllerSide
  // Controller side: one input message becomes a note or another message.
  int32_t controlInChannel;
  int32_t controlOutChannel;
  int32_t controlInKind;    // 0xB0, 0xC0, 0xD0, 0xE0
  int32_t controlInData1;   // controller number; -1 for 0xC0 and 0xD0; 64 for 0xE0
  int32_t controlInChoice;  // the editor's input item: 1..128 controller n - 1, 130..132
  int32_t mode;             // kMidiProcessorModeActivity, ...Normal, ...Rotary
  int32_t passInput;        // the input message is passed on as well
  int32_t threshold;        // for note outputs
  int32_t noteSounding;     // run time: 1 between the note-on and the note-off it sent
  int32_t controlOutKind;   // 0x90, 0xA0, 0xB0, 0xD0, 0xE0
  int32_t controlOutData1;  // note, key, controller number; -1 for 0xD0; 64 for 0xE0
  int32_t controlOutChoice;  // the editor's output item 1..386; 0 in records of older files
  int32_t controlTableNumber;  // 0 = Default Table
  TableRecord* controlTable;
  // Note side, automatic stepping while a trigger key is held.
  int32_t autoStepDirection;  // 0 none, 1 up, 2 down
  int32_t autoStepCount;      // run time: automatic-step calls since the trigger
  int32_t autoStepDelay;      // automatic-step calls before stepping starts, 1..1000
  // Controller side, Activity mode.
  float holdTime;    // seconds
  float holdTimer;   // run time: seconds since the last activity
  float decayTimer;  // run time
  int32_t lastValue;  // run time: last input value (Activity) or position 0..127 (Rotary)
  float activity;     // run time: 0..127
  uint8_t reserved168[156];
};
