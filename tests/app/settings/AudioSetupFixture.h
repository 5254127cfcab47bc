// The Audio Setup window's fixture: the 22 windows with the Audio Setup window, audio memory,
// and a device table listed from the fake back ends as start-up lists it.
#pragma once

#include <string>
#include <vector>

#include "app/settings/AudioSetupWindow.h"
#include "engine/AudioSetupControls.h"
#include "engine/EngineControl.h"
#include "engine/EngineHooks.h"
#include "engine/devices/AudioDevices.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/memory/AudioMemory.h"
#include "platform/audio/AudioBackends.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/controls/Menus.h"
#include "tests/app/AppFixture.h"
#include "tests/engine/FakeBackend.h"

class AudioSetupTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    gMemoryBudget = 100000000;
    ASSERT_EQ(AllocateAudioMemory(AudioMemoryLengths{1000, 5000, 100}), 1);
    UseFakeBackends();
    gPreferencesLoaded = 0;
    gPreferences.inputBufferSize = gPreferences.outputBufferSize = 0;
  }
  void TearDown() override {
    StopAudio();
    SetAudioBackends(nullptr, 0);
    gAudioDeviceCount = 0;
    gInputDevice = gOutputDevice = 0;
    gPreferencesLoaded = 0;
    ReleaseAudioMemory();
    AppTest::TearDown();
  }
  // Lists the devices of fake A, then B, and chooses them as start-up does.
  static void List(std::vector<AudioDeviceInfo> a, std::vector<AudioDeviceInfo> b = {}) {
    gFakeA.devices = std::move(a);
    gFakeB.devices = std::move(b);
    InstallAudioSetupControls();
    gAudioDeviceCount = 0;
    EnumerateAudioDevices();
    gSavedDeviceMissing = RestoreSavedAudioDevices();
    RunDevicesChosenHook();
  }
  static std::vector<std::string> Items(int16_t popUp) {
    const int16_t menu = ControlPopUpMenu(gAudioSetupWindow, popUp);
    std::vector<std::string> items;
    for (int16_t i = 1; i <= CountMenuItems(menu); ++i) items.push_back(GetMenuItemText(menu, i));
    return items;
  }
  static int32_t Value(int16_t popUp) { return GetControlValue(gAudioSetupWindow, popUp); }
  // Sets a pop-up's value as a choice would and sends its command.
  static int32_t Choose(int16_t popUp, uint32_t command, int32_t value) {
    SetControlValue(gAudioSetupWindow, popUp, value);
    return AudioSetupWindowHandler(command);
  }
  static std::vector<int> LivePairs(const std::atomic<int8_t>* pairs) {
    std::vector<int> out;
    for (int n = 0; n < kBusCount; ++n) out.push_back(pairs[n].load());
    return out;
  }
  static std::vector<bool> SizesEnabled(int16_t popUp) {
    std::vector<bool> out;
    for (int16_t i = 1; i <= kBufferSizeChoiceCount; ++i)
      out.push_back(IsMenuItemEnabled(ControlPopUpMenu(gAudioSetupWindow, popUp), i));
    return out;
  }
};
