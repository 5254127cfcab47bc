// What the Midi Processor editor's source and output codes stand for: the status and first data
// byte each sets, the texts pane 20 shows, and the learned or typed source entries the editor
// accepts. Pure functions, any thread.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kPolyPressureCode = 129;
constexpr int32_t kChannelPressureCode = 130;
constexpr int32_t kPitchBendCode = 131;
constexpr int32_t kProgramChangeCode = 132;
constexpr int32_t kNoSourceCode = 133;
constexpr int32_t kNoteCode = 134;
constexpr int32_t kLastTypedSource = 132;  // the type-in's entries are 0..132

constexpr int32_t kFirstPolyOutput = 129;
constexpr int32_t kFirstControllerOutput = 257;
constexpr int32_t kChannelPressureOutput = 385;
constexpr int32_t kPitchBendOutput = 386;

struct MessageBytes {
  int32_t kind;   // status high nibble
  int32_t data1;  // -1: none
};

// Source codes 1..132 and 134 (controller n + 1, poly pressure on key 60, channel pressure,
// pitch bend, program change, note); false for 0, 133 and anything else.
bool SourceBytes(int32_t code, MessageBytes* bytes);
// Output codes 1..386 of the controller side; false outside them.
bool OutputBytes(int32_t code, MessageBytes* bytes);
// Pane 20 after a full redraw: "Note %d", "PolyPrs %d", "Ctr %d", "ATouch", "PBend"; "" outside.
std::string OutputText(int32_t code);
// Pane 20 right after a choice: as OutputText, but "Atouch" and "Pitch Bend".
std::string ChosenOutputText(int32_t code);
// Whether a source entry may be stored in pane 10 (note side: 1..132 and 134) or pane 19
// (controller side: 1..128 and 130..132).
bool NoteSideSourceTaken(int32_t code);
bool ControllerSideSourceTaken(int32_t code);
// A learned or typed source entry (0..134) as a controller-side output: a controller its
// controller output, poly pressure and note on key 60, channel pressure and pitch bend their
// outputs; 0 (none) for 0, 132 and 133.
int32_t OutputOfSource(int32_t code);
// Whether an output is a note (the threshold applies, Rotary does not).
inline bool IsNoteOutput(int32_t code) { return code >= 1 && code < kFirstPolyOutput; }
