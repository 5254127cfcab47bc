// The Preset name field.
#include "ui/setup/PresetName.h"

#include <atomic>
#include <cstring>

#include "app/fields/NameField.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"

namespace {
constexpr int16_t kNameLimit = 15;
}  // namespace

// The name is typed into a copy and stored when the field closes, so the engine never sees a
// name half typed and a program change during the typing keeps the Preset it brought.
void EditPresetName() {
  const ShownPreset shown = TakeShownPreset();
  if (shown.preset == nullptr) return;
  char name[16];
  CopyShownName(name);
  gNameFieldLimit = kNameLimit;
  gNameFieldBuffer = name;
  EditNamePane(kSetupWindow, kPresetNamePane);
  gNameFieldBuffer = nullptr;
  if (!IsStillShown(shown)) {
    DrawPresetName();
    return;
  }
  {
    const EngineLockHold hold;
    std::memcpy(shown.preset->name, name, sizeof name);
  }
  gPresetModified.store(1, std::memory_order_release);
}
