// Library modulators stepping and feeding each other.
#include "engine/control/ControllerInputs.h"

#include <algorithm>

#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/records/TableRecord.h"
#include "engine/control/ControllerChanges.h"
#include "engine/control/ControllerSteps.h"
#include "engine/control/ModulationSlots.h"
#include "engine/render/Saturate.h"

namespace {

int32_t ControllerCount() noexcept { return std::clamp(gControllerCount, 0, kMaxControllers); }

bool IsModulator(const ControllerRecord* controller) noexcept {
  return controller && controller->kind == kControllerModulator;
}

const TableRecord* LibraryTable(int32_t number) noexcept {
  if (number < 1 || number > gTableCount || number > kMaxTables) return nullptr;
  const TableRecord* table = gTables[number - 1];
  return table && table->values ? table : nullptr;
}

// The curve an input reads and the index of value x in it: a library Table at
// trunc(x × length / 128), anything else the Default Table at trunc(x).
struct InputCurve {
  const float* values;
  int32_t index;
};

InputCurve CurveFor(int32_t tableNumber, const float* values, float x) noexcept {
  const TableRecord* table = LibraryTable(tableNumber);
  int32_t index;
  if (table && values) {
    index = SaturatingTrunc(x * static_cast<float>(UsedLength(*table)) / 128.0f);
  } else {
    values = gDefaultTable.values;
    index = SaturatingTrunc(x);
  }
  return {values, std::clamp(index, 0, kTableValueCount - 1)};
}

// The value of the input's modulator, false while it has none (not a modulator, or no step
// taken yet).
bool InputValue(const ControllerRecord* input, float& x) noexcept {
  if (!IsModulator(input) || input->step < 0) return false;
  x = ControllerStepValue(*input, input->step);
  return true;
}

// The distinct Controller ids the voice's slots that follow changes hold: a modulator no slot
// holds changes only in the library, so its rate input has nothing to do for this voice.
struct HeldIds {
  int32_t ids[kModulationSlots];
  int32_t count = 0;

  explicit HeldIds(const Voice& voice) noexcept {
    for (int32_t s = 0; s < kModulationSlots; ++s) {
      const ModulationSlot& slot = voice.Slots[s];
      if (slot.active == 0 || !SlotFollowsChanges(s) || Has(slot.controller.id)) continue;
      ids[count++] = slot.controller.id;
    }
  }
  bool Has(int32_t id) const noexcept {
    for (int32_t i = 0; i < count; ++i) {
      if (ids[i] == id) return true;
    }
    return false;
  }
};

void FeedRate(Voice& voice, const ControllerRecord& k) noexcept {
  float x;
  if (!InputValue(k.rateInput, x)) return;
  const InputCurve curve = CurveFor(k.rateCurveTable, k.rateCurve, x);
  if (!curve.values) return;
  SetVoiceControllerRate(voice, k, (curve.values[curve.index] + 0.01f) / 127.0f);
}

void FeedAmount(Voice& voice, ControllerRecord& k, bool held) noexcept {
  float x;
  if (!InputValue(k.amountInput, x)) return;
  const TableRecord* table = LibraryTable(k.amountCurveTable);
  const InputCurve curve = CurveFor(k.amountCurveTable, table ? table->values : nullptr, x);
  if (!curve.values) return;
  k.amount = curve.values[curve.index] / 127.0f;
  if (held) CopyControllerAmountToVoice(voice, k);
}

void FeedTableSelect(Voice& voice, ControllerRecord& k, bool held) noexcept {
  float x;
  if (!InputValue(k.tableSelectInput, x)) return;
  const int32_t count = std::min(gTableCount, kMaxTables);
  if (count < 1) return;
  const InputCurve curve = CurveFor(k.tableSelectCurveTable, k.tableSelectCurve, x);
  if (!curve.values) return;
  int32_t m = SaturatingTrunc(1.0f + curve.values[curve.index]);
  m = std::clamp(m, 1, count);
  TableRecord* table = gTables[m - 1];
  if (!table) return;
  k.steppedTableNumber = m;
  k.steppedTable = table;
  if (held) CopyControllerTableToVoice(voice, k);
}

}  // namespace

void StepLibraryControllers(float framesPer64) noexcept {
  const int32_t count = ControllerCount();
  for (int32_t k = 0; k < count; ++k) {
    if (IsModulator(gControllers[k])) AdvanceController(*gControllers[k], framesPer64);
  }
}

void FeedControllerInputs(Voice& voice) noexcept {
  const HeldIds held(voice);
  const int32_t count = ControllerCount();
  for (int32_t k = 0; k < count; ++k) {
    ControllerRecord* controller = gControllers[k];
    if (!IsModulator(controller)) continue;
    const bool holds = held.Has(controller->id);
    if (holds) FeedRate(voice, *controller);
    FeedAmount(voice, *controller, holds);
    FeedTableSelect(voice, *controller, holds);
  }
}
