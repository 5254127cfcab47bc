// The parameter slots and their controller panes.
#include "ui/setup/ParameterSlots.h"

#include <array>
#include <atomic>
#include <string>
#include <utility>

#include "app/alerts/Alerts.h"
#include "app/fields/ChoiceFields.h"
#include "app/windows/PaneHandlers.h"
#include "data/libraries/Libraries.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/setup/ControllerMarks.h"
#include "ui/setup/ControllerRouting.h"
#include "ui/libraries/ParameterLibrary.h"
#include "ui/setup/ModulationDestination.h"
#include "ui/setup/ModulatorsPopup.h"
#include "ui/setup/ParameterTable.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"
#include "ui/setup/VoiceLayerSnapshot.h"

namespace {

// Keeps the parameter slots of the selected layer, their controllers and the window in step. A
// slot holds one parameter as a single-bit mask, and the controller is stored per layer and
// parameter bit, so it belongs to the parameter and not to the slot. Edits start with ReadSlot,
// which takes a checked snapshot; then the record is changed under an EngineLockHold, old routing
// before new, and the panes, marks and modified flags follow. Work that waits for the user, such
// as a menu, has to check IsStillShown before writing through the snapshot's Preset pointer.
constexpr int16_t kCommandOnly = 0x0100;
constexpr int kVoicesPlayingAlert = 80;
constexpr int kNoParameterAlert = 75;
constexpr int kParameterUsedAlert = 85;

// A pane handler receives only its pane, so each destination bit gets its own captureless function
// with the bit built in as a template value; kMembers[5] calls AssignModulationDestination(5,
// pane).
template <size_t... B>
constexpr std::array<SlotControllerHandler, sizeof...(B)> MakeMembers(std::index_sequence<B...>) {
  return {[](int16_t pane) { AssignModulationDestination(static_cast<int32_t>(B), pane); }...};
}
constexpr std::array<SlotControllerHandler, kRoutingDestinationCount> kMembers =
    MakeMembers(std::make_index_sequence<kRoutingDestinationCount>{});

// The used mark of parameter `bit`: free flag, list row and menu item.
void MarkParameter(int32_t bit, bool used) {
  ParameterEntry& e = gParameterTable[gParameterRow[bit]];
  e.free = used ? 0 : 1;
  SetParameterLibraryRow(gParameterRow[bit], std::string(used ? "\xa5 " : "  ") + e.name);
  const auto item = static_cast<int16_t>(gParameterMenuItem[bit]);
  if (used)
    DisableMenuItem(kParameterMenuId, item);
  else
    EnableMenuItem(kParameterMenuId, item);
}

void InvalidateSetupPane(int16_t pane) {
  if (!SetupWindowOpen()) return;
  const Pane* p = PaneOf(kSetupWindow, pane);
  if (p == nullptr || p->area == nullptr) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kSetupWindow].window);
  InvalRgn(p->area);
  SetPort(previous);
}

void DrawSlotPicture(int16_t pane, int32_t bit) {
  if (!SetupWindowOpen()) return;
  SetSetupPort();
  DrawPicture(gParameterPictures[bit], SetupPaneBounds(pane));
}

void DrawControllerPane(int16_t pane) {
  if (SetupWindowOpen()) DrawChoicePane(kSetupWindow, pane);
}

// What a slot click works on: the shown Preset, the layer, the slot's parameter and its
// Controller, read in one hold.
struct SlotState {
  ShownPreset shown;
  int32_t layer = 0;
  int16_t slotPane = 0;
  int16_t controllerPane = 0;
  int32_t mask = 0;
  int32_t bit = -1;
  int32_t controller = 0;
};

bool ReadSlot(int16_t slotPane, SlotState& s) {
  const int32_t slot = slotPane - kFirstSlotPane;
  if (slot < 0 || slot >= kSlotCount || PaneOf(kSetupWindow, slotPane) == nullptr) return false;
  s.shown = TakeShownPreset();
  if (s.shown.preset == nullptr) return false;
  s.layer = SelectedLayer();
  s.slotPane = slotPane;
  // Controller panes follow their slots at a distance of kSlotCount, which is why handlers for a
  // controller pane subtract it before calling ReadSlot.
  s.controllerPane = static_cast<int16_t>(slotPane + kSlotCount);
  const EngineLockHold hold;
  s.mask = ValidSlotMask(*s.shown.preset, s.layer, slot);
  s.bit = SingleBitOf(s.mask);
  // A slot with no valid parameter has bit -1 and controller 0, the values later code tests for
  // empty.
  s.controller = s.bit >= 0 ? ValidMappedController(*s.shown.preset, s.layer, s.bit) : 0;
  return true;
}

