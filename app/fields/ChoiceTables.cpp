// The entry counts of the choice tables and the three MIDI-source name tables.
#include "app/fields/ChoiceTables.h"

#include <cstdio>
#include <vector>

#include "data/codecs/MacRoman.h"

// Builds the MIDI-source names in static arrays and records how many entries each choice table
// has. Fields read texts through ChoiceEntry, which consults that record to stop at a table's end.
// A table must be registered for this upper bound to apply, which BuildSourceNameTables does for
// its own three once they are filled.
char gControllerSourceNames[kControllerSourceNameCount][kControllerSourceNameStride];
char gMidiSetupSourceNames[kMidiSetupSourceNameCount][kMidiSetupSourceNameStride];
char gProcessorSourceNames[kProcessorSourceNameCount][kProcessorSourceNameStride];

namespace {

struct KnownTable {
  const char* strings;
  int16_t stride;
  int32_t count;
};
std::vector<KnownTable> gKnownTables;  // main thread

// Fills entries 0..128: "---" and the 128 controller numbers.
template <size_t Stride>
void FillControllerEntries(char (*table)[Stride]) {
  SetField(table[0], "---");
  // Controller n lands at entry n + 1, the offset that typed numbers and MIDI learn count on. "Ctr
  // 127" with its NUL takes exactly the 8 bytes of the narrower tables.
  for (int c = 0; c < 128; ++c) std::snprintf(table[c + 1], Stride, "Ctr %d", c);
}

}  // namespace

void RegisterChoiceTable(const char* strings, int16_t stride, int32_t count) {
  for (KnownTable& t : gKnownTables) {
    // Address and stride together identify a table, so the same memory read with another stride is
    // a separate entry.
    if (t.strings == strings && t.stride == stride) {
      t.count = count;
      return;
    }
  }
  gKnownTables.push_back({strings, stride, count});
}

std::string_view ChoiceEntry(const char* strings, int16_t stride, int32_t index) {
  if (strings == nullptr || stride <= 0 || index < 0) return {};
  for (const KnownTable& t : gKnownTables)
    if (t.strings == strings && t.stride == stride && index >= t.count) return {};
  return BoundedField(strings + static_cast<size_t>(index) * static_cast<size_t>(stride),
                      static_cast<size_t>(stride));
}

void BuildSourceNameTables() {
  FillControllerEntries(gControllerSourceNames);
  const char* const kControllerKinds[] = {"PolyPres", "ATouch",   "PBend",   "Note Nr",
                                          "Velocity", "Last Nnr", "Last Vel"};
  // The seven kinds take 129 to 135 and "Mod. 1" to "Mod. 100" fill 136 to 235. Poly pressure,
  // channel pressure and pitch bend must stay at 129, 130 and 131, where LearnedIndex expects
  // them.
  int32_t i = 129;
  for (const char* kind : kControllerKinds) SetField(gControllerSourceNames[i++], kind);
  for (int n = 1; i < kControllerSourceNameCount; ++n, ++i)
    std::snprintf(gControllerSourceNames[i], kControllerSourceNameStride, "Mod. %d", n);

  FillControllerEntries(gMidiSetupSourceNames);
  const char* const kMidiSetupKinds[] = {"Note", "ATouch", "PBend", "PrgChg"};
  i = 129;
  // Nothing bounds this loop but the list: its four names end at 132, the last of 133 entries, so
  // list and count must change together.
  for (const char* kind : kMidiSetupKinds) SetField(gMidiSetupSourceNames[i++], kind);

  FillControllerEntries(gProcessorSourceNames);
  const char* const kProcessorKinds[] = {"PolyPrs", "ATouch", "PBend", "PrgChg", "--", "Note"};
  i = 129;
  for (const char* kind : kProcessorKinds) SetField(gProcessorSourceNames[i++], kind);

  // On a repeated call this finds the existing record and updates it, so the list of known tables
  // does not grow.
  RegisterChoiceTable(&gControllerSourceNames[0][0], kControllerSourceNameStride,
                      kControllerSourceNameCount);
  RegisterChoiceTable(&gMidiSetupSourceNames[0][0], kMidiSetupSourceNameStride,
                      kMidiSetupSourceNameCount);
  RegisterChoiceTable(&gProcessorSourceNames[0][0], kProcessorSourceNameStride,
                      kProcessorSourceNameCount);
}
