// The Audio Setup window's device, pair and size pop-ups and the Zone editor's pair menus.
#include "app/settings/AudioSetupPopups.h"

#include <cstdio>

#include "app/menus/PopupMenus.h"
#include "app/settings/AudioSetupWindow.h"
#include "engine/AudioSetupControls.h"
#include "engine/devices/AudioDevices.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/render/OutputMix.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/ProgramText.h"

char gZoneInputNames[4][kZoneMenuNameBytes] = {};
char gZoneOutputNames[4][kZoneMenuNameBytes] = {};

namespace {

// The size pop-ups' item for a size that is none of the choices.
constexpr int16_t kOtherSizeItem = kBufferSizeChoiceCount + 1;
// The pair pop-ups' first two items: none, and a divider.
constexpr int16_t kFixedPairItems = 2;

// One side of the window's pairs.
struct PairSide {
  const int16_t* popUps;
  int16_t popUpCount;  // the four bus pop-ups, and the follower's on the input side
  const char* itemFormat;
  std::atomic<int8_t>* livePairs;
  int16_t* pairCount;
  int16_t sizePopUp;
  int32_t isInput;
  int16_t zoneMenu;
  char (*zoneNames)[kZoneMenuNameBytes];
};

constexpr int16_t kInputSidePopUps[] = {kInputPairPopUps[0], kInputPairPopUps[1], kInputPairPopUps[2],
                                        kInputPairPopUps[3], kFollowerPairPopUp};

PairSide InputSide() {
  return {kInputSidePopUps, 5, "Input %d + %d", gInputPairs, &gInputPairCount, kInputSizePopUp, 1,
          kInputSelectMenuId, gZoneInputNames};
}

PairSide OutputSide() {
  return {kOutputPairPopUps, kBusCount, "Output %d + %d", gOutputPairs, &gOutputPairCount,
          kOutputSizePopUp, 0, kOutputSelectMenuId, gZoneOutputNames};
}

bool ValidDevice(int32_t device) { return device >= 0 && device < gAudioDeviceCount; }

// The device's whole pairs on one side: a lone channel is no pair.
int32_t DevicePairs(int32_t device, int32_t isInput) {
  if (!ValidDevice(device)) return 0;
  const AudioDeviceRecord& record = gAudioDevices[device];
  return (isInput ? record.InputChannels : record.OutputChannels) / 2;
}

// A pair pop-up's value for a pair: its item, or "none" for no pair or one the device lacks.
int32_t PairValue(int32_t pair, int32_t pairs) {
  return pair >= 1 && pair <= pairs ? pair + kFixedPairItems : 1;
}

void FillDeviceMenu(int16_t popUp, const int32_t* items, int32_t count) {
  const int16_t menu = ControlPopUpMenu(gAudioSetupWindow, popUp);
  if (menu == 0) return;
  for (int32_t i = 0; i < count && i < kMaxAudioDevices; ++i) {
    const std::string name = Utf8ToProgramText(gAudioDevices[items[i]].Info.name);
    if (i == 0 && CountMenuItems(menu) >= 1) {
      SetMenuItemText(menu, 1, name);
    } else {
      AppendMenuItemText(menu, name);
    }
  }
  // Items of an earlier, longer list go.
  for (int16_t item = CountMenuItems(menu); item > count && item > 0; --item) DeleteMenuItem(menu, item);
  SetControlMaximum(gAudioSetupWindow, popUp, CountMenuItems(menu));
}

void EmptyDeviceMenu(int16_t popUp) {
  const int16_t menu = ControlPopUpMenu(gAudioSetupWindow, popUp);
  if (menu == 0) return;
  DeleteAllMenuItems(menu);
  SetControlValue(gAudioSetupWindow, popUp, 0);
  SetControlMaximum(gAudioSetupWindow, popUp, 0);
}

// The device pop-up on the item whose device is `device` (no item when none is).
void ShowDeviceItem(int16_t popUp, const int32_t* items, int32_t count, int32_t device) {
  int32_t value = 0;
  for (int32_t i = 0; i < count && i < kMaxAudioDevices && value == 0; ++i)
    if (items[i] == device) value = i + 1;
  SetControlValue(gAudioSetupWindow, popUp, value);
}

void BuildPairPopups(const PairSide& side, int32_t device, int32_t keepPairs) {
  UpdateBufferSizePopup(device, side.isInput);
  const int32_t pairs = DevicePairs(device, side.isInput);
  for (int16_t p = 0; p < side.popUpCount; ++p) {
    const int16_t menu = ControlPopUpMenu(gAudioSetupWindow, side.popUps[p]);
    for (int16_t item = CountMenuItems(menu); item > kFixedPairItems; --item) DeleteMenuItem(menu, item);
    for (int32_t k = 1; k <= pairs; ++k) {
      char text[32];
      std::snprintf(text, sizeof text, side.itemFormat, 2 * k - 1, 2 * k);
      AppendMenuItemText(menu, text);
    }
    SetControlMaximum(gAudioSetupWindow, side.popUps[p], pairs + kFixedPairItems);
  }
  if (keepPairs == 0) {
    for (int32_t n = 1; n <= kBusCount; ++n)
      side.livePairs[n - 1].store(static_cast<int8_t>(pairs >= n ? n : 0), std::memory_order_release);
    if (side.isInput) gFollowerInputPair.store(0, std::memory_order_release);
    *side.pairCount = static_cast<int16_t>(pairs);
  }
  for (int32_t n = 0; n < kBusCount; ++n)
    SetControlValue(gAudioSetupWindow, side.popUps[n],
                    PairValue(side.livePairs[n].load(std::memory_order_acquire), pairs));
  if (side.isInput) {
    SetControlValue(gAudioSetupWindow, kFollowerPairPopUp,
                    PairValue(gFollowerInputPair.load(std::memory_order_acquire), pairs));
    UpdateZoneInputMenu();
  } else {
    UpdateZoneOutputMenu();
  }
}

void UpdateZoneMenu(const PairSide& side) {
  for (int32_t n = 0; n < kBusCount; ++n) {
    const int32_t pair = side.livePairs[n].load(std::memory_order_acquire);
    const char bus = static_cast<char>('A' + n);
    if (pair >= 1) {
      std::snprintf(side.zoneNames[n], kZoneMenuNameBytes, "%c: %d + %d", bus, 2 * pair - 1, 2 * pair);
    } else {
      std::snprintf(side.zoneNames[n], kZoneMenuNameBytes, "%c: None", bus);
    }
    SetMenuItemText(side.zoneMenu, static_cast<int16_t>(n + 1), side.zoneNames[n]);
  }
}

}  // namespace