void MarkModified() {
  gPresetModified.store(1, std::memory_order_release);
  gSetupChanged = 1;
}

// The slot emptied in the window: no handler, both panes 0 and redrawn, the Controller
// unmarked unless still used.
void ShowSlotEmptied(const SlotState& s) {
  gSetupPaneHandlers[s.controllerPane] = NoPaneAction;
  PaneOf(kSetupWindow, s.slotPane)->value = 0;
  PaneOf(kSetupWindow, s.controllerPane)->value = 0;
  InvalidateSetupPane(s.slotPane);
  InvalidateSetupPane(s.controllerPane);
  UnmarkControllerIfUnused(s.controller);
}

// The slot's parameter becomes `chosen` (-1: none), keeping the slot's Controller: the old
// parameter's map entry and routing bits go, the new one's come, and the window follows. The
// old parameter's used mark is the caller's.
void WriteSlotParameter(const SlotState& s, int32_t chosen) {
  const int32_t slot = s.slotPane - kFirstSlotPane;
  {
    const EngineLockHold hold;
    PresetRecord& preset = *s.shown.preset;
    if (s.bit >= 0) {
      // With no controller there is no routing to take off, so both calls are skipped and only the
      // map entry is cleared.
      if (s.controller != 0) {
        RouteControllerHeld(preset, s.layer, s.controller, s.mask, false);
        ResetModulationDestinationHeld(preset, s.layer, s.mask);
      }
      preset.parameterController[s.layer][s.bit] = 0;
    }
    if (chosen < 0) {
      preset.slotParameter[s.layer][slot] = 0;
    } else {
      // Parameter 5 becomes mask 32, one bit per parameter; a mask without exactly one bit reads
      // as an empty slot in ValidSlotMask.
      const int32_t mask = static_cast<int32_t>(1u << chosen);
      preset.slotParameter[s.layer][slot] = mask;
      preset.parameterController[s.layer][chosen] = static_cast<int16_t>(s.controller);
      if (s.controller != 0) RouteControllerHeld(preset, s.layer, s.controller, mask, true);
    }
  }
  if (chosen < 0) {
    ShowSlotEmptied(s);
  } else {
    // The handler has the bit built in and must change with the parameter:
    // AssignModulationDestination returns without doing anything when its bit is not the slot's.
    gSetupPaneHandlers[s.controllerPane] = kMembers[chosen];
    MarkParameter(chosen, true);
    PaneOf(kSetupWindow, s.slotPane)->value = static_cast<int32_t>(1u << chosen);
    DrawSlotPicture(s.slotPane, chosen);
  }
  MarkModified();
}

int16_t ChosenParameterItem(const SlotState& s) {
  const Point at = GetGlobalMouse();
  const auto under = static_cast<int16_t>(s.bit >= 0 ? gParameterMenuItem[s.bit] : 0);
  const int32_t choice = PopUpMenuSelect(kParameterMenuId, at.v, at.h, under);
  // PopUpMenuSelect packs the menu id in the high word and the item in the low one; a dismissed
  // menu gives high word 0, which becomes item 0 here.
  return (choice >> 16) == kParameterMenuId ? static_cast<int16_t>(choice & 0xFFFF) : 0;
}

}  // namespace

int32_t ValidSlotMask(const PresetRecord& preset, int32_t layer, int32_t slot) {
  if (layer < 0 || layer >= kVoiceLayerCount || slot < 0 || slot >= kSlotCount) return 0;
  const int32_t mask = preset.slotParameter[layer][slot];
  if (SingleBitOf(mask) < 0) return 0;
  // The first slot with a parameter keeps it: if slots 0 and 3 both hold mask 32, slot 3 reads as
  // empty.
  for (int32_t earlier = 0; earlier < slot; ++earlier)
    if (preset.slotParameter[layer][earlier] == mask) return 0;
  return mask;
}

