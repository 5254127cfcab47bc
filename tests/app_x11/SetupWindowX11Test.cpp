// The Setup window in the real program under Xvfb, started in-process on prepared preferences
// (the Setup window alone, at a known place) with a second Preset in slot 5, and driven with
// real X input from a second thread: layer buttons clicked and held for the channel menu,
// both octave buttons, Tab, a key pitch typed and dragged, a Preset number and a name typed,
// and K, N and U answered. Each step waits until the screen shows it was taken; the Presets'
// fields are checked once the program has quit, and a picture of the window is kept.
#include <gtest/gtest.h>

#include <QImage>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/libraries/ClearLibraries.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetDefaults.h"
#include "tests/app/AppFixture.h"
#include "tests/app_x11/SetupOnScreen.h"
#include "tests/support/TempFolder.h"

namespace {

// What the driver saw, checked on the main thread after the program quit.
struct Seen : DriverSteps {
  uint32_t whiteKey = 0, blackKey = 0, selectedButton = 0;
};

void Drive(Seen& seen) {
  BlockQuitSignals();
  XScreen screen;
  SetupOnScreen setup(screen);
  if (!setup.Find()) {
    seen.Step("find the desktop", false);
    return;
  }
  seen.Step("first drawing", WaitUntil([&] { return setup.Pixel(50, 130) == 0xFFFFFF && setup.Pixel(55, 100) == 0; }, kSetupDeadlineMs));
  // A quick click on layer 3's button inverts it.
  seen.Step("click layer 3", setup.ActAndWait([&] { return setup.Click(137, 65); }, 132, 61, 10, 8));
  // Holding layer 5's button opens the channel menu; two items down is channel 7.
  seen.Step("hold layer 5", setup.ActAndWait([&] { return Xdotool("mousemove " + setup.Where(175, 65) + " mousedown 1"); },
                                            180, 75, 40, 40));
  seen.Step("choose channel 7", Xdotool("key Down Down Return") && Xdotool("mouseup 1"));
  seen.Step("channel shown", WaitUntil([&] { return setup.Pixel(190, 95) == 0 || setup.Pixel(190, 95) == 0xFFFFFF; }, kSetupDeadlineMs));
  // The octave buttons move the octave numbers.
  seen.Step("octave up", setup.ActAndWait([&] { return setup.Click(432, 67); }, 46, 142, 22, 8));
  seen.Step("octave down", setup.ActAndWait([&] { return setup.Click(52, 67); }, 46, 142, 22, 8));
  // Tab: the key-pitch picture replaces the keys.
  seen.Step("tab", setup.ActAndWait([] { return Xdotool("key Tab"); }, 90, 100, 20, 10));
  // Key 60's pitch typed, key 61's dragged upwards.
  seen.Step("type a pitch", setup.ActAndWait(
                                [&] {
                                  return setup.Click(60, 129) && Xdotool("key BackSpace BackSpace BackSpace BackSpace "
                                                                         "BackSpace BackSpace BackSpace BackSpace") &&
                                         Xdotool("type 6050") && Xdotool("key Return");
                                },
                                50, 124, 36, 10));
  seen.Step("press a pitch", setup.ActAndWait([&] { return Xdotool("mousemove " + setup.Where(97, 89) + " mousedown 1"); },
                                             79, 84, 36, 10));
  seen.Step("drag a pitch", setup.ActAndWait([&] { return Xdotool("mousemove " + setup.Where(97, 69)); }, 79, 84, 36, 10));
  seen.Step("release the drag", Xdotool("mouseup 1"));
  // Preset 5 typed; question 43 answered "Yes", so Preset 1 keeps the edits.
  seen.Step("type a Preset number", setup.ActAndWait(
                                        [&] {
                                          return setup.Click(235, 18) && Xdotool("key BackSpace BackSpace") &&
                                                 Xdotool("type 5") && Xdotool("key Return Return");
                                        },
                                        256, 13, 86, 10));
  seen.Step("type a name", setup.ActAndWait(
                               [&] {
                                 std::string erase = "key";
                                 for (int i = 0; i < 16; ++i) erase += " BackSpace";
                                 return setup.Click(300, 18) && Xdotool(erase) && Xdotool("type 'Xvfb Name'") &&
                                        Xdotool("key Return");
                               },
                               256, 13, 86, 10));
  // K and N cancelled, U answered "Yes": every key of the layer at 6000 cents.
  seen.Step("scalings", setup.ActAndWait([] { return Xdotool("key k Return n Return u Escape"); }, 79, 84, 36, 10));
  seen.Step("tab back", setup.ActAndWait([] { return Xdotool("key Tab"); }, 90, 100, 20, 10));
  seen.Step("keys drawn", WaitUntil([&] { return setup.Pixel(50, 130) == 0xFFFFFF; }, kSetupDeadlineMs));
  seen.whiteKey = setup.Pixel(50, 130);
  seen.blackKey = setup.Pixel(55, 100);
  seen.selectedButton = setup.Pixel(172, 62);
  std::filesystem::create_directories(VORN_CAPTURES);
  setup.Picture(480, 276).save((std::string(VORN_CAPTURES) + "/setup-x11.png").c_str());
  // Quit from the keyboard; the Setup changed, so the save question comes: "Don't save".
  seen.Step("quit", QuitWithoutSaving(screen));
}

TEST(SetupWindowX11, TheMainClicksAndKeysEditThePresetsInTheRealProgram) {
  EnableXlibThreads();
  TempFolder folder;
  PrepareSetupWindowRun(folder);
  if (HasFatalFailure()) return;
  gPresets[4] = AllocateNewPreset("Fifth", 0);
  gPresets[4]->keyZone[0][40] = 1;

  Seen seen;
  std::thread driver([&] { Drive(seen); });
  const int status = RunProgramHere();
  driver.join();
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(seen.failedSteps.empty()) << seen.failedSteps.front();

  // Preset 1, stored by "Yes": layer 5 on channel 7, key 60 typed, key 61 dragged up.
  ASSERT_NE(gPresets[0], nullptr);
  EXPECT_EQ(gPresets[0]->layerChannel[4], 6);
  EXPECT_EQ(gPresets[0]->layerChannel[2], 2);
  EXPECT_EQ(gPresets[0]->keyPitch[4][60], 6050.0f);
  EXPECT_GT(gPresets[0]->keyPitch[4][61], 6100.0f);
  // Preset 5 current, renamed, its layer 5 in unison (K and N cancelled).
  EXPECT_EQ(gCurrentPresetNumber.load(), 4);
  EXPECT_STREQ(gCurrentPreset.name, "Xvfb Name");
  EXPECT_EQ(gCurrentPreset.keyPitch[4][0], 6000.0f);
  EXPECT_EQ(gCurrentPreset.keyPitch[4][127], 6000.0f);
  EXPECT_EQ(gCurrentPreset.keyPitch[3][0], 0.0f);
  // The picture: key colours, the selected layer's button inverted.
  EXPECT_EQ(seen.whiteKey, 0xFFFFFFu);
  EXPECT_EQ(seen.blackKey, 0x000000u);
  EXPECT_LT(seen.selectedButton & 0xFF, 0x40u) << "dark: the button is inverted";

  ReleaseWindowSlots();
  ClearAllLibraries();
  FreePresetRecord(gPresets[0]);
  gPresets[0] = nullptr;
}

}  // namespace
