// The Audio Setup window: its controls, its handler and its opening.
#include "app/settings/AudioSetupWindow.h"

#include <iterator>

#include "app/settings/AudioSetupPopups.h"
#include "app/windows/WindowRegistry.h"
#include "engine/AudioSetupControls.h"
#include "engine/devices/AudioDevices.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/EngineControl.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/Windows.h"

// Collects the choice of audio devices and channel pairs in a window and makes them live on OK.
// The handler copies the live settings into gAudioSetupPending at the first command; device, pair
// and follower commands then edit that record, and ApplyPending writes it back to the globals.
// Buffer sizes bypass the record and go to the device as soon as they are chosen.
// OpenAudioSetupWindow stops the engine, and OK and Cancel both start it again after hiding the
// window. CreateAudioSetupWindow has to come first, because the opening functions and the handler
// turn back when there is no window.
WindowRef gAudioSetupWindow = kNoWindow;
AudioSetupPending gAudioSetupPending;

namespace {

constexpr int16_t kLeft = 160;
constexpr int16_t kTop = 110;
constexpr int16_t kWidth = 560;
constexpr int16_t kHeight = 300;
constexpr int16_t kOkButton = 1480;
constexpr int16_t kCancelButton = 1481;

// Rect is ordered top, left, bottom, right, so Row(116, 14, 250) gives {14, 116, 34, 366}. Every
// row is 20 high.
constexpr Rect Row(int16_t left, int16_t top, int16_t width) {
  return Rect{top, left, static_cast<int16_t>(top + 20), static_cast<int16_t>(left + width)};
}

// Labels carry id 0 and command 0 because nothing looks them up. Pop-ups start with empty text;
// their items are appended once the window exists. The right-hand column ends at 544 (430 + 114,
// 370 + 174, 464 + 80), 16 short of the window's width.
const ControlDefinition kControls[] = {
    {ControlKind::kLabel, 0, 0, Row(16, 16, 100), "Input device:"},
    {ControlKind::kPopUpButton, kInputDevicePopUp, kInputDeviceCommand, Row(116, 14, 250), ""},
    {ControlKind::kLabel, 0, 0, Row(380, 16, 50), "Buffer:"},
    {ControlKind::kPopUpButton, kInputSizePopUp, kInputSizeCommand, Row(430, 14, 114), ""},
    {ControlKind::kLabel, 0, 0, Row(16, 46, 100), "Output device:"},
    {ControlKind::kPopUpButton, kOutputDevicePopUp, kOutputDeviceCommand, Row(116, 44, 250), ""},
    {ControlKind::kLabel, 0, 0, Row(380, 46, 50), "Buffer:"},
    {ControlKind::kPopUpButton, kOutputSizePopUp, kOutputSizeCommand, Row(430, 44, 114), ""},
    {ControlKind::kLabel, 0, 0, Row(16, 86, 70), "Input A:"},
    {ControlKind::kPopUpButton, kInputPairPopUps[0], kInputPairCommands[0], Row(86, 84, 170), ""},
    {ControlKind::kLabel, 0, 0, Row(16, 114, 70), "Input B:"},
    {ControlKind::kPopUpButton, kInputPairPopUps[1], kInputPairCommands[1], Row(86, 112, 170), ""},
    {ControlKind::kLabel, 0, 0, Row(16, 142, 70), "Input C:"},
    {ControlKind::kPopUpButton, kInputPairPopUps[2], kInputPairCommands[2], Row(86, 140, 170), ""},
    {ControlKind::kLabel, 0, 0, Row(16, 170, 70), "Input D:"},
    {ControlKind::kPopUpButton, kInputPairPopUps[3], kInputPairCommands[3], Row(86, 168, 170), ""},
    {ControlKind::kLabel, 0, 0, Row(16, 206, 70), "Follower:"},
    {ControlKind::kPopUpButton, kFollowerPairPopUp, kFollowerPairCommand, Row(86, 204, 170), ""},
    {ControlKind::kLabel, 0, 0, Row(290, 86, 80), "Output A:"},
    {ControlKind::kPopUpButton, kOutputPairPopUps[0], kOutputPairCommands[0], Row(370, 84, 174), ""},
    {ControlKind::kLabel, 0, 0, Row(290, 114, 80), "Output B:"},
    {ControlKind::kPopUpButton, kOutputPairPopUps[1], kOutputPairCommands[1], Row(370, 112, 174), ""},
    {ControlKind::kLabel, 0, 0, Row(290, 142, 80), "Output C:"},
    {ControlKind::kPopUpButton, kOutputPairPopUps[2], kOutputPairCommands[2], Row(370, 140, 174), ""},
    {ControlKind::kLabel, 0, 0, Row(290, 170, 80), "Output D:"},
    {ControlKind::kPopUpButton, kOutputPairPopUps[3], kOutputPairCommands[3], Row(370, 168, 174), ""},
    {ControlKind::kPushButton, kCancelButton, kAudioSetupCancelCommand, Row(370, 260, 80), "Cancel"},
    {ControlKind::kPushButton, kOkButton, kAudioSetupOkCommand, Row(464, 260, 80), "OK"},
};

// The pending settings of one side become the live ones, or the live ones the pending ones.
void TakeLivePairs(bool input) {
  // The copy runs in one direction, live to pending; ApplyPending is the way back.
  AudioSetupPending& p = gAudioSetupPending;
  for (int32_t n = 0; n < kBusCount; ++n) {
    if (input) {
      p.inputPairs[n] = gInputPairs[n].load(std::memory_order_acquire);
    } else {
      p.outputPairs[n] = gOutputPairs[n].load(std::memory_order_acquire);
    }
  }
  if (input) {
    p.inputPairCount = gInputPairCount;
    // The follower listens to an input pair, so it travels with the input side and is retaken when
    // the input device changes.
    p.followerPair = gFollowerInputPair.load(std::memory_order_acquire);
  } else {
    p.outputPairCount = gOutputPairCount;
  }
}

void TakeLiveSettings() {
  gAudioSetupPending.inputDevice = gInputDevice;
  gAudioSetupPending.outputDevice = gOutputDevice;
  TakeLivePairs(true);
  TakeLivePairs(false);
  // Keeps later commands from copying the live settings over choices already made.
  gAudioSetupPending.taken = true;
}

// Needs a record that was taken before: the handler sees to that ahead of every command, otherwise
// OK would write the zeros of a fresh AudioSetupPending over the live settings.
void ApplyPending() {
  const AudioSetupPending& p = gAudioSetupPending;
  gInputDevice = p.inputDevice;
  gOutputDevice = p.outputDevice;
  for (int32_t n = 0; n < kBusCount; ++n) {
    gInputPairs[n].store(p.inputPairs[n], std::memory_order_release);
    gOutputPairs[n].store(p.outputPairs[n], std::memory_order_release);
  }
  gInputPairCount = p.inputPairCount;
  gOutputPairCount = p.outputPairCount;
  gFollowerInputPair.store(p.followerPair, std::memory_order_release);
}

// A pair pop-up's value as a pair: its item from the third on, else none.
int8_t PairOfValue(int32_t value) { return static_cast<int8_t>(value > 2 ? value - 2 : 0); }

// A device pop-up's choice; false for a value that names no item.
bool ChosenDevice(int16_t popUp, const int32_t* items, int32_t count, int32_t* device) {
  const int32_t value = GetControlValue(gAudioSetupWindow, popUp);
  // Control values count from 1, so value 3 reads items[2]. The value is held against both the
  // filled count and the array's capacity, and on failure *device keeps its old content.
  if (value < 1 || value > count || value > kMaxAudioDevices) return false;
  *device = items[value - 1];
  return true;
}

// A size pop-up's choice set on its side's device, and on the other side too when both sides
// are the one device; each pop-up then shows the size its side kept.
void ChooseBufferSize(bool input) {
  const int16_t popUp = input ? kInputSizePopUp : kOutputSizePopUp;
  const int32_t value = GetControlValue(gAudioSetupWindow, popUp);
  const AudioSetupPending& p = gAudioSetupPending;
  // The item after the choices, "Other", falls outside this range and sets nothing.
  if (value >= 1 && value <= kBufferSizeChoiceCount) {
    const int32_t size = gBufferSizeChoices[value - 1];
    const int32_t device = input ? p.inputDevice : p.outputDevice;
    // The second side is set only after the first call returned 0, so a refused size is not tried
    // on the other side.
    if (SetDeviceBufferFrames(device, size, input ? 1 : 0) == 0 && p.inputDevice == p.outputDevice) {
      SetDeviceBufferFrames(device, size, input ? 0 : 1);
    }
  }
  // Runs for refused and out-of-range choices too, which puts the pop-ups back on the sizes in
  // force.
  ShowBufferSizeItem(kInputSizePopUp, gInputBufferSize);
  ShowBufferSizeItem(kOutputSizePopUp, gOutputBufferSize);
}

// The pair count doubles as the keepPairs flag: a count of 2 keeps the live pairs, a count of 0
// lets the builder set the device's defaults. Once the record is taken its device is used, even
// when it was chosen at an earlier opening.
void RebuildPairPopups() {
  const AudioSetupPending& p = gAudioSetupPending;
  BuildInputPairPopups(p.taken ? p.inputDevice : gInputDevice, gInputPairCount & 0xFF);
  BuildOutputPairPopups(p.taken ? p.outputDevice : gOutputDevice, gOutputPairCount & 0xFF);
}

void ShowAndSelect() {
  ShowWindow(gAudioSetupWindow);
  SelectWindow(gAudioSetupWindow);
}

// "None;-" makes two items, None and a divider, so the device's pairs begin at item 3. PairOfValue
// relies on this: value 3 is pair 1, while 1 and 2 give 0.
void FillFixedItems() {
  for (int16_t id : kInputPairPopUps) AppendMenu(ControlPopUpMenu(gAudioSetupWindow, id), "None;-");
  for (int16_t id : kOutputPairPopUps) AppendMenu(ControlPopUpMenu(gAudioSetupWindow, id), "None;-");
  AppendMenu(ControlPopUpMenu(gAudioSetupWindow, kFollowerPairPopUp), "None;-");
  for (int16_t id : {kInputSizePopUp, kOutputSizePopUp}) {
    const int16_t menu = ControlPopUpMenu(gAudioSetupWindow, id);
    for (int32_t size : gBufferSizeChoices) AppendMenuItemText(menu, std::to_string(size) + " frames");
    AppendMenuItemText(menu, "Other");
    // "Other" stands for a size outside the list and can be displayed but not picked. Its index
    // holds as long as gBufferSizeChoices has exactly kBufferSizeChoiceCount entries.
    DisableMenuItem(menu, kBufferSizeChoiceCount + 1);
    // The control's maximum has to include "Other", or its value could not be set to that item.
    SetControlMaximum(gAudioSetupWindow, id, kBufferSizeChoiceCount + 1);
  }
}

}  // namespace

