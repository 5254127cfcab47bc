// InitSetupWindow and the controller panes' text size.
#include "ui/setup/SetupLayout.h"

#include <atomic>
#include <cstdio>

#include "app/fields/ChoiceTables.h"
#include "app/windows/PaneHandlers.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/Libraries.h"
#include "data/records/ControllerNames.h"
#include "data/records/PresetDefaults.h"
#include "engine/voices/NoteOn.h"
#include "platform/ui/drawing/Text.h"
#include "ui/setup/KeyGeometry.h"
#include "ui/setup/ParameterTable.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/SetupPictures.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/VoiceLayerSnapshot.h"

// Lays out the Setup window by giving its panes string tables, fonts and regions, then creates the
// Preset it starts with. InitSetupWindow depends on its order: the panes must exist before
// SetDefaults writes to them, BuildAreas then overrides some of those defaults, and the start-up
// Preset must stand before RefreshSetupPaneValues reads it. The panes keep pointers into the
// shared string tables, not copies of the text.
char gPaneNumberStrings[128][kPaneNumberStride];

namespace {

// The start-up Preset's file name is one space shorter than a new Preset's.
constexpr const char* kStartupFileName = "      ---      ";

// Replaces the pane's area without disposing of an earlier region, so it is meant to run once per
// pane.
void RectArea(int16_t pane, const Rect& r) {
  Pane* p = PaneOf(kSetupWindow, pane);
  p->area = NewRgn();
  RectRgn(p->area, r);
}

// A key's area is one rectangle or the union of two; a lower rectangle without width means the
// upper one is the whole key. The second region is only temporary, since the union is written into
// the pane's own.
void KeyArea(int16_t pane) {
  const KeyShape shape = KeyShapeOf(pane);
  RectArea(pane, shape.upper);
  if (shape.lower.right <= shape.lower.left) return;
  RgnHandle lower = NewRgn();
  RectRgn(lower, shape.lower);
  Pane* p = PaneOf(kSetupWindow, pane);
  UnionRgn(p->area, lower, p->area);
  DisposeRgn(lower);
}

void SetDefaults() {
  // The longest entry, "127", fills its 4 bytes with the terminator. Entry 12 starts at byte 48.
  for (int i = 0; i < 128; ++i) std::snprintf(gPaneNumberStrings[i], kPaneNumberStride, "%d", i);
  RegisterChoiceTable(&gPaneNumberStrings[0][0], kPaneNumberStride, 128);
  for (int16_t pane = 0; pane < kSetupPaneCount; ++pane) {
    Pane* p = PaneOf(kSetupWindow, pane);
    p->stringTable = &gPaneNumberStrings[0][0];
    p->stride = kPaneNumberStride;
    p->textSize = 9;
    p->font = kHelveticaFont;
  }
}

void BuildAreas() {
  RectArea(kPresetNumberPane, MakeRect(221, 12, 249, 24));
  RectArea(kDragHintPane, MakeRect(390, 12, 440, 24));
  RectArea(kPresetNamePane, MakeRect(254, 12, 343, 24));
  RectArea(kOctaveDownPane, MakeRect(46, 62, 62, 73));
  RectArea(kOctaveUpPane, MakeRect(426, 62, 442, 73));
  for (int16_t i = 0; i < kOctaveNumberPanes; ++i)
    RectArea(static_cast<int16_t>(kFirstOctaveNumberPane + i), MakeRect(45 + 77 * i, 141, 69 + 77 * i, 151));
  RectArea(kKeyPitchPicturePane, MakeRect(45, 78, 443, 139));
  RectArea(kOctaveRowPane, MakeRect(45, 140, 443, 152));
  for (int16_t i = 0; i < kPitchFieldCount; ++i) {
    const int16_t pane = static_cast<int16_t>(kFirstPitchPane + i);
    RectArea(pane, PitchFieldRect(i));
    // The pitch fields start inactive, in step with gTuningView starting at 0.
    PaneOf(kSetupWindow, pane)->state = kPaneInactive;
    // Condensed, so that "%3.3f" of 12000 cents fits the 38-pixel field.
    PaneOf(kSetupWindow, pane)->face = kCondenseFace;
  }
  for (int16_t j = 0; j < kVoiceLayerCount; ++j) {
    const int16_t pane = static_cast<int16_t>(kFirstLayerPane + j);
    RectArea(pane, MakeRect(93 + 19 * j, 60, 105 + 19 * j, 70));
    // The value shown counts from 1 while layers count from 0: layer 3 shows 4 and its pane starts
    // at 93 + 57 = 150.
    PaneOf(kSetupWindow, pane)->value = j + 1;
  }
  // Slots fill rows of four from left to right. Slot 6 is row 1, column 2: its picture pane is
  // (255, 202, 271, 218), exactly the 16 by 16 of a parameter picture, and its controller pane
  // starts at (275, 204).
  for (int16_t s = 0; s < kSlotCount; ++s) {
    const int r = s / 4;
    const int c = s % 4;
    RectArea(static_cast<int16_t>(kFirstSlotPane + s), MakeRect(27 + 114 * c, 179 + 23 * r, 43 + 114 * c, 195 + 23 * r));
    const int16_t controller = static_cast<int16_t>(kFirstControllerPane + s);
    RectArea(controller, MakeRect(47 + 114 * c, 181 + 23 * r, 130 + 114 * c, 195 + 23 * r));
    Pane* p = PaneOf(kSetupWindow, controller);
    p->stringTable = &gControllerNames[0][0];
    p->stride = kControllerNameSize;
    p->textSize = 10;
  }
  for (int16_t pane = kFirstKeyPane; pane <= kLastKeyPane; ++pane) KeyArea(pane);
  // Replaces the size 9 that SetDefaults gave these three.
  for (int16_t pane : {kPresetNumberPane, kPresetNamePane, kDragHintPane}) PaneOf(kSetupWindow, pane)->textSize = 10;
}

// The five numbers are the black keys of the lowest octave and each further octave adds 12, so 4
// returns at 16, 28, 40 and 52. Their spacing is that of C sharp, D sharp, F sharp, G sharp and A
// sharp, which fits a keyboard whose first shown key is a C, as key 36 is.
void FillKeyPaneColours() {
  for (RGBColor& c : gKeyPaneColours) c = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  for (int o = 0; o < 5; ++o)
    for (int black : {4, 6, 9, 11, 13}) gKeyPaneColours[black + 12 * o] = RGBColor{0, 0, 0};
}

// "Init Preset" in slot 0 and copied into the working copy. Its Mouse Control sliders get the
// new-Preset values too: with sources 0 a slider would send an invalid controller.
bool CreateStartupPreset() {
  PresetRecord* preset = AllocateNewPreset("Init Preset", 0);
  if (preset == nullptr) return false;
  SetField(preset->sampleFileName, kStartupFileName);
  gPresets[0] = preset;
  // Copied only after the file name is set, so that slot 0 and the working copy both carry it.
  gCurrentPreset = *preset;
  gCurrentPresetNumber.store(0, std::memory_order_release);
  gEditedPresetNumber.store(0, std::memory_order_release);
  gEditedPreset.store(&gCurrentPreset, std::memory_order_release);
  return true;
}

}  // namespace

