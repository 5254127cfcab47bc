// Drawing the Setup window's background and key-pitch pictures.
#include "ui/setup/SetupPictures.h"

#include "app/windows/WindowRegistry.h"
#include "data/records/PresetRecord.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/ScratchPort.h"
#include "platform/ui/drawing/Text.h"
#include "ui/setup/KeyGeometry.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"

namespace {

// Draws the Setup window's two pictures once into a scratch port and keeps them under picture
// numbers for later erasing and drawing. RegisterSetupPictures runs the steps in order: the
// background is drawn and kept first, then the keys are painted over the same port and only their
// area is kept. Positions come from the pane bounds, so the panes must have their areas before
// this runs. The helpers share the port's colours: erasing uses the background colour, framing the
// foreground colour, and each helper relies on what the one before it left set.
constexpr RGBColor kPanel{0xD8D8, 0xD8D8, 0xDCDC};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kLabel{0x3000, 0x3000, 0x4000};

// Goes back to black after the text because the frames drawn next take the foreground colour.
void Label(const char* text, const Rect& box) {
  RGBForeColor(kLabel);
  DrawCentredText(text, box, kHelveticaFont, 9, kBoldFace);
  RGBForeColor(kBlack);
}

// A white box framed one pixel outside the pane, where the pane draws its value.
void FieldFrame(int16_t pane) {
  const Rect r = SetupPaneBounds(pane);
  // A pane without an area has empty bounds; without this test a small stray frame would appear at
  // the window's corner.
  if (r.right <= r.left) return;
  EraseRect(r);
  FrameRect(MakeRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1));
}

// An octave button: a framed box with a triangle pointing its way.
void OctaveButton(int16_t pane, int direction) {
  const Rect r = SetupPaneBounds(pane);
  EraseRect(r);
  FrameRect(r);
  const int cy = (r.top + r.bottom) / 2;
  const int tip = direction < 0 ? r.left + 4 : r.right - 5;
  const int base = direction < 0 ? r.right - 5 : r.left + 4;
  // Only one of the two conditions can hold, depending on which side the tip lies. For a pane from
  // 0 to 20 pointing left, tip is 4 and base 15, so x runs 0..11.
  for (int x = 0; x <= base - tip || x <= tip - base; ++x) {
    const int h = direction < 0 ? tip + x : tip - x;
    // Each column is a vertical line reaching half of x above and below the middle, so the
    // triangle grows from one pixel at the tip to 11 pixels at x = 11.
    const int half = x / 2;
    MoveTo(static_cast<int16_t>(h), static_cast<int16_t>(cy - half));
    LineTo(static_cast<int16_t>(h), static_cast<int16_t>(cy + half));
  }
}

void DrawBackground(int16_t width, int16_t height) {
  RGBBackColor(kPanel);
  EraseRect(MakeRect(0, 0, width, height));
  // White from here on, so that the field boxes and octave buttons erase to white on the grey
  // panel.
  RGBBackColor(kWhite);
  FrameRect(MakeRect(1, 1, width - 1, height - 1));
  Label("Preset", MakeRect(170, 12, 218, 24));
  Label("Voice Layers", MakeRect(93, 46, 397, 58));
  Label("Parameter Slots", MakeRect(20, 160, 200, 172));
  FieldFrame(kPresetNumberPane);
  FieldFrame(kPresetNamePane);
  FieldFrame(kDragHintPane);
  for (int16_t j = 0; j < kVoiceLayerCount; ++j) FieldFrame(static_cast<int16_t>(kFirstLayerPane + j));
  OctaveButton(kOctaveDownPane, -1);
  OctaveButton(kOctaveUpPane, 1);
  const Rect keys = SetupPaneBounds(kKeyPitchPicturePane);
  FrameRect(MakeRect(keys.left, keys.top + 1, keys.right, keys.bottom));
  FrameRect(SetupPaneBounds(kOctaveRowPane));
  for (int16_t s = 0; s < kSlotCount; ++s) {
    FieldFrame(static_cast<int16_t>(kFirstSlotPane + s));
    FieldFrame(static_cast<int16_t>(kFirstControllerPane + s));
  }
}

// One octave of keys across the key-pitch area, white keys below and black keys above, with
// a white field box over each key where its pitch field lies.
void DrawKeyPitchPicture(const Rect& area) {
  const int width = area.right - area.left;
  RGBBackColor(kPanel);
  EraseRect(area);
  RGBBackColor(kWhite);
  // Whole pixels only: a width of 460 gives keys of 65, and the 5 pixels left over at the right
  // keep the panel colour.
  const int whiteWidth = width / 7;
  for (int i = 0; i < 7; ++i) {
    const Rect key = MakeRect(area.left + i * whiteWidth, area.top + 2, area.left + (i + 1) * whiteWidth, area.bottom);
    EraseRect(key);
    FrameRect(key);
  }
  RGBForeColor(RGBColor{0x5000, 0x5000, 0x5000});
  // Each black key straddles the line between white keys i and i + 1; 2 and 6 are left out, as E-F
  // and B-C have no black key between them.
  for (int i : {0, 1, 3, 4, 5}) {
    const int centre = area.left + (i + 1) * whiteWidth;
    PaintRect(MakeRect(centre - whiteWidth / 3, area.top + 2, centre + whiteWidth / 3, area.top + 36));
  }
  RGBForeColor(kBlack);
  // Drawn last, in black, so that the boxes lie on top of both rows of keys.
  for (int32_t f = 0; f < kPitchFieldCount; ++f) {
    const Rect r = PitchFieldRect(f);
    EraseRect(r);
    FrameRect(MakeRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1));
  }
}

}  // namespace

bool RegisterSetupPictures() {
  const ScratchPort scratch(kSetupWindowWidth, kSetupWindowHeight);
  if (!scratch.Open()) return false;
  PenNormal();
  DrawBackground(kSetupWindowWidth, kSetupWindowHeight);
  // Must be kept before the keys are drawn, since both pictures use the one scratch port.
  scratch.Keep(kSetupBackgroundPicture, MakeRect(0, 0, kSetupWindowWidth, kSetupWindowHeight));
  const Rect area = SetupPaneBounds(kKeyPitchPicturePane);
  DrawKeyPitchPicture(area);
  scratch.Keep(kKeyPitchPicture, area);
  RGBBackColor(kWhite);
  RGBForeColor(kBlack);
  TextFace(0);
  return true;
}
