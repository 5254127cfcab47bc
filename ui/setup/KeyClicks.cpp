// The key click: which of the four it is, the Command-click, the double click and playing.
#include "ui/setup/KeyClicks.h"

#include <algorithm>
#include <atomic>

#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/setup/SetupChanged.h"
#include "midi/queues/MidiDoors.h"
#include "midi/queues/MidiEvent.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/libraries/ZoneLibrary.h"
#include "ui/setup/KeyDrag.h"
#include "ui/setup/KeyMapWrites.h"
#include "ui/setup/KeyboardDrawing.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"
#include "ui/setup/VoiceLayerSnapshot.h"

namespace {

constexpr int16_t kZoneNumberPane = 6;  // the Zone editor's zone number
constexpr uint8_t kReleaseVelocity = 64;

int32_t ShownChannel() { return CopyShownLayers().channel[SelectedLayer()] & 15; }

// Command-click: the key loses its zone at once and its newest sounding voice goes up.
void ClearKey(int16_t pane) {
  const ShownPreset shown = TakeShownPreset();
  if (shown.preset == nullptr) return;
  const int32_t layer = SelectedLayer();
  const int32_t key = KeyOfPane(pane);
  VoiceWalkResult walk;
  {
    const EngineLockHold hold;
    PresetRecord& preset = *shown.preset;
    preset.keyZonePointer[layer][key] = nullptr;
    preset.keyZone[layer][key] = 0;
    UpdateLayerUsed(preset, layer);
    walk = ReleaseKeyVoice(preset.layerChannel[layer] & 15, key);
  }
  RequestRecordingRedraws(walk);
  PaneOf(kSetupWindow, pane)->value = 0;
  SetSetupPort();
  PaintKey(pane, gKeyPaneColours[pane]);
  gPresetModified.store(1, std::memory_order_release);
  InvalidateMouseControlNoteStrip();
}

// Double click: the key's zone in the Zone editor, in front, and selected in the Zone Library.
void OpenKeyZone(int16_t pane) {
  const int32_t number = PaneOf(kSetupWindow, pane)->value;
  if (ZoneOfNumber(number) == nullptr) return;
  if (Pane* field = PaneOf(kZoneEditorWindow, kZoneNumberPane)) field->value = number;
  gZoneToEdit.store(number - 1, std::memory_order_release);
  gShownZone = number;  // differs from gZoneToEdit, so that the editor shows the zone anew
  SyncZoneEditor();
  ShowWindowInFront(kZoneEditorWindow);
  SelectZoneLibraryRow(number - 1);
}

// The key pane whose area holds the mouse, inactive panes included; -1 over no key.
int16_t KeyPaneAtMouse(Point local) {
  for (int16_t pane = kFirstKeyPane; pane <= kLastKeyPane; ++pane)
    if (const Pane* p = PaneOf(kSetupWindow, pane); p != nullptr && p->area != nullptr && PtInRgn(local, p->area))
      return pane;
  return -1;
}

// 0 at the top edge of the key, 127 at its bottom edge.
uint8_t VelocityAt(int16_t pane, int16_t v) {
  const Rect box = SetupPaneBounds(pane);
  const int32_t height = std::max(1, box.bottom - box.top);
  const int32_t velocity = 127 - ((box.bottom - v) * 127) / height;
  return static_cast<uint8_t>(std::clamp(velocity, 0, 127));
}

}  // namespace

void ClickSetupKey() {
  const int16_t pane = gClickedPane;
  if (pane < kFirstKeyPane || pane > kLastKeyPane || PaneOf(kSetupWindow, pane) == nullptr) return;
  SavePresetUndo();
  // The modifier word is compared whole: Option or Command with anything else, Caps Lock
  // included, is a plain click.
  const auto modifiers = static_cast<uint16_t>(gClickModifiers);
  if (modifiers == kOptionKey) {
    PlayKeysWithMouse();
  } else if (modifiers == kCommandKey) {
    ClearKey(pane);
  } else if (gDoubleClick != 0) {
    OpenKeyZone(pane);
  } else {
    DragKeyZone(pane);
  }
}

void PlayKeysWithMouse() {
  const auto channel = static_cast<uint8_t>(ShownChannel());
  int32_t last = -1;
  MouseWait wait = MouseWait::kMoved;
  do {
    if (wait == MouseWait::kTimedOut) continue;
    // Each note ends before the next starts, and only once.
    if (last >= 0) PostNote(kNoteOff + channel, static_cast<uint8_t>(last), kReleaseVelocity);
    last = -1;
    SetSetupPort();
    Point mouse;
    GetMouse(&mouse);
    const int16_t pane = KeyPaneAtMouse(mouse);
    if (pane < 0) continue;
    last = KeyOfPane(pane);
    PostNote(kNoteOn + channel, static_cast<uint8_t>(last), VelocityAt(pane, mouse.v));
  } while ((wait = WaitForMouseMoveOrRelease(UINT32_MAX / 2)) != MouseWait::kReleased);
  if (last >= 0) PostNote(kNoteOff + channel, static_cast<uint8_t>(last), kReleaseVelocity);
}