bool InitSetupWindow() {
  FillKeyPaneColours();
  if (!AllocateWindowPanes(kSetupWindow)) return false;
  SetDefaults();
  BuildAreas();
  RegisterSetupPictures();
  RegisterParameterPictures();
  BuildSourceNameTables();
  if (!CreateStartupPreset()) return false;
  gSelectedVoiceLayer = 0;
  gKeyboardFirstKey = 36;
  gTuningView = 0;
  gModifiedShown = 0;
  gTuningFirstKey = 60;
  // Equal to gLastNoteKey at the start, so the tuning view follows nothing until a key other than
  // 60 is played.
  gLastFollowedKey = 60;
  gLastNoteKey.store(60, std::memory_order_relaxed);
  // Uses the selected layer and the first shown key, so both must be set before it.
  RefreshSetupPaneValues();
  ResetPresetUndo();
  return true;
}

// Only stores the size and draws nothing. Panes that do not exist are skipped, and BuildAreas sets
// 10 in any case, so a size chosen before InitSetupWindow does not last.
void SetControllerPaneTextSize(int16_t size) {
  for (int16_t s = 0; s < kSlotCount; ++s)
    if (Pane* p = PaneOf(kSetupWindow, static_cast<int16_t>(kFirstControllerPane + s))) p->textSize = size;
}
