// The keyboard of the key-map view.
#include "ui/setup/KeyboardDrawing.h"

#include <cstdio>

#include "app/windows/SetupWindowHooks.h"
#include "data/libraries/Libraries.h"
#include "data/records/ColourTables.h"
#include "data/records/ZoneRecord.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"

namespace {

// Paints keys from the zone numbers held in their panes, not from the Preset, so a pane's value
// must be current before DrawKey is called. PaintKey takes its colour from the caller instead,
// which lets a drag show a zone before it is written. The key, layer and octave routines draw into
// the current port; DrawSetupKeyboard and DrawFoundKey select the Setup window for them.
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
// The pixels between the key colour's in a sounding key's grey pattern.
constexpr RGBColor kSoundingGrey{0x8000, 0x8000, 0x8000};

}  // namespace

RGBColor ZoneKeyColour(int32_t zone, RGBColor fallback) {
  // Zone numbers count from 1, so zone 1 is gZones[0] and 0 means no zone. A zone whose colour is
  // 0 also takes the fallback.
  if (zone >= 1 && zone <= gZoneCount && gZones[zone - 1] != nullptr && gZones[zone - 1]->colour != 0)
    return gZoneColours[ColourEntryOf(gZones[zone - 1]->colour)];
  return fallback;
}

RGBColor KeyColour(int16_t pane) {
  const Pane* p = PaneOf(kSetupWindow, pane);
  if (p == nullptr) return kWhite;
  return ZoneKeyColour(p->value, gKeyPaneColours[pane]);
}

void PaintKey(int16_t pane, RGBColor colour) {
  const Pane* p = PaneOf(kSetupWindow, pane);
  if (p == nullptr || p->area == nullptr) return;
  RGBForeColor(colour);
  PaintRgn(p->area);
  RGBForeColor(kBlack);
  FrameRgn(p->area);
}

void DrawKey(int16_t pane) {
  const Pane* p = PaneOf(kSetupWindow, pane);
  // A key in any state but kPaneNormal is drawn in the grey pattern.
  if (p != nullptr) DrawKeyGrey(pane, p->state != kPaneNormal);
}

void DrawKeyGrey(int16_t pane, bool grey) {
  const Pane* p = PaneOf(kSetupWindow, pane);
  if (p == nullptr || p->area == nullptr) return;
  RGBForeColor(KeyColour(pane));
  if (grey) {
    // The pattern paints its set pixels in the key colour and the others in the background colour,
    // so the key's colour still shows through.
    RGBBackColor(kSoundingGrey);
    PenPatById(kGrayPattern);
  }
  PaintRgn(p->area);
  PenNormal();
  RGBForeColor(kBlack);
  // Back to white, or later erasing in this port would fill with the sounding grey.
  RGBBackColor(kWhite);
  FrameRgn(p->area);
}

void DrawLayerButtons(bool boldWhenMapped) {
  const Pane* style = PaneOf(kSetupWindow, kFirstLayerPane);
  if (style == nullptr) return;
  const ShownLayers layers = CopyShownLayers();
  for (int j = 0; j < kVoiceLayerCount; ++j) {
    const Rect box = SetupPaneBounds(static_cast<int16_t>(kFirstLayerPane + j));
    EraseRect(box);
    char text[16];
    // Channels are stored from 0 and shown from 1: channel 9 reads "10".
    std::snprintf(text, sizeof text, "%d", static_cast<int>(layers.channel[j] + 1));
    const int16_t face = static_cast<int16_t>(kCondenseFace | (boldWhenMapped && layers.mapped[j] ? kBoldFace : 0));
    DrawCentredText(text, box, style->font, style->textSize, face);
    // Inverting comes last so that it covers both the erased box and the number.
    if (j == SelectedLayer()) InvertRect(box);
  }
}

void DrawOctaveNumbers() {
  for (int16_t i = 0; i < kOctaveNumberPanes; ++i) {
    const int16_t pane = static_cast<int16_t>(kFirstOctaveNumberPane + i);
    const Pane* p = PaneOf(kSetupWindow, pane);
    if (p == nullptr) continue;
    const Rect box = SetupPaneBounds(pane);
    char text[16];
    // Each number is the first key of its octave: with gKeyboardFirstKey at 36 they read 36, 48,
    // 60 and so on.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(gKeyboardFirstKey + 12 * i));
    EraseRect(box);
    DrawCentredText(text, box, p->font, p->textSize, p->face);
    FrameRect(box);
  }
}

void DrawSetupKeyboard() {
  SetSetupPort();
  DrawLayerButtons(true);
  for (int16_t pane = kFirstKeyPane; pane <= kLastKeyPane; ++pane) DrawKey(pane);
  DrawOctaveNumbers();
}

void DrawFoundKey(int32_t key, int32_t look) {
  // Stays 32 bits wide until the range check, so a far-off key cannot wrap into a valid pane. With
  // gKeyboardFirstKey at 36, key 40 is the fifth key pane.
  const int32_t pane = key - gKeyboardFirstKey + kFirstKeyPane;
  if (pane < kFirstKeyPane || pane > kLastKeyPane || gTuningView != 0 || !SetupWindowOpen()) return;
  // The caller may be drawing in another window, so its port is put back at the end.
  const WindowRef previous = GetPort();
  SetSetupPort();
  if (look == kFoundKeyAsItStands) DrawKey(static_cast<int16_t>(pane));
  else DrawKeyGrey(static_cast<int16_t>(pane), look != 0);
  SetPort(previous);
}