void CreateAudioSetupWindow() {
  ControlWindowDefinition definition;
  definition.title = "Audio Setup";
  // Works out to {110, 160, 410, 720}.
  definition.content = Rect{kTop, kLeft, kTop + kHeight, kLeft + kWidth};
  definition.controls = kControls;
  definition.controlCount = static_cast<int16_t>(std::size(kControls));
  definition.handler = AudioSetupWindowHandler;
  definition.defaultCommand = kAudioSetupOkCommand;
  definition.cancelCommand = kAudioSetupCancelCommand;
  // Closing the window counts as Cancel, so the engine is started again that way as well.
  definition.closeCommand = kAudioSetupCancelCommand;
  gAudioSetupWindow = NewControlWindow(definition);
  gAudioSetupPending = AudioSetupPending{};
  // Without a window the engine's steps stay uninstalled, as they would have no controls to work
  // on.
  if (gAudioSetupWindow == kNoWindow) return;
  FillFixedItems();
  AudioSetupWindowSide side;
  side.emptyDevicePopups = EmptyDevicePopupItems;
  side.fillDevicePopups = FillDevicePopupItems;
  side.showControls = ShowAudioSetupControls;
  side.updateZoneInputMenu = UpdateZoneInputMenu;
  side.updateZoneOutputMenu = UpdateZoneOutputMenu;
  // Installed last, when the window and its fixed items are there for the engine's calls.
  SetAudioSetupWindowSide(side);
}

