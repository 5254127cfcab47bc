// The default Controllers of a new Setup.
#include "data/records/ControllerDefaults.h"

#include "data/records/BuiltinTables.h"
#include "data/records/ControllerRecord.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "data/records/Random.h"

namespace {

struct DefaultController {
  const char* name;
  const char* shortName;  // menu text and the name other windows show
  int32_t source;         // ControllerSource + 1
};

constexpr DefaultController kDefaultControllers[] = {
    {"Mod. Wheel", "M.Wheel", 2},  // MIDI controller 1
    {"A.Touch", "A.Touch", 130},   // channel pressure
    {"PitchBend", "PitchBend", 131},
    {"Note Nr", "Note Nr", 132},
    {"Velocity", "Velocity", 133},
};

// The new Controller's item in the Controller menu; the rest is a stand-in until the Controller
// Library window exists: there it gets its short name in the names other windows show and its
// list row, and becomes the Controller the editor shows.
void AddControllerToListsStub(int32_t index, const char* /*shortName*/) {
  AppendLibraryMenuItem(LibraryMenu::Controllers, BoundedField(gControllers[index]->name));
}

}  // namespace

void InitControllerLibrary() {
  for (const DefaultController& d : kDefaultControllers) {
    if (gControllerCount >= kMaxControllers) return;
    auto* c = static_cast<ControllerRecord*>(AllocClear(sizeof(ControllerRecord)));
    if (!c) return;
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
    c->id = Random();
    const int32_t index = gControllerCount;
    gControllers[index] = c;
    gControllerCount = index + 1;
    AddControllerToListsStub(index, d.shortName);
  }
}
