// The Controller Cut's renumbering of inputs, controller maps and modulator routing.
#include "ui/libraries/ControllerRenumbering.h"

#include <algorithm>

#include "data/libraries/Libraries.h"
#include "data/records/ControllerRecord.h"
#include "data/records/PresetRecord.h"
#include "ui/setup/ControllerRouting.h"

namespace {

// One input: a number above the cut one moves down, and its pointer follows its number.
void RenumberInput(ControllerRecord*& input, bool present, int32_t& number, int32_t cutNumber) {
  if (number > cutNumber) --number;
  if (input == nullptr && !present) return;
  input = number >= 1 && number <= gControllerCount ? gControllers[number - 1] : nullptr;
}

// Modulator k routes through entry kFirstControllerSource + k: every modulator above the cut
// one takes the entry below, and the last entry a modulator can have is left empty.
void RenumberPreset(PresetRecord& preset, int32_t cutNumber) {
  const int32_t first = ControllerSourceOfController(cutNumber - 1);
  const int32_t last = ControllerSourceOfController(kMaxControllersRouted - 1);
  for (int32_t layer = 0; layer < kVoiceLayerCount; ++layer) {
    for (int16_t& c : preset.parameterController[layer])
      if (c > cutNumber) --c;
    int32_t* routing = preset.routing[layer];
    std::copy(routing + first + 1, routing + last + 1, routing + first);
    routing[last] = 0;
  }
}

}  // namespace

void RenumberAfterControllerCutHeld(int32_t cutNumber) {
  for (int32_t i = 0; i < gControllerCount && i < kMaxControllers; ++i) {
    ControllerRecord* c = gControllers[i];
    if (c == nullptr) continue;
    RenumberInput(c->rateInput, c->rateInputPresent, c->rateInputNumber, cutNumber);
    RenumberInput(c->amountInput, c->amountInputPresent, c->amountInputNumber, cutNumber);
    RenumberInput(c->tableSelectInput, c->tableSelectInputPresent, c->tableSelectInputNumber, cutNumber);
  }
  PresetRecord* records[kMaxPresets + 2];
  const int count = DistinctPresetRecords(records);
  for (int i = 0; i < count; ++i) RenumberPreset(*records[i], cutNumber);
}
