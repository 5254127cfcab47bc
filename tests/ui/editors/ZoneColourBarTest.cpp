// The colour bar: which entry of the zone colour table it shows when a panel is shown (by the
// zone's colour number) and when it is redrawn (by the zone's position), and the Command-click
// colour pick that stores the entry, writes the table and repaints the bar.
#include <gtest/gtest.h>

#include "data/records/ColourTables.h"
#include "data/records/PresetRecord.h"
#include "data/setup/ColourTableFiles.h"
#include "tests/support/ScriptedColorPicker.h"
#include "tests/ui/editors/ZoneEditorFixture.h"

namespace {

class ZoneColourBarTest : public ZoneEditorTest {
 protected:
  static QRgb BarPixel() {
    const Rect bar = ZonePaneRect(kColourBarPane);
    return PixelAt(bar.left + 100, bar.top + 1);
  }
};

QRgb Qrgb(const RGBColor& c) { return qRgb(c.red >> 8, c.green >> 8, c.blue >> 8); }

// Every entry its own colour, so that a wrong index shows.
void DistinctColours() {
  for (int32_t i = 0; i < kColourTableSize; ++i)
    gZoneColours[i] = RGBColor{static_cast<uint16_t>(i << 8), static_cast<uint16_t>((255 - i) << 8), 0x4000};
}

TEST_F(ZoneColourBarTest, AShownPanelTakesTheColourNumberAndARedrawThePosition) {
  DistinctColours();
  struct Case {
    int32_t number;
    int32_t entry;
  };
  for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{254, 254}, Case{255, 0}, Case{256, 1}, Case{-1, 254},
                        Case{-255, 0}, Case{-256, 254}, Case{100000, 100000 % 255}}) {
    SCOPED_TRACE(c.number);
    gZones[0]->colour = c.number;
    gShownZone = 0;
    ReshowZoneEditor();
    EXPECT_EQ(BarPixel(), Qrgb(gZoneColours[c.entry]));
  }
  // Zone 254 (number 255) is drawn with entry 0, zone 255 with entry 1.
  while (gZoneCount < 256) AddZone(kZonePlay);
  for (const Case& c : {Case{254, 0}, Case{255, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.number);
    gShownZone = c.number;
    gZones[c.number]->colour = 77;
    InvalWindow(gWindows[kZoneEditorWindow].window);
    Pump();
    EXPECT_EQ(BarPixel(), Qrgb(gZoneColours[c.entry]));
  }
}

TEST_F(ZoneColourBarTest, OnlyACommandClickPicksAndOnlyOkKeepsTheColour) {
  DistinctColours();
  AddZone(kZoneRec);
  Show(1);  // entry 2
  const RGBColor before = gZoneColours[2];
  const RGBColor picked{0x1200, 0xA400, 0x3600};
  ScopedScriptedColorPicker picker;
  struct Case {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    bool asked;
  };
  const Case clicks[] = {
      {"plain", Qt::NoModifier, false},
      {"Command and Shift", Qt::ControlModifier | Qt::ShiftModifier, false},
      {"Command and Option", Qt::ControlModifier | Qt::AltModifier, false},
      {"Option", Qt::AltModifier, false},
  };
  for (const Case& c : clicks) {
    SCOPED_TRACE(c.name);
    gScriptedColorPicker.answers.push_back(picked);
    Click(PaneCentre(kColourBarPane), c.modifiers);
    EXPECT_TRUE(gScriptedColorPicker.requests.empty());
    gScriptedColorPicker.answers.clear();
  }
  EXPECT_EQ(Qrgb(gZoneColours[2]), Qrgb(before));

  gScriptedColorPicker.answers.push_back(std::nullopt);  // Cancel
  Click(PaneCentre(kColourBarPane), Qt::ControlModifier);
  ASSERT_EQ(gScriptedColorPicker.requests.size(), 1u);
  EXPECT_EQ(gScriptedColorPicker.requests[0].prompt, "Pick a new Zone Color...");
  EXPECT_EQ(Qrgb(gScriptedColorPicker.requests[0].in), Qrgb(before));
  EXPECT_EQ(Qrgb(gZoneColours[2]), Qrgb(before));

  gScriptedColorPicker.answers.push_back(picked);
  Click(PaneCentre(kColourBarPane), Qt::ControlModifier);
  EXPECT_EQ(Qrgb(gZoneColours[2]), Qrgb(picked));
  EXPECT_EQ(BarPixel(), Qrgb(picked));

  // The table was written: read again over the program's palette, the entry is still picked.
  FillDefaultColourTables();
  ReadColourTables();
  EXPECT_EQ(Qrgb(gZoneColours[2]), Qrgb(picked));
}

// The Setup window's key map shows zone colours: a pick repaints it.
TEST_F(ZoneColourBarTest, APickedColourRepaintsTheSetupKeyMap) {
  PresetRecord* preset = gEditedPreset.load();
  for (int k = 0; k < kKeyCount; ++k) {
    preset->keyZone[0][k] = 1;
    preset->keyZonePointer[0][k] = gZones[0];
  }
  ShowWindowInFront(kSetupWindow);
  Pump();
  ShowWindowInFront(kZoneEditorWindow);
  Pump();
  const QImage before = PortImage(gWindows[kSetupWindow].window);
  ScopedScriptedColorPicker picker;
  gScriptedColorPicker.answers.push_back(RGBColor{0xFFFF, 0, 0});
  Click(PaneCentre(kColourBarPane), Qt::ControlModifier);
  ASSERT_EQ(gScriptedColorPicker.requests.size(), 1u);
  EXPECT_NE(PortImage(gWindows[kSetupWindow].window), before);
}

}  // namespace
