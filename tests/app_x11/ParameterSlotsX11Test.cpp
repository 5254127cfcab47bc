// The parameter slots and the Mouse Control window in the real program under Xvfb, started
// in-process and driven with real X input from a second thread: "Output level" chosen into
// slot 1 and "Mod. Wheel" onto it from the pop-ups, "Panning" into slot 2 and taken out again
// with a Ctrl-click; then Mouse Control opened through the Windows menu's key, the strip pressed
// and dragged, slider 1 (the modulation wheel) dragged, sliders 2 to 4 swept with Shift,
// sustain toggled and a source chosen from the held source field's menu. The routing and the
// messages posted are checked once the program has quit, and pictures of both windows are kept.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "data/libraries/Libraries.h"
#include "data/setup/PreferencesRecord.h"
#include "midi/queues/MidiMonitor.h"
#include "tests/app/AppFixture.h"
#include "tests/app_x11/SetupOnScreen.h"
#include "tests/support/StoredPreferences.h"

namespace {

// Mouse Control's content, placed right of the Setup window.
constexpr int kMouseLeft = 600;
constexpr int kMouseTop = 80;
constexpr uint32_t kGreen = 0x00FF00;

using Seen = DriverSteps;

void Drive(Seen& seen) {
  BlockQuitSignals();
  XScreen screen;
  SetupOnScreen setup(screen);
  if (!setup.Find()) {
    seen.Step("find the desktop", false);
    return;
  }
  const ScreenPoint o = screen.Origin();
  const auto mouse = [&](int h, int v) { return std::to_string(o.x + kMouseLeft + h) + " " + std::to_string(o.y + kMouseTop + v); };
  const auto mousePixel = [&](int h, int v) { return screen.Pixel({o.x + kMouseLeft + h, o.y + kMouseTop + v}); };
  seen.Step("first drawing", WaitUntil([&] { return setup.Pixel(35, 187) == 0xFFFFFF; }, kSetupDeadlineMs) &&
                                 screen.WaitUntilStill(kSetupDeadlineMs));
  // Slot 1 held: the parameter menu; seven items down from the top is "Output level".
  seen.Step("slot menu", setup.ActAndWait([&] { return Xdotool("mousemove " + setup.Where(35, 187) + " mousedown 1"); },
                                          40, 200, 60, 60));
  seen.Step("Output level", Xdotool("key Down Down Down Down Down Down Down Return") && Xdotool("mouseup 1") &&
                                WaitUntil([&] { return setup.Pixel(27, 186) == 0; }, kSetupDeadlineMs));
  // Its Controller pane: New, Edit, then the first Controller.
  seen.Step("controller menu", screen.WaitUntilStill(kSetupDeadlineMs) &&
                                   setup.ActAndWait([&] { return Xdotool("mousemove " + setup.Where(88, 188) + " mousedown 1"); },
                                                    90, 200, 60, 60));
  seen.Step("Mod. Wheel", screen.WaitUntilStill(kSetupDeadlineMs) &&
                              setup.ActAndWait([&] { return Xdotool("key Down Down Down Return") && Xdotool("mouseup 1"); },
                                               50, 183, 70, 10));
  // Slot 2 gets "Panning" (one further down) and loses it to a Ctrl-click.
  seen.Step("slot 2 menu", screen.WaitUntilStill(kSetupDeadlineMs) &&
                               setup.ActAndWait([&] { return Xdotool("mousemove " + setup.Where(149, 187) + " mousedown 1"); },
                                                150, 200, 60, 60));
  seen.Step("Panning", Xdotool("key Down Down Down Down Down Down Return") && Xdotool("mouseup 1") &&
                           WaitUntil([&] { return setup.Pixel(141, 186) == 0; }, kSetupDeadlineMs));
  seen.Step("ctrl-click", screen.WaitUntilStill(kSetupDeadlineMs) &&
                              Xdotool("mousemove " + setup.Where(149, 187) + " keydown ctrl click 1 keyup ctrl") &&
                              WaitUntil([&] { return setup.Pixel(141, 186) != 0; }, kSetupDeadlineMs));
  std::filesystem::create_directories(VORN_CAPTURES);
  setup.Picture(480, 276).save((std::string(VORN_CAPTURES) + "/parameter-slots-x11.png").c_str());

  // Command-Option-M: the Windows menu's Mouse Control.
  seen.Step("Mouse Control", Xdotool("key ctrl+alt+m") &&
                                 WaitUntil([&] { return mousePixel(5, 5) == 0xD8D8DC; }, kSetupDeadlineMs) &&
                                 screen.WaitUntilStill(kSetupDeadlineMs));
  const auto posted = [](int16_t from, int events) {
    return WaitUntil([&] { return gMidiMonitorIndex.load() == (from + 4 * events) % kMidiMonitorBytes; }, kSetupDeadlineMs);
  };
  int16_t ring = gMidiMonitorIndex.load();
  seen.Step("strip", Xdotool("mousemove " + mouse(33, 51) + " mousedown 1") && posted(ring, 1) &&
                         Xdotool("mousemove " + mouse(123, 141)) && posted(ring, 3) && Xdotool("mouseup 1") && posted(ring, 4));
  ring = gMidiMonitorIndex.load();
  seen.Step("slider 1", Xdotool("mousemove " + mouse(32, 400) + " mousedown 1") && Xdotool("mousemove " + mouse(32, 350)) &&
                            posted(ring, 1) && Xdotool("mouseup 1") && posted(ring, 2));
  ring = gMidiMonitorIndex.load();
  seen.Step("sweep", Xdotool("mousemove " + mouse(53, 400) + " keydown shift mousedown 1") &&
                         Xdotool("mousemove " + mouse(74, 390)) && posted(ring, 1) && Xdotool("mousemove " + mouse(95, 380)) &&
                         posted(ring, 2) && Xdotool("mouseup 1 keyup shift") && posted(ring, 3));
  seen.Step("sustain", Xdotool("mousemove " + mouse(166, 17) + " click 1") &&
                           WaitUntil([&] { return mousePixel(166, 17) == kGreen; }, kSetupDeadlineMs));
  // The source field held: its menu, two items down from "Controller" is channel pressure.
  const auto underSource = [&] { return screen.Area({o.x + kMouseLeft + 280, o.y + kMouseTop + 25}, 100, 60); };
  seen.Step("source menu", screen.WaitUntilStill(kSetupDeadlineMs) && [&] {
    const std::vector<uint32_t> shown = underSource();
    return Xdotool("mousemove " + mouse(298, 17) + " mousedown 1") &&
           WaitUntil([&] { return underSource() != shown; }, kSetupDeadlineMs) && screen.WaitUntilStill(kSetupDeadlineMs);
  }());
  seen.Step("channel pressure", Xdotool("key Down Down Return") && Xdotool("mouseup 1") && screen.WaitUntilStill(kSetupDeadlineMs));
  QImage picture(420, 476, QImage::Format_RGB32);
  const std::vector<uint32_t> pixels = screen.Area({o.x + kMouseLeft, o.y + kMouseTop}, 420, 476);
  for (int y = 0; y < 476 && !pixels.empty(); ++y)
    for (int x = 0; x < 420; ++x) picture.setPixel(x, y, pixels[static_cast<size_t>(y * 420 + x)]);
  picture.save((std::string(VORN_CAPTURES) + "/mouse-control-x11.png").c_str());
  seen.Step("quit", QuitWithoutSaving(screen));
}

// The channel messages the monitor ring still holds, oldest first, as "b0 01 4a".
std::vector<std::string> Monitored(uint8_t kind) {
  std::vector<std::string> out;
  const int16_t newest = gMidiMonitorIndex.load();
  for (int16_t i = 0; i < kMidiMonitorBytes; i = static_cast<int16_t>(i + 4)) {
    const MidiEvent e = MidiMonitorEntry(static_cast<int16_t>(newest + i));
    if ((e.status & 0xF0) != kind) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%02x %02x %02x", e.status, e.data1, e.data2);
    out.emplace_back(text);
  }
  return out;
}

TEST(ParameterSlotsX11, SlotsAndMouseControlWorkWithRealInput) {
  EnableXlibThreads();
  TempFolder folder;
  PrepareSetupWindowRun(folder);
  if (HasFatalFailure()) return;
  const std::string config = folder.path + "/config";
  PreferencesRecord prefs{};
  ASSERT_TRUE(ReadStoredPreferences(config, prefs));
  prefs.windows[7] = WindowPlacement{kMouseTop, kMouseLeft, 476, 420, 22, 0};
  prefs.mouseControlChannel = 0;
  WriteStoredPreferences(config, prefs);

  Seen seen;
  std::thread driver([&] { Drive(seen); });
  const int status = RunProgramHere();
  driver.join();
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(seen.failedSteps.empty()) << seen.failedSteps.front();

  // Slot 1 holds "Output level" driven by "Mod. Wheel" (controller 1); slot 2 is empty again.
  EXPECT_EQ(gCurrentPreset.slotParameter[0][0], 1 << 4);
  EXPECT_EQ(gCurrentPreset.parameterController[0][4], 1);
  EXPECT_EQ(gCurrentPreset.routing[0][1], 1 << 4);
  EXPECT_EQ(gCurrentPreset.slotParameter[0][1], 0);
  EXPECT_EQ(gCurrentPreset.parameterController[0][5], 0);
  // Slider 1 sends controller 1 (its source 2); 425 - 350 - 1 = 74, once more on the release.
  const std::vector<std::string> controls = Monitored(0xB0);
  const std::vector<std::string> slider1{"b0 01 4a", "b0 01 4a"};
  EXPECT_NE(std::search(controls.begin(), controls.end(), slider1.begin(), slider1.end()), controls.end());
  EXPECT_NE(std::find(controls.begin(), controls.end(), "b0 40 7f"), controls.end()) << "sustain down";
  EXPECT_EQ(gCurrentPreset.mouseSliderValue[0], 350);
  EXPECT_EQ(gCurrentPreset.mouseSliderSelected, 3) << "the sweep ends on slider 4";
  EXPECT_EQ(gCurrentPreset.mouseSliderSource[3], 130) << "channel pressure from the menu";
  const std::vector<std::string> notes = Monitored(0x90);
  ASSERT_GE(notes.size(), 4u);
  EXPECT_EQ(notes.front().substr(0, 2), "90");
  EXPECT_EQ(notes.back().substr(6), "00") << "the strip's last note ended";
}

}  // namespace
