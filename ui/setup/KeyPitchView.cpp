// The key-pitch fields, their key numbers and the played key's octave.
#include "ui/setup/KeyPitchView.h"

#include <atomic>
#include <cstdio>

#include "app/fields/NumberFields.h"
#include "data/libraries/Libraries.h"
#include "engine/voices/NoteOn.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"

namespace {

// Shows twelve consecutive keys of the selected layer, starting at gTuningFirstKey. PitchFieldKey
// turns a field into its key for the pane states, the pitches and the key numbers alike, so a
// change of gTuningFirstKey must be followed by all three, as FollowKeyInTuningView does.
constexpr int16_t kKeyNumberStep = 34;

}  // namespace

int32_t PitchFieldKey(int32_t field) { return gTuningFirstKey + field; }

void SetPitchFieldStates() {
  for (int32_t i = 0; i < kPitchFieldCount; ++i) {
    Pane* p = PaneOf(kSetupWindow, static_cast<int16_t>(kFirstPitchPane + i));
    if (p == nullptr) continue;
    const int32_t key = PitchFieldKey(i);
    // With gTuningFirstKey at 120, fields 0 to 7 stand for keys 120 to 127 and can be active;
    // fields 8 to 11 would be keys 128 to 131 and stay inactive.
    p->state = gTuningView != 0 && key >= 0 && key < kKeyCount ? kPaneNormal : kPaneInactive;
  }
}

void DrawPitchFields() {
  float pitch[kPitchFieldCount] = {};
  const int32_t layer = SelectedLayer();
  {
    // The pitches are copied in one hold and drawn after it, so the engine does not wait for
    // drawing. Without a Preset the copies stay 0.
    const EngineLockHold hold;
    const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
    for (int32_t i = 0; i < kPitchFieldCount; ++i) {
      const int32_t key = PitchFieldKey(i);
      if (preset != nullptr && key >= 0 && key < kKeyCount) pitch[i] = preset->keyPitch[layer][key];
    }
  }
  SetSetupPort();
  for (int32_t i = 0; i < kPitchFieldCount; ++i) {
    const int16_t pane = static_cast<int16_t>(kFirstPitchPane + i);
    const int32_t key = PitchFieldKey(i);
    if (key >= 0 && key < kKeyCount) {
      DrawFloatPane(kSetupWindow, pane, pitch[i]);
    } else {
      SetSetupPort();
      EraseRect(SetupPaneBounds(pane));
    }
  }
}

void DrawTuningKeyNumbers() {
  const Pane* style = PaneOf(kSetupWindow, kFirstOctaveNumberPane);
  if (style == nullptr) return;
  SetSetupPort();
  // One pane serves as the pattern for all twelve boxes: its bounds give the first box, and each
  // later one lies 34 pixels further right, the last 374 from the first.
  Rect box = SetupPaneBounds(kFirstOctaveNumberPane);
  for (int32_t i = 0; i < kPitchFieldCount; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(PitchFieldKey(i)));
    EraseRect(box);
    DrawCentredText(text, box, style->font, style->textSize, style->face);
    FrameRect(box);
    box.left = static_cast<int16_t>(box.left + kKeyNumberStep);
    box.right = static_cast<int16_t>(box.right + kKeyNumberStep);
  }
}

void FollowKeyInTuningView() {
  const int32_t key = gLastNoteKey.load(std::memory_order_relaxed);
  if (key < 0 || key >= kKeyCount) return;
  // A key already among the twelve leaves the view still, which avoids a redraw for every note.
  if (key >= gTuningFirstKey && key <= gTuningFirstKey + kPitchFieldCount - 1) return;
  // Integer division rounds down to a multiple of 12: key 61 gives 60 and shows 60 to 71, key 127
  // gives 120.
  gTuningFirstKey = key / 12 * 12;
  SetPitchFieldStates();
  DrawPitchFields();
  DrawTuningKeyNumbers();
}
