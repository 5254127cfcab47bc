// The real program in this process under Xvfb, driven with real X input from a second thread:
// the Zone editor's filter view and a filter type clicked, then the zone made a Copy, a Load and
// an LSes zone by press, drag and release, with the Copy source and length, the Load switch and
// the session number acted on, and each panel kept as a PNG.
#include <gtest/gtest.h>

#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "tests/app_x11/ZoneEditorOnScreen.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int16_t kFilterViewPane = 12;
constexpr int16_t kLowPassPane = 15;
constexpr int16_t kLoadOptionPane = 57;
constexpr int16_t kSessionPane = 59;
constexpr int16_t kCopySourcePane = 60;

template <typename T>
bool ZoneIs(T ZoneRecord::*field, T value) {
  return ReadOnMain<bool>([field, value] { return gZones[0]->*field == value; });
}

class ZoneSourcesX11 : public ZoneEditorOnScreen {
 protected:
  void Drive();
};

void ZoneSourcesX11::Drive() {
  OpenZoneEditor();
  ASSERT_FALSE(Active(kFilterOffPane));

  // The filter view and its low-pass button.
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kFilterViewPane) + " click 1"));
  ASSERT_TRUE(Until([] { return ZoneIs(&ZoneRecord::filterPanelShown, 1) && Active(kFilterOffPane); }));
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kLowPassPane) + " click 1"));
  EXPECT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[0]->play.filterType; }) == 2; }));
  Capture("zone-sources-filter-x11");
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kFilterViewPane) + " click 1"));
  ASSERT_TRUE(Until([] { return ZoneIs(&ZoneRecord::filterPanelShown, 0) && !Active(kFilterOffPane); }));

  // Copy: the source switched to "Process" and a length of 50 ms typed.
  DragChoose(kZoneTypePane, "Copy");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[0]->play.type; }) == kZoneCopy; }));
  ASSERT_TRUE(Until([] { return Active(kCopySourcePane); }));
  const int32_t source = ReadOnMain<int32_t>([] { return gZones[0]->copySource; });
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kCopySourcePane) + " click 1"));
  EXPECT_TRUE(Until([source] { return ZoneIs(&ZoneRecord::copySource, source != 0 ? 0 : 1); }));
  TypeInto(kCopyLengthPane, "0.05");
  // trunc(50 x 44.1) frames: 2 units + 157
  EXPECT_TRUE(Until([] { return ZoneIs(&ZoneRecord::copyLengthUnits, 2) && ZoneIs(&ZoneRecord::copyLengthRemainder, 157); }));
  Capture("zone-sources-copy-x11");

  // Load: the second switch on.
  DragChoose(kZoneTypePane, "Load");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[0]->play.type; }) == kZoneLoad; }));
  ASSERT_TRUE(Until([] { return Active(kLoadOptionPane); }));
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kLoadOptionPane) + " click 1"));
  EXPECT_TRUE(Until([] { return ZoneIs(&ZoneRecord::loadOption, 1); }));
  Capture("zone-sources-load-x11");

  // LSes: session 12.
  DragChoose(kZoneTypePane, "LSes");
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[0]->play.type; }) == kZoneLSes; }));
  ASSERT_TRUE(Until([] { return Active(kSessionPane); }));
  TypeInto(kSessionPane, "12");
  EXPECT_TRUE(Until([] { return ZoneIs(&ZoneRecord::recordingBase, 12); }));
  Capture("zone-sources-lses-x11");
}

TEST_F(ZoneSourcesX11, FilterCopyLoadAndLSesPanesActOnRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
