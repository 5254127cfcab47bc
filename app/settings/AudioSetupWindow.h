// The Audio Setup window: the input and output devices, their buffer sizes, the device pairs
// of inputs and outputs A to D and the follower's pair, collected while it is open and applied
// by its OK button.
#pragma once

#include <cstdint>

#include "engine/render/OutputMix.h"
#include "platform/files/FileType.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/UiTypes.h"

constexpr int16_t kInputDevicePopUp = 1450;
constexpr int16_t kOutputDevicePopUp = 1460;
constexpr int16_t kInputPairPopUps[kBusCount] = {1451, 1452, 1453, 1454};
constexpr int16_t kFollowerPairPopUp = 1455;
constexpr int16_t kOutputPairPopUps[kBusCount] = {1461, 1462, 1463, 1464};
constexpr int16_t kInputSizePopUp = 1470;
constexpr int16_t kOutputSizePopUp = 1471;

constexpr uint32_t kInputDeviceCommand = FourCharCode("Idev");
constexpr uint32_t kOutputDeviceCommand = FourCharCode("Odev");
constexpr uint32_t kInputPairCommands[kBusCount] = {FourCharCode("AiL1"), FourCharCode("AiL2"),
                                                    FourCharCode("AiL3"), FourCharCode("AiL4")};
constexpr uint32_t kFollowerPairCommand = FourCharCode("AiPT");
constexpr uint32_t kOutputPairCommands[kBusCount] = {FourCharCode("AoL1"), FourCharCode("AoL2"),
                                                     FourCharCode("AoL3"), FourCharCode("AoL4")};
constexpr uint32_t kInputSizeCommand = FourCharCode("Ivec");
constexpr uint32_t kOutputSizeCommand = FourCharCode("Ovec");
constexpr uint32_t kAudioSetupOkCommand = FourCharCode("Aoke");
constexpr uint32_t kAudioSetupCancelCommand = FourCharCode("Acan");

// What the window collects between openings; applied by OK.
struct AudioSetupPending {
  bool taken = false;  // false until the first command takes the live settings
  int32_t inputDevice = 0;
  int32_t outputDevice = 0;
  int8_t inputPairs[kBusCount] = {};
  int8_t outputPairs[kBusCount] = {};
  int16_t inputPairCount = 0;
  int16_t outputPairCount = 0;
  int32_t followerPair = 0;
};

// Main thread, every name below.
extern WindowRef gAudioSetupWindow;
extern AudioSetupPending gAudioSetupPending;

// Start-up, before the devices are listed: makes the hidden window and puts its steps behind
// the engine's (device pop-ups, pairs and sizes, the Zone editor's input and output menus).
void CreateAudioSetupWindow();
// Tests: the window is disposed of and the engine's steps removed.
void DisposeAudioSetupWindow();
// The Settings menu's command: stops the engine, rebuilds the pair pop-ups, shows the window.
void OpenAudioSetupWindow();
// The first event-loop pass when a saved device was missing (the engine not started yet).
void ShowAudioSetupWindow();
// The window's commands: 0 when handled, kEventNotHandled otherwise.
int32_t AudioSetupWindowHandler(uint32_t command);
