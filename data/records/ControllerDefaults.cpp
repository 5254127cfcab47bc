// The default Controllers of a new Setup.
#include "data/records/ControllerDefaults.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/records/ControllerNames.h"
#include "data/records/ControllerRecord.h"
#include "data/records/Memory.h"
#include "data/records/UnusedId.h"

namespace {

struct DefaultController {
  // Stored in the record itself and shown in the library's list rows.
  const char* name;
  const char* shortName;  // menu text and the name other windows show
  int32_t source;         // ControllerSource + 1
};

// Sources are stored one above ControllerSource, so 133 is kVelocitySource (132) plus 1; the order
// here becomes the library order.
constexpr DefaultController kDefaultControllers[] = {
    {"Mod. Wheel", "M.Wheel", 2},  // MIDI controller 1
    {"A.Touch", "A.Touch", 130},   // channel pressure
    {"PitchBend", "PitchBend", 131},
    {"Note Nr", "Note Nr", 132},
    {"Velocity", "Velocity", 133},
};

}  // namespace

int32_t UnusedControllerId() {
  // The test answers true for an id already taken; null slots are skipped, and the second bound
  // keeps the scan inside the array.
  return UnusedRecordId([](int32_t id) {
    for (int32_t i = 0; i < gControllerCount && i < kMaxControllers; ++i)
      if (gControllers[i] != nullptr && gControllers[i]->id == id) return true;
    return false;
  });
}

void InitControllerLibrary() {
  bool made = false;
  for (const DefaultController& d : kDefaultControllers) {
    if (gControllerCount >= kMaxControllers) break;
    auto* c = static_cast<ControllerRecord*>(AllocClear(sizeof(ControllerRecord)));
    // Leaves only the loop, so defaults made before the failure still get their list rows below.
    if (!c) break;
    SetField(c->name, d.name);
    c->kind = kControllerMidiSource;
    c->source = d.source;
    c->waveform = kWaveformSine;
    c->rate = kNewControllerRate;
    c->steppedTableNumber = 1;
    c->waveTableNumber = 1;
    c->steppedTable = &gSineShapeTable;
    c->waveTable = &gSineShapeTable;
    c->rateCurve = gDefaultTable.values;
    // Chosen before the record enters gControllers, so the scan compares it only with the other
    // Controllers.
    c->id = UnusedControllerId();
    const int32_t index = gControllerCount;
    // Moves with each default, so the last one made ends up as the edited Controller.
    gEditedController = index;
    gControllers[index] = c;
    gControllerCount = index + 1;
    AppendLibraryMenuItem(LibraryMenu::Controllers, d.shortName);
    // Entry index + 1 belongs to this Controller: in an empty library "PitchBend" has index 2 and
    // fills entry 3.
    SetField(gControllerNames[index + 1], d.shortName);
    made = true;
  }
  if (!made) return;
  std::vector<std::string> rows;
  for (int32_t i = 0; i < gControllerCount; ++i) {
    if (gControllers[i] == nullptr) continue;
    char row[24];
    // Two spaces and a name padded to 15 fit the 24 bytes, even with a full 16-character name.
    std::snprintf(row, sizeof row, "  %-15s", std::string(BoundedField(gControllers[i]->name)).c_str());
    rows.emplace_back(row);
  }
  SetLibraryListRows(LibraryKind::Controllers, rows);
}