int32_t ValidMappedController(const PresetRecord& preset, int32_t layer, int32_t bit) {
  if (layer < 0 || layer >= kVoiceLayerCount || bit < 0 || bit >= kRoutingDestinationCount) return 0;
  const int32_t c = preset.parameterController[layer][bit];
  // Controllers count from 1 and 0 stands for none, so a stored number past the table also reads
  // as none.
  return c >= 1 && c <= gControllerCount ? c : 0;
}

void RebuildParameterSlots() {
  // All parameters are freed first, and the loop below marks those in use; otherwise marks from
  // the layer shown before would stay.
  for (int32_t bit = 0; bit < kParameterCount; ++bit) MarkParameter(bit, false);
  const ShownPreset shown = TakeShownPreset();
  const int32_t layer = SelectedLayer();
  int32_t masks[kSlotCount] = {};
  int32_t controllers[kSlotCount] = {};
  if (shown.preset != nullptr) {
    const EngineLockHold hold;
    for (int32_t s = 0; s < kSlotCount; ++s) {
      masks[s] = ValidSlotMask(*shown.preset, layer, s);
      const int32_t bit = SingleBitOf(masks[s]);
      controllers[s] = bit >= 0 ? ValidMappedController(*shown.preset, layer, bit) : 0;
    }
  }
  for (int32_t s = 0; s < kSlotCount; ++s) {
    const auto slotPane = static_cast<int16_t>(kFirstSlotPane + s);
    const auto controllerPane = static_cast<int16_t>(kFirstControllerPane + s);
    Pane* slot = PaneOf(kSetupWindow, slotPane);
    Pane* controller = PaneOf(kSetupWindow, controllerPane);
    if (slot == nullptr || controller == nullptr) return;
    slot->value = masks[s];
    const int32_t bit = SingleBitOf(masks[s]);
    controller->value = controllers[s];
    if (bit < 0) {
      // An empty slot's controller pane must not keep the handler of the parameter it had before.
      gSetupPaneHandlers[controllerPane] = NoPaneAction;
      continue;
    }
    gSetupPaneHandlers[controllerPane] = kMembers[bit];
    MarkParameter(bit, true);
    DrawSlotPicture(slotPane, bit);
    DrawControllerPane(controllerPane);
  }
  if (gWindows[kParameterLibraryWindow].open != 0) InvalWindow(gWindows[kParameterLibraryWindow].window);
}

void ChooseSlotParameter(int16_t pane) {
  // An exact comparison: Command together with another modifier opens the menu instead.
  if (gClickModifiers == kCommandOnly) {
    RemoveSlotParameter(pane);
    return;
  }
  SlotState s;
  if (!ReadSlot(pane, s)) return;
  SavePresetUndo();
  if (AnyVoiceSounds()) {
    NoteAlertByCode(kVoicesPlayingAlert);
    return;
  }
  // The slot's own parameter counts as free while the menu is open, so it can be picked again; the
  // early return further down marks it used again.
  if (s.bit >= 0) MarkParameter(s.bit, false);
  int16_t item = ChosenParameterItem(s);
  int32_t chosen = ParameterOfItem(item);
  if (chosen >= 0 && gParameterTable[gParameterRow[chosen]].free == 0) {
    NoteAlertByCode(kParameterUsedAlert);
    item = 0;
    chosen = -1;
  }
  // A negative chosen can mean none or no choice, so the item number decides between emptying the
  // slot and leaving it alone.
  const bool toNone = item == kNoParameterItem;
  // The same parameter again, a dismissed menu or a refused choice: the slot stays as it was.
  if (chosen == s.bit || (!toNone && chosen < 0) || (toNone && s.bit < 0) || !IsStillShown(s.shown)) {
    if (s.bit >= 0) MarkParameter(s.bit, true);
    return;
  }
  WriteSlotParameter(s, toNone ? -1 : chosen);
}

void RemoveSlotParameter(int16_t pane) {
  SlotState s;
  if (!ReadSlot(pane, s)) return;
  SavePresetUndo();
  if (AnyVoiceSounds()) {
    NoteAlertByCode(kVoicesPlayingAlert);
    return;
  }
  if (s.bit < 0) return;
  MarkParameter(s.bit, false);
  {
    const EngineLockHold hold;
    PresetRecord& preset = *s.shown.preset;
    if (s.controller != 0) {
      RouteControllerHeld(preset, s.layer, s.controller, s.mask, false);
      ResetModulationDestinationHeld(preset, s.layer, s.mask);
    }
    preset.parameterController[s.layer][s.bit] = 0;
    preset.slotParameter[s.layer][pane - kFirstSlotPane] = 0;
  }
  ShowSlotEmptied(s);
  MarkModified();
}

