// The Zone editor in the program's own windows on Xvfb, started in-process and driven with
// real X input: opened from the Windows menu, zones stepped with the arrow keys, Shift held and
// released, a note through the MIDI doors followed, a Command-click on the colour bar, and
// opened again from the toolbar;
// after each step the shown zone, the pane states and the window's pixels are checked.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenuBar>
#include <limits>

#include "app/MemoryBudget.h"
#include "app/menus/MenuBar.h"
#include "app/toolbar/Toolbar.h"
#include "data/records/BuiltinTables.h"
#include "data/records/ColourTables.h"
#include "data/records/PresetRecord.h"
#include "engine/EngineControl.h"
#include "engine/EngineHooks.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/OutputMix.h"
#include "engine/voices/FollowPlayed.h"
#include "midi/dispatch/MidiDispatch.h"
#include "midi/queues/MidiDoors.h"
#include "midi/queues/MidiQueues.h"
#include "platform/Clock.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/ui/windows/QtDesktop.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/ScriptedColorPicker.h"
#include "tests/ui/editors/ZoneEditorFixture.h"
#include "ui/editors/ZoneEditorPictures.h"

namespace {

constexpr int kDeadlineMs = 20000;

uint32_t Rgb(const RGBColor& c) { return (uint32_t{c.red} >> 8) << 16 | (uint32_t{c.green} >> 8) << 8 | c.blue >> 8; }

class ZoneEditorX11Test : public ZoneEditorTest {
 protected:
  void SetUp() override {
    ZoneEditorTest::SetUp();
    // Real X input comes in real time: the key-up a repeat may follow is held by the clock.
    UseRealClock();
    ASSERT_TRUE(screen_.Open()) << "no X display";
    ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  }
  // Runs the input, then takes events as the loop does until the condition holds.
  bool Act(const std::string& xdotool, const std::function<bool()>& done) {
    if (!Xdotool(xdotool)) return false;
    return WaitFor(done);
  }
  // Takes events as the loop does until the condition holds.
  static bool WaitFor(const std::function<bool()>& done) {
    return WaitUntil([&] {
      QCoreApplication::processEvents();
      Pump();
      return done();
    }, kDeadlineMs);
  }
  std::string At(Point global) const {
    const ScreenPoint origin = screen_.Origin();
    return std::to_string(origin.x + global.h) + " " + std::to_string(origin.y + global.v);
  }
  // The colour the screen shows at a point of the Zone editor's content.
  uint32_t ScreenPixel(int h, int v) const {
    const ScreenPoint origin = screen_.Origin();
    const Point p = Global(h, v);
    return screen_.Pixel({origin.x + p.h, origin.y + p.v});
  }
  static int ContentHeight() {
    const Rect r = WindowContentRect(gWindows[kZoneEditorWindow].window);
    return r.bottom - r.top;
  }
  XScreen screen_;
};

TEST_F(ZoneEditorX11Test, TheMainStepsWithRealInput) {
  ZoneRecord* rec = AddZone(kZoneRec, 0, "Catch");
  rec->colour = 2;
  ZoneRecord* filter = AddZone(kZonePlay, 3, "Filtered");
  filter->filterPanelShown = 1;
  filter->colour = 3;
  ZoneRecord* played = AddZone(kZoneCopy, 0, "Played");
  played->colour = 4;

  // Closed, then opened again from the Windows menu (its third item, Zone Editor).
  CloseFrontWindow();
  Pump();
  ASSERT_EQ(gWindows[kZoneEditorWindow].open, 0);
  QPoint windows;
  for (QAction* action : gDesktop.menuBar->actions())
    if (action->text() == "Windows")
      windows = gDesktop.menuBar->mapTo(gDesktop.window, gDesktop.menuBar->actionGeometry(action).center());
  ASSERT_GT(windows.x(), 0);
  ASSERT_TRUE(Act("mousemove " + At(P(windows.x(), windows.y())) + " click 1",
                  [] { return QApplication::activePopupWidget() != nullptr; }));
  ASSERT_TRUE(Act("key Down Down Return", [] { return gWindows[kZoneEditorWindow].open != 0; }));
  ASSERT_TRUE(WaitFor([this] { return ScreenPixel(200, 52) == Rgb(gZoneColours[ColourEntryOf(1)]); }));
  EXPECT_EQ(gShownZone, 0);
  EXPECT_EQ(ContentHeight(), 136);

  // The right arrow steps to the Rec. zone, then to the Play zone with its filter section.
  ASSERT_TRUE(Act("key Right", [] { return gShownZone == 1; }));
  EXPECT_TRUE(Active(kRecOptionPane));
  EXPECT_FALSE(Active(kPlayModePane));
  ASSERT_TRUE(WaitFor([this] { return ScreenPixel(200, 52) == Rgb(gZoneColours[ColourEntryOf(2)]); }));
  ASSERT_TRUE(Act("key Right", [] { return gShownZone == 2; }));
  EXPECT_TRUE(Active(13));
  EXPECT_EQ(ContentHeight(), 196);
  ASSERT_TRUE(WaitFor([this] { return ScreenPixel(200, 52) == Rgb(gZoneColours[ColourEntryOf(3)]); }));
  Capture("x11-play-filter");
  const QImage image = Image();
  // The spiral mode's picture in pane 3 differs from the background behind it.
  const Rect modePane = ZonePaneRect(kPlayModePane);
  EXPECT_NE(image.pixel(modePane.left + 8, modePane.top + 8), image.pixel(modePane.left - 30, modePane.top + 8));

  // Shift held shows the fine tune in the transpose pane; released, the transpose again.
  filter->fineTune = 9;
  filter->transpose = 300;
  ClearDrawings();
  ASSERT_TRUE(Act("keydown shift", [] {
    RunRefresh();
    return gAlternateZoneValuesShown == 1;
  }));
  EXPECT_EQ(TextIn(kTransposePane), "9");
  ASSERT_TRUE(Act("keyup shift", [] {
    RunRefresh();
    return gAlternateZoneValuesShown == 0;
  }));
  EXPECT_EQ(TextIn(kTransposePane), "3");

  // A note through the MIDI doors on the offline engine, with the follow option on.
  gMemoryBudget = std::numeric_limits<uint32_t>::max();
  ASSERT_TRUE(ConfigureOfflineDevice(OfflineDeviceLayout{1, {2}}, OfflineDeviceLayout{0, {}}, 64));
  gOutputFrames = 64;
  SetOfflineStartBuffers(0);
  ASSERT_EQ(AllocateAudioMemory({1000, 3000, 100}), 1);
  BuildBuiltinTables();
  PresetRecord* preset = gEditedPreset.load();
  ASSERT_NE(preset, nullptr);
  preset->layerChannel[0] = 0;
  preset->keyZonePointer[0][60] = played;
  ResetMidiQueues();
  InstallMidiDispatch();
  StartAudio();
  gFollowPlayedLayer.store(1);
  PostNote(0x90, 60, 100);
  EXPECT_EQ(RenderOfflineBuffers(2), 2);
  ASSERT_TRUE(WaitFor([] {
    RunRefresh();
    return gShownZone == 3;
  }));
  EXPECT_TRUE(Active(60));
  StopAudio();
  gFollowPlayedLayer.store(0);
  preset->keyZonePointer[0][60] = nullptr;

  // Command (the Control key) and a click on the colour bar: the picked colour is the entry's.
  ScopedScriptedColorPicker picker;
  const RGBColor picked{0x1200, 0xA400, 0x3600};
  gScriptedColorPicker.answers.push_back(picked);
  ASSERT_TRUE(Act("keydown ctrl mousemove " + At(PaneCentre(kColourBarPane)) + " click 1 keyup ctrl",
                  [] { return !gScriptedColorPicker.requests.empty(); }));
  EXPECT_EQ(gScriptedColorPicker.requests[0].prompt, "Pick a new Zone Color...");
  EXPECT_EQ(Rgb(gZoneColours[ColourEntryOf(4)]), Rgb(picked));
  ASSERT_TRUE(WaitFor([this, picked] { return ScreenPixel(200, 52) == Rgb(picked); }));

  // Closed again, the toolbar's "Zo" button opens it.
  CloseFrontWindow();
  Pump();
  ASSERT_EQ(gWindows[kZoneEditorWindow].open, 0);
  PlaceToolbarWindow(600, 300, true);
  Pump();
  const Rect toolbar = WindowContentRect(gToolbarWindow);
  const Rect zo = ToolbarButtonRect(kFirstWindowButton + 1);
  const Point button = P(toolbar.left + (zo.left + zo.right) / 2, toolbar.top + (zo.top + zo.bottom) / 2);
  ASSERT_TRUE(Act("mousemove " + At(button) + " click 1", [] { return gWindows[kZoneEditorWindow].open != 0; }));
  EXPECT_EQ(gShownZone, 3);
  ReleaseAudioMemory();
  SetMidiDispatchHook(nullptr);
}

}  // namespace
