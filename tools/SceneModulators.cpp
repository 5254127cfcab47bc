// Tables and Controllers of a render's scene.
#include "tools/SceneModulators.h"

#include <algorithm>
#include <string>

#include "data/libraries/Libraries.h"
#include "data/libraries/RelinkReferences.h"
#include "data/records/Memory.h"
#include "data/records/TableDefaults.h"
#include "data/records/TableRecord.h"
#include "tools/ControllerFields.h"

namespace {

// "<prefix><number>" in the record's zeroed name field, NUL-terminated.
template <typename Record>
void Name(Record& record, const std::string& prefix, int32_t number) {
  (prefix + std::to_string(number)).copy(record.name, sizeof record.name - 1);
}

// Adds Tables until `number` of them exist: with 2 present, asking for 5 makes Tables 3, 4 and 5.
// Those already there are left alone.
bool GrowTables(int32_t number, std::string& message) {
  while (gTableCount < number) {
    TableRecord* table = AllocateTable();
    if (!table) {
      message = "no memory for Table " + std::to_string(gTableCount + 1);
      return false;
    }
    Name(*table, "Table ", gTableCount + 1);
    table->length = 128;
    // Counted only once complete, so after a failure the count covers just the finished records
    // and FreeSceneModulators can release them.
    gTables[gTableCount++] = table;
  }
  return true;
}

// Fills the gap up to `number` as GrowTables does. The record starts zeroed, so only fields with
// another default are set here.
bool GrowControllers(int32_t number, std::string& message) {
  while (gControllerCount < number) {
    auto* c = static_cast<ControllerRecord*>(AllocClear(sizeof(ControllerRecord)));
    if (!c) {
      message = "no memory for Controller " + std::to_string(gControllerCount + 1);
      return false;
    }
    Name(*c, "Mod. ", gControllerCount + 1);
    c->id = 0x4000 + gControllerCount;  // distinct, so that voice slots tell them apart
    c->kind = kControllerModulator;
    c->waveform = kWaveformTable;
    c->rate = kNewControllerRate;
    c->amount = 1.0f;
    gControllers[gControllerCount++] = c;
  }
  return true;
}

// The numbers set on the command line name inputs and curves the relink then fetches.
void MarkNumberedReferences(ControllerRecord& c) {
  // A number of 0 means no reference. The flags are derived after all of a Controller's fields are
  // set, so the order of its settings does not matter.
  c.rateInputPresent = c.rateInputNumber != 0;
  c.amountInputPresent = c.amountInputNumber != 0;
  c.tableSelectInputPresent = c.tableSelectInputNumber != 0;
  c.rateCurvePresent = c.rateCurveTable != 0;
  c.tableSelectCurvePresent = c.tableSelectCurveTable != 0;
}

}  // namespace

bool AddSceneModulators(const RenderOptions& options, std::string& message) {
  for (const TableSetting& t : options.tables) {
    if (!GrowTables(t.number, message)) return false;
    // Table numbers count from 1, so Table N is gTables[N - 1].
    TableRecord& table = *gTables[t.number - 1];
    std::copy(t.values.begin(), t.values.end(), table.values);
    // The length follows the values given: 16 values make a Table of 16 steps, even if it had 128
    // before.
    table.length = static_cast<int32_t>(t.values.size());
  }
  for (const ControllerSetting& setting : options.controllers) {
    if (!GrowControllers(setting.number, message)) return false;
    ControllerRecord& c = *gControllers[setting.number - 1];
    for (const ZoneFieldSetting& f : setting.fields) {
      if (!SetControllerField(c, f.field, f.value, message)) return false;
    }
    MarkNumberedReferences(c);
  }
  if (options.controllers.empty()) return true;
  uint32_t problems = 0;
  // Runs after every Controller exists, so Controller 1 can take Controller 3 as an input.
  RelinkControllers(problems);
  return true;
}

// Each kind is released by the counterpart of its allocator. Pointers and counts are cleared too,
// so the next scene starts numbering from 1 and a second call frees nothing.
void FreeSceneModulators() {
  for (int32_t k = 0; k < gControllerCount && k < kMaxControllers; ++k) {
    FreeMemory(gControllers[k]);
    gControllers[k] = nullptr;
  }
  gControllerCount = 0;
  for (int32_t t = 0; t < gTableCount && t < kMaxTables; ++t) {
    FreeTable(gTables[t]);
    gTables[t] = nullptr;
  }
  gTableCount = 0;
}
