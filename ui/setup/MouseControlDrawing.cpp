// Drawing the Mouse Control window.
#include "ui/setup/MouseControlDrawing.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "app/fields/ChoiceFields.h"
#include "app/fields/ChoiceTables.h"
#include "app/fields/NumberFields.h"
#include "data/records/ColourTables.h"
#include "data/records/KeyNames.h"
#include "data/setup/Preferences.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/StartVoice.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "ui/setup/MouseControlState.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"

namespace {

// Paints the parts of the Mouse Control window and marks areas of it for redrawing. The drawing
// functions check that the window is open and then work inside a MousePort, which switches to the
// window and cleans up on leaving. Zone numbers and slider fields are copied first and drawn from
// the copy. Slider marks are drawn by exclusive-or, so they depend on what is already on screen,
// while lamps, numbers and the readout erase or paint over their own area.
constexpr RGBColor kRed{0xFFFF, 0, 0};
constexpr RGBColor kGreen{0, 0xFFFF, 0};
constexpr RGBColor kBlack{0, 0, 0};

// Draws in window 7 and puts the previous port back.
class MousePort {
 public:
  // The current port is saved in the initialiser, before SetMousePort replaces it.
  MousePort() : previous_(GetPort()) { SetMousePort(); }
  // Colour and pen are reset while the window's port is still current, so that red or the
  // exclusive-or pen does not carry over into later drawing. These objects nest; after an inner
  // one ends, the outer code finds the colour black and must set its own again.
  ~MousePort() {
    RGBForeColor(kBlack);
    PenNormal();
    SetPort(previous_);
  }
  // A copy would put the previous port back a second time.
  MousePort(const MousePort&) = delete;
  MousePort& operator=(const MousePort&) = delete;

 private:
  WindowRef previous_;
};

void Invalidate(const Rect& r) {
  if (!MouseControlOpen()) return;
  const MousePort port;
  // The region belongs to this function and is disposed of once its area has been invalidated.
  RgnHandle area = NewRgn();
  RectRgn(area, r);
  InvalRgn(area);
  DisposeRgn(area);
}

void DrawNumberInBox(int32_t slider, const RGBColor& colour) {
  const Rect box = MousePaneBounds(static_cast<int16_t>(kFirstSliderBoxPane + slider));
  char text[12];
  std::snprintf(text, sizeof text, "%d", slider + 1);
  EraseRect(box);
  RGBForeColor(colour);
  DrawCentredText(text, box, kGenevaFont, 9, 0);
  RGBForeColor(kBlack);
}

void DrawLamp(int16_t pane, bool down) {
  const Rect r = MousePaneBounds(pane);
  if (down) {
    RGBForeColor(kGreen);
    PaintRect(r);
    RGBForeColor(kBlack);
  } else {
    EraseRect(r);
  }
}

struct StripKeys {
  int16_t zone[kStripKeys] = {};
};

// Copies the zone numbers in one short hold of the engine lock, so that the painting runs without
// it. Keys outside 0..127 count as empty, and without a Preset all of them do.
StripKeys CopyStripKeys(int32_t layer, int32_t first) {
  StripKeys keys;
  const EngineLockHold hold;
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  if (preset == nullptr) return keys;
  for (int32_t i = 0; i < kStripKeys; ++i) {
    const int32_t key = first + i;
    keys.zone[i] = key >= 0 && key < kKeyCount ? preset->keyZone[layer][key] : 0;
  }
  return keys;
}

}  // namespace

void DrawMouseControl(RgnHandle) {
  if (PaneOf(kMouseControlWindow, kNoteStripPane) == nullptr || !MouseControlOpen()) return;
  {
    const MousePort port;
    PaneOf(kMouseControlWindow, kMouseChannelPane)->value = std::clamp<int32_t>(gPreferences.mouseControlChannel, 0, 16);
    DrawChoicePane(kMouseControlWindow, kMouseChannelPane);
    DrawMousePedalLamps();
    ShowSelectedSlider();
    const SliderFields f = CopySliderFields();
    // This counts on a freshly drawn background: over a mark still on screen, the exclusive-or
    // would remove it.
    for (int32_t j = 0; j < kMouseSliderCount; ++j)
      DrawSliderMark(MousePaneBounds(static_cast<int16_t>(kFirstSliderPane + j)), f.position[j]);
    for (int32_t j = 0; j < kMouseSliderCount; ++j) DrawNumberInBox(j, j == f.selected ? kRed : kBlack);
  }
  DrawMouseControlKeys();
}

