// The texts choice fields list: fixed-stride tables of NUL-terminated entries, each known with
// its entry count, and the three MIDI-source name tables start-up fills.
#pragma once

#include <cstdint>
#include <string_view>

// Main thread: makes a table's entry count known to the choice fields (a table of static
// storage; registering it again updates its count).
void RegisterChoiceTable(const char* strings, int16_t stride, int32_t count);

// Main thread: entry `index` up to its NUL or the stride; empty for a null table, a stride
// <= 0, a negative index or one past a registered table's count.
std::string_view ChoiceEntry(const char* strings, int16_t stride, int32_t index);

// "---", "Ctr 0".."Ctr 127", "PolyPres", "ATouch", "PBend", "Note Nr", "Velocity",
// "Last Nnr", "Last Vel", then "Mod. 1".."Mod. 100" for the Controllers.
constexpr int16_t kControllerSourceNameStride = 16;
constexpr int32_t kControllerSourceNameCount = 236;
extern char gControllerSourceNames[kControllerSourceNameCount][kControllerSourceNameStride];

// "---", "Ctr 0".."Ctr 127", "Note", "ATouch", "PBend", "PrgChg".
constexpr int16_t kMidiSetupSourceNameStride = 8;
constexpr int32_t kMidiSetupSourceNameCount = 133;
extern char gMidiSetupSourceNames[kMidiSetupSourceNameCount][kMidiSetupSourceNameStride];

// "---", "Ctr 0".."Ctr 127", "PolyPrs", "ATouch", "PBend", "PrgChg", "--", "Note": the Midi
// Processor editor's sources.
constexpr int16_t kProcessorSourceNameStride = 8;
constexpr int32_t kProcessorSourceNameCount = 135;
extern char gProcessorSourceNames[kProcessorSourceNameCount][kProcessorSourceNameStride];

// Main thread: fills the three tables and registers them; start-up calls it, and the Setup
// window's layout may call it again.
void BuildSourceNameTables();