void DisposeAudioSetupWindow() {
  // The steps go before the window does, so the engine cannot call into pop-ups that are already
  // disposed of.
  SetAudioSetupWindowSide(AudioSetupWindowSide{});
  if (gAudioSetupWindow != kNoWindow) DisposeControlWindow(gAudioSetupWindow);
  gAudioSetupWindow = kNoWindow;
}

void OpenAudioSetupWindow() {
  if (gAudioSetupWindow == kNoWindow) return;
  // Stays stopped until the OK or Cancel command starts it.
  StopAudio();
  RebuildPairPopups();
  ShowAndSelect();
}

void ShowAudioSetupWindow() {
  gSavedDeviceMissing = 0;
  if (gAudioSetupWindow == kNoWindow) {
    // With no window there will be no OK or Cancel to start the engine, so it is started here.
    StartAudio();
    return;
  }
  RebuildPairPopups();
  ShowAndSelect();
}

int32_t AudioSetupWindowHandler(uint32_t command) {
  if (gAudioSetupWindow == kNoWindow) return kEventNotHandled;
  // Done ahead of the dispatch, so that a choice changes one field of a complete record, and OK as
  // the very first command writes back the values already live.
  if (!gAudioSetupPending.taken) TakeLiveSettings();
  AudioSetupPending& p = gAudioSetupPending;
  for (int32_t n = 0; n < kBusCount; ++n) {
    if (command == kInputPairCommands[n]) {
      p.inputPairs[n] = PairOfValue(GetControlValue(gAudioSetupWindow, kInputPairPopUps[n]));
      return 0;
    }
    if (command == kOutputPairCommands[n]) {
      p.outputPairs[n] = PairOfValue(GetControlValue(gAudioSetupWindow, kOutputPairPopUps[n]));
      return 0;
    }
  }
  switch (command) {
    case kInputDeviceCommand:
      if (!ChosenDevice(kInputDevicePopUp, gInputDeviceItems, gInputDeviceItemCount, &p.inputDevice))
        return kEventNotHandled;
      // With keepPairs 0 the builder first resets the live pairs to the new device's defaults;
      // TakeLivePairs then copies them. In the other order the record would keep the old device's
      // pairs.
      BuildInputPairPopups(p.inputDevice, 0);
      TakeLivePairs(true);
      return 0;
    case kOutputDeviceCommand:
      if (!ChosenDevice(kOutputDevicePopUp, gOutputDeviceItems, gOutputDeviceItemCount, &p.outputDevice))
        return kEventNotHandled;
      // Same order as on the input side: defaults first, then the copy.
      BuildOutputPairPopups(p.outputDevice, 0);
      TakeLivePairs(false);
      return 0;
    case kFollowerPairCommand:
      p.followerPair = PairOfValue(GetControlValue(gAudioSetupWindow, kFollowerPairPopUp));
      return 0;
    case kInputSizeCommand:
      ChooseBufferSize(true);
      return 0;
    case kOutputSizeCommand:
      ChooseBufferSize(false);
      return 0;
    case kAudioSetupOkCommand:
      HideWindow(gAudioSetupWindow);
      // Comes before the Zone menus, which name the live pairs, and before StartAudio, so the
      // engine starts on the new settings.
      ApplyPending();
      UpdateZoneInputMenu();
      UpdateZoneOutputMenu();
      StartAudio();
      // An open Zone editor is invalidated so that it is redrawn after its menus changed.
      if (gWindows[kZoneEditorWindow].open != 0 && gWindows[kZoneEditorWindow].window != kNoWindow)
        InvalWindow(gWindows[kZoneEditorWindow].window);
      return 0;
    case kAudioSetupCancelCommand:
      HideWindow(gAudioSetupWindow);
      // ApplyPending is left out, so the engine starts on whatever the live globals hold.
      StartAudio();
      return 0;
    default:
      return kEventNotHandled;
  }
}
