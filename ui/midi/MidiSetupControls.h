// The Midi Setup window: a window of controls whose source and destination pop-ups and MIDI Thru
// check box show the MIDI layer's choices and send its four commands.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

constexpr int16_t kMidiSourcePopUp = 2222;
constexpr int16_t kMidiDestinationPopUp = 2223;
constexpr int16_t kMidiThruCheckBox = 2224;
constexpr int16_t kMidiSetupOkButton = 1;

// Main thread: the window, kNoWindow before start-up made it.
extern WindowRef gMidiSetupWindow;

// Main thread, start-up: makes the window hidden (again, when one was made before).
void CreateMidiSetupWindow();
// Main thread: fills the pop-ups and the check box from the MIDI layer's lists and choices,
// shows the window and brings it to the front.
void ShowMidiSetupControls() noexcept;
// Main thread: one of the window's commands, handed to the MIDI layer; the controls then show
// the choices in force and OK hides the window.
int32_t MidiSetupCommand(uint32_t command);