void DrawMouseControlKeys() {
  if (!MouseControlOpen() || PaneOf(kMouseControlWindow, kNoteStripPane) == nullptr) return;
  const MousePort port;
  const Rect strip = MousePaneBounds(kNoteStripPane);
  // The width stays fractional and each left edge is taken from the strip's start, so rounding
  // does not add up. In a strip 400 pixels wide a key is about 6.56 wide, and key 10 starts at
  // pixel 65.
  const double w = static_cast<double>(strip.right - strip.left) / kStripKeys;
  const StripKeys keys = CopyStripKeys(MouseControlLayer(), gKeyboardFirstKey);
  for (int32_t i = 0; i < kStripKeys; ++i) {
    const double x0 = static_cast<int32_t>(strip.left + i * w);
    const Rect r = MakeRect(static_cast<int16_t>(x0), strip.top, static_cast<int16_t>(x0 + w), strip.bottom);
    const int32_t z = keys.zone[i];
    // The strip colours a key by its zone number itself, where the Setup keyboard uses the
    // zone's colour number.
    RGBForeColor(z != 0 ? gZoneColours[ColourEntryOf(z)] : gKeyPaneColours[kFirstKeyPane + i]);
    PaintRect(r);
  }
}

void RedrawMouseControlKeys() { DrawMouseControlKeys(); }

void InvalidateMouseControl() {
  // Only marks the window as needing a redraw; nothing is painted here.
  if (MouseControlOpen()) InvalWindow(gWindows[kMouseControlWindow].window);
}

void InvalidateMouseControlNoteStrip() { Invalidate(MousePaneBounds(kNoteStripPane)); }

void InvalidateMouseControlPane(int16_t pane) { Invalidate(MousePaneBounds(pane)); }

void ShowSelectedSlider() {
  if (!MouseControlOpen() || PaneOf(kMouseControlWindow, kSliderNumberPane) == nullptr) return;
  const MousePort port;
  const SliderFields f = CopySliderFields();
  Pane* number = PaneOf(kMouseControlWindow, kSliderNumberPane);
  Pane* source = PaneOf(kMouseControlWindow, kSliderSourcePane);
  Pane* note = PaneOf(kMouseControlWindow, kPolyNotePane);
  number->value = f.selected + 1;
  // Clamped so that the pane's value stays inside the table of source names, whatever the slider
  // holds.
  source->value = std::clamp<int32_t>(f.source[f.selected], 0, kControllerSourceNameCount - 1);
  note->value = f.polyNote[f.selected];
  note->face = f.source[f.selected] == kSliderPolyPressure ? 0 : kItalicFace;
  RGBForeColor(kRed);
  DrawIntPane(kMouseControlWindow, kSliderNumberPane);
  // Port and colour are set again before each field, so that none relies on what the previous
  // field's drawing left behind.
  SetMousePort();
  RGBForeColor(kRed);
  DrawChoicePane(kMouseControlWindow, kSliderSourcePane);
  SetMousePort();
  RGBForeColor(kRed);
  DrawIntPane(kMouseControlWindow, kPolyNotePane);
}

void DrawSliderNumbers(int32_t oldColour, int32_t newColour, int32_t old) {
  if (!MouseControlOpen()) return;
  const MousePort port;
  // An `old` outside the sliders, such as -1, is skipped. The selected number is drawn last, so
  // its colour wins when both are the same slider.
  if (old >= 0 && old < kMouseSliderCount) DrawNumberInBox(old, oldColour != 0 ? kRed : kBlack);
  DrawNumberInBox(CopySliderFields().selected, newColour != 0 ? kRed : kBlack);
}

void DrawSliderMark(const Rect& area, int32_t y) {
  if (!MouseControlOpen()) return;
  const MousePort port;
  const auto top = static_cast<int16_t>(std::clamp<int32_t>(y, area.top, area.bottom - 1));
  PenSize(6, 6);
  // In this mode a second drawing at the same place restores the pixels. MousePort's PenNormal
  // ends the mode.
  PenMode(kPatXor);
  MoveTo(area.left, top);
  // The 6 by 6 pen hangs right and down from its position, so a 14-pixel line leaves a bar 20 wide
  // and 6 high.
  Line(14, 0);
}

void DrawSliderMarks(const Rect& area, int32_t oldY, int32_t newY) {
  // `oldY` must be the position the mark was last drawn at, or a stray mark appears there instead.
  // Equal positions leave the mark as it was.
  DrawSliderMark(area, oldY);
  DrawSliderMark(area, newY);
}

void ShowNoteOnText(int32_t note, int32_t velocity) {
  if (!MouseControlOpen()) return;
  const MousePort port;
  // Only the name lookup is clamped; the text shows the note number as it was passed.
  const int32_t key = std::clamp<int32_t>(note, 0, kKeyNameCount - 1);
  char text[32];
  std::snprintf(text, sizeof text, "NON %s (%d)  %d", gKeyNames[key], note, velocity);
  const Rect r = MousePaneBounds(kNoteReadoutPane);
  EraseRect(r);
  DrawCentredText(text, r, kGenevaFont, 12, 0);
  // The erase above takes the old frame with it, so the frame is drawn last.
  FrameRect(r);
}

void DrawMousePedalLamps() {
  if (!MouseControlOpen()) return;
  const MousePort port;
  // Both lamps are read from the same layer's flags, so they agree on one layer even when the
  // selection changes.
  const int32_t layer = MouseControlLayer();
  DrawLamp(kSustainPane, gSustainFlags[layer].load(std::memory_order_acquire) != 0);
  DrawLamp(kSostenutoPane, gSostenutoFlags[layer].load(std::memory_order_acquire) != 0);
}
