// The Midi Setup window's controls and how they follow the MIDI layer's choices.
#include "ui/midi/MidiSetupControls.h"

#include <iterator>

#include "data/setup/PreferenceSettings.h"
#include "midi/setup/MidiSetup.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/windows/Windows.h"

WindowRef gMidiSetupWindow = kNoWindow;

namespace {

constexpr int kLeft = 240;
constexpr int kTop = 180;
constexpr int kWidth = 360;
constexpr int kHeight = 136;

const ControlDefinition kControls[] = {
    {ControlKind::kLabel, 0, 0, MakeRect(12, 16, 96, 32), "Source:"},
    {ControlKind::kPopUpButton, kMidiSourcePopUp, kCommandMidiInput, MakeRect(100, 12, 348, 32), ""},
    {ControlKind::kLabel, 0, 0, MakeRect(12, 48, 96, 64), "Destination:"},
    {ControlKind::kPopUpButton, kMidiDestinationPopUp, kCommandMidiOutput, MakeRect(100, 44, 348, 64), ""},
    {ControlKind::kCheckBox, kMidiThruCheckBox, kCommandMidiThru, MakeRect(100, 76, 260, 94), "MIDI Thru"},
    {ControlKind::kPushButton, kMidiSetupOkButton, kCommandMidiOK, MakeRect(268, 104, 348, 124), "OK"},
};

const ControlWindowDefinition kWindow{
    "Midi Setup",
    MakeRect(kLeft, kTop, kLeft + kWidth, kTop + kHeight),
    kControls,
    static_cast<int16_t>(std::size(kControls)),
    MidiSetupCommand,
    kCommandMidiOK,
    kCommandMidiOK,
    kCommandMidiOK,
};

// The endpoints' names as the pop-up's items; with none, one disabled "None", which cannot be
// chosen, so the pop-up sends nothing.
void FillPopUp(int16_t id, const MidiPopup& popup) {
  const int16_t menu = ControlPopUpMenu(gMidiSetupWindow, id);
  DeleteAllMenuItems(menu);
  if (popup.itemCount <= 0) {
    AppendMenuItemText(menu, "None");
    DisableMenuItem(menu, 1);
    SetControlMaximum(gMidiSetupWindow, id, 1);
    SetControlValue(gMidiSetupWindow, id, 1);
    return;
  }
  for (int32_t i = 0; i < popup.itemCount; ++i) AppendMenuItemText(menu, Utf8ToProgramText(popup.items[i]));
  SetControlMaximum(gMidiSetupWindow, id, popup.itemCount);
  SetControlValue(gMidiSetupWindow, id, popup.value);
}

// The pop-up shows the endpoint in force, which a failed choice left as it was.
void ShowChoice(int16_t id, MidiPopup& popup, int16_t index) {
  if (popup.itemCount <= 0) return;
  popup.value = index + 1;
  SetControlValue(gMidiSetupWindow, id, popup.value);
}

}  // namespace

void CreateMidiSetupWindow() {
  if (gMidiSetupWindow != kNoWindow) DisposeControlWindow(gMidiSetupWindow);
  gMidiSetupWindow = NewControlWindow(kWindow);
  if (gMidiSetupWindow == kNoWindow) return;
  SetControlMaximum(gMidiSetupWindow, kMidiThruCheckBox, 1);
  FillPopUp(kMidiSourcePopUp, gMidiSourcePopup);
  FillPopUp(kMidiDestinationPopUp, gMidiDestinationPopup);
}

void ShowMidiSetupControls() noexcept {
  if (gMidiSetupWindow == kNoWindow) return;
  FillPopUp(kMidiSourcePopUp, gMidiSourcePopup);
  FillPopUp(kMidiDestinationPopUp, gMidiDestinationPopup);
  SetControlValue(gMidiSetupWindow, kMidiThruCheckBox, gMidiThruCheckbox);
  ShowWindow(gMidiSetupWindow);
  SelectWindow(gMidiSetupWindow);
}

int32_t MidiSetupCommand(uint32_t command) {
  if (command == kCommandMidiInput) gMidiSourcePopup.value = GetControlValue(gMidiSetupWindow, kMidiSourcePopUp);
  if (command == kCommandMidiOutput)
    gMidiDestinationPopup.value = GetControlValue(gMidiSetupWindow, kMidiDestinationPopUp);
  const int32_t answer = MidiSetupWindowHandler(command);
  ShowChoice(kMidiSourcePopUp, gMidiSourcePopup, gMidiSourceIndex);
  ShowChoice(kMidiDestinationPopUp, gMidiDestinationPopup, gMidiDestinationIndex);
  SetControlValue(gMidiSetupWindow, kMidiThruCheckBox, gMidiThruCheckbox);
  if (gMidiSetupWindowVisible == 0) HideWindow(gMidiSetupWindow);
  return answer;
}