void FillDevicePopupItems() noexcept {
  if (gAudioSetupWindow == kNoWindow) return;
  // The table indexes the pending devices name belong to the old list: the next command takes
  // the live settings again.
  gAudioSetupPending.taken = false;
  FillDeviceMenu(kInputDevicePopUp, gInputDeviceItems, gInputDeviceItemCount);
  FillDeviceMenu(kOutputDevicePopUp, gOutputDeviceItems, gOutputDeviceItemCount);
}

void EmptyDevicePopupItems() noexcept {
  if (gAudioSetupWindow == kNoWindow) return;
  EmptyDeviceMenu(kInputDevicePopUp);
  EmptyDeviceMenu(kOutputDevicePopUp);
}

void ShowAudioSetupControls() noexcept {
  if (gAudioSetupWindow == kNoWindow) return;
  ShowDeviceItem(kInputDevicePopUp, gInputDeviceItems, gInputDeviceItemCount, gInputDevice);
  ShowDeviceItem(kOutputDevicePopUp, gOutputDeviceItems, gOutputDeviceItemCount, gOutputDevice);
  BuildInputPairPopups(gInputDevice, 1);
  BuildOutputPairPopups(gOutputDevice, 1);
}

void ShowBufferSizeItem(int16_t popUp, int32_t frames) {
  const int16_t menu = ControlPopUpMenu(gAudioSetupWindow, popUp);
  if (menu == 0) return;
  const int32_t shown = GetControlValue(gAudioSetupWindow, popUp);
  if (shown >= 1) SetItemMark(menu, static_cast<int16_t>(shown), kNoMark);
  int16_t item = kOtherSizeItem;
  for (int16_t i = 0; i < kBufferSizeChoiceCount; ++i)
    if (gBufferSizeChoices[i] == frames) item = static_cast<int16_t>(i + 1);
  if (item == kOtherSizeItem) SetMenuItemText(menu, kOtherSizeItem, std::to_string(frames) + " frames");
  SetItemMark(menu, item, kCheckMark);
  SetControlValue(gAudioSetupWindow, popUp, item);
}

void UpdateBufferSizePopup(int32_t device, int32_t isInput) {
  if (gAudioSetupWindow == kNoWindow || !ValidDevice(device)) return;
  int32_t& size = isInput ? gInputBufferSize : gOutputBufferSize;
  // The size set last stays while the device takes it; otherwise the device's own size, and
  // when the device reports none, the size as it was.
  const int32_t reported = gAudioDevices[device].Info.bufferFrames;
  if (!DeviceTakesBufferFrames(device, size) && reported >= 1 && reported <= kMaxDeviceFrames) size = reported;
  const int16_t popUp = isInput ? kInputSizePopUp : kOutputSizePopUp;
  ShowBufferSizeItem(popUp, size);
  const int16_t menu = ControlPopUpMenu(gAudioSetupWindow, popUp);
  for (int16_t i = 0; i < kBufferSizeChoiceCount; ++i) {
    if (DeviceTakesBufferFrames(device, gBufferSizeChoices[i])) {
      EnableMenuItem(menu, static_cast<int16_t>(i + 1));
    } else {
      DisableMenuItem(menu, static_cast<int16_t>(i + 1));
    }
  }
}

void BuildInputPairPopups(int32_t device, int32_t keepPairs) {
  if (gAudioSetupWindow == kNoWindow) return;
  BuildPairPopups(InputSide(), device, keepPairs);
}

void BuildOutputPairPopups(int32_t device, int32_t keepPairs) {
  if (gAudioSetupWindow == kNoWindow) return;
  BuildPairPopups(OutputSide(), device, keepPairs);
}

void UpdateZoneInputMenu() noexcept { UpdateZoneMenu(InputSide()); }

void UpdateZoneOutputMenu() noexcept { UpdateZoneMenu(OutputSide()); }
