// Routing bits of the Controllers.
#include "ui/setup/ControllerRouting.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"

namespace {

// Moves every bit the Controller `number` drives in one Preset, one hold.
void MoveBits(PresetRecord& preset, int32_t number, ControllerSource from, ControllerSource to) {
  // Held over all layers, so the audio thread cannot meet a bit already cleared at the old entry
  // and not yet set at the new one.
  const EngineLockHold hold;
  for (int32_t layer = 0; layer < kVoiceLayerCount; ++layer) {
    for (int32_t b = 0; b < kRoutingDestinationCount; ++b) {
      if (preset.parameterController[layer][b] != number) continue;
      // Destination b owns bit b, so b = 3 gives mask 8.
      const int32_t mask = static_cast<int32_t>(1u << b);
      // Clearing comes before setting, so a bit stays set when both entries are the same. A
      // negative entry skips its half of the move.
      if (from >= 0) preset.routing[layer][from] &= ~mask;
      if (to >= 0) preset.routing[layer][to] |= mask;
    }
  }
}

}  // namespace

ControllerSource EntryOfControllerNumber(int32_t number) {
  if (number < 1 || number > gControllerCount || number > kMaxControllers) return -1;
  const ControllerRecord* c = gControllers[number - 1];
  return c == nullptr ? -1 : ControllerEntry(*c, number - 1);
}

void RouteControllerHeld(PresetRecord& preset, int32_t layer, int32_t number, int32_t mask, bool on) {
  const ControllerSource entry = EntryOfControllerNumber(number);
  // EntryOfControllerNumber answers -1 for a number without a record, and entry and layer both
  // index the routing table, so both are checked before the write.
  if (entry < 0 || entry >= kRoutingSourceCount || layer < 0 || layer >= kVoiceLayerCount) return;
  if (on)
    preset.routing[layer][entry] |= mask;
  else
    preset.routing[layer][entry] &= ~mask;
}

void MoveControllerRouting(const ControllerRecord& before, int32_t newEntry, int32_t modulator) {
  const int32_t index = gEditedController;
  if (index < 0 || index >= gControllerCount || index >= kMaxControllers || gControllers[index] == nullptr) return;
  ControllerRecord& controller = *gControllers[index];
  const int32_t number = index + 1;
  // The old entry comes from the caller's image, so it does not depend on what the live record
  // holds by now.
  const ControllerSource from = ControllerEntry(before, index);
  ControllerSource to = -1;
  if (modulator != 0) {
    to = ControllerSourceOfController(index);
  } else {
    // Leaves before any Preset is touched, so a rejected source changes neither the routing bits
    // nor the record.
    if (newEntry < 1 || newEntry > kMaxControllerRecordSource) return;
    to = ControllerSourceFromRecord(newEntry);
  }
  PresetRecord* records[kMaxPresets + 2];
  const int count = DistinctPresetRecords(records);
  for (int i = 0; i < count; ++i) MoveBits(*records[i], number, from, to);
  // Taken only after the loop, because MoveBits takes and releases its own hold for each Preset.
  const EngineLockHold hold;
  controller.kind = modulator != 0 ? kControllerModulator : kControllerMidiSource;
  if (modulator == 0) controller.source = newEntry;
}

int DistinctPresetRecords(PresetRecord* (&records)[kMaxPresets + 2]) {
  int count = 0;
  auto add = [&](PresetRecord* p) {
    // The edited pointer may equal the working copy or a stored record; searching only the filled
    // part of the array keeps one entry for it. Null slots are skipped.
    if (p != nullptr && std::find(records, records + count, p) == records + count) records[count++] = p;
  };
  add(gEditedPreset.load(std::memory_order_acquire));
  add(&gCurrentPreset);
  for (PresetRecord* stored : gPresets) add(stored);
  return count;
}

bool AnyVoiceSounds() {
  const EngineLockHold hold;
  return gActiveVoices != nullptr;
}