void AssignModulationDestination(int32_t bit, int16_t pane) {
  SlotState s;
  if (bit < 0 || bit >= kRoutingDestinationCount || !ReadSlot(static_cast<int16_t>(pane - kSlotCount), s)) return;
  // Stops a handler whose parameter is no longer in this slot from changing another parameter's
  // controller.
  if (s.bit != bit) return;
  SavePresetUndo();
  if (AnyVoiceSounds()) {
    NoteAlertByCode(kVoicesPlayingAlert);
    return;
  }
  ModulatorsPopup(kSetupWindow, s.controller, pane);
  // The popup leaves its choice in the pane's value, and a value outside 1..gControllerCount is
  // taken as no controller.
  const int32_t chosen = PaneOf(kSetupWindow, pane)->value;
  const int32_t next = chosen >= 1 && chosen <= gControllerCount ? chosen : 0;
  // The shown Preset may have changed while the popup was open; writing through the old pointer
  // has to stop here.
  if (!IsStillShown(s.shown)) return;
  {
    const EngineLockHold hold;
    PresetRecord& preset = *s.shown.preset;
    // The old route comes off before the new one goes on, so picking the same controller again
    // ends with it routed; the other order would remove it.
    RouteControllerHeld(preset, s.layer, s.controller, s.mask, false);
    preset.parameterController[s.layer][bit] = static_cast<int16_t>(next);
    if (next != 0)
      RouteControllerHeld(preset, s.layer, next, s.mask, true);
    else
      ResetModulationDestinationHeld(preset, s.layer, s.mask);
  }
  UpdateControllerLibraryMarks(s.controller, next);
  MarkModified();
}

SlotControllerHandler AssignModulationDestinationMember(int32_t bit) {
  return bit >= 0 && bit < kRoutingDestinationCount ? kMembers[bit] : nullptr;
}

void SetSlotController(int16_t pane, int32_t controllerIndex, int32_t mask, int32_t bit) {
  SlotState s;
  if (controllerIndex < 0 || controllerIndex >= gControllerCount || !ReadSlot(static_cast<int16_t>(pane - kSlotCount), s)) return;
  // The caller's mask and bit must still describe the slot just read, so a choice made for another
  // parameter is not applied.
  if (s.bit != bit || s.mask != mask) return;
  // Callers pass a table index from 0, while the record counts from 1: index 6 is stored as 7.
  const int32_t next = controllerIndex + 1;
  {
    const EngineLockHold hold;
    PresetRecord& preset = *s.shown.preset;
    RouteControllerHeld(preset, s.layer, s.controller, mask, false);
    preset.parameterController[s.layer][bit] = static_cast<int16_t>(next);
    RouteControllerHeld(preset, s.layer, next, mask, true);
  }
  PaneOf(kSetupWindow, pane)->value = next;
  UpdateControllerLibraryMarks(s.controller, next);
  DrawControllerPane(pane);
  MarkModified();
}

void AssignControllerToSlot(int16_t pane, int32_t controllerIndex) {
  SlotState s;
  if (!ReadSlot(static_cast<int16_t>(pane - kSlotCount), s)) return;
  if (s.bit < 0) {
    NoteAlertByCode(kNoParameterAlert);
    return;
  }
  // SetSlotController saves no undo state itself, so it is saved here first.
  SavePresetUndo();
  SetSlotController(pane, controllerIndex, s.mask, s.bit);
}

void AssignParameterToSlot(int16_t pane, int32_t row) {
  SlotState s;
  if (row < 0 || row >= kParameterCount || !ReadSlot(pane, s)) return;
  const ParameterEntry& entry = gParameterTable[row];
  // entry.number is the parameter's bit and row only its place in the table; a parameter already
  // marked used, by this slot or another, changes nothing.
  if (entry.free == 0 || entry.number == s.bit || !IsStillShown(s.shown)) return;
  if (s.bit >= 0) MarkParameter(s.bit, false);
  WriteSlotParameter(s, entry.number);
}
