// The MIDI connections and the Midi Setup window's logic: InitMidi opens the back end, fills
// the source and destination pop-ups and restores the saved choices; the window's four
// commands change them. The window itself binds these values when it exists.
#pragma once

#include <cstdint>

#include "data/setup/PreferenceSettings.h"  // gMidiSourceIndex, gMidiDestinationIndex

#include "midi/setup/MidiEndpointNames.h"
#include "platform/files/FileType.h"
#include "platform/midi/MidiBackend.h"

constexpr uint32_t kCommandMidiInput = FourCharCode("Minp");
constexpr uint32_t kCommandMidiOutput = FourCharCode("Mout");
constexpr uint32_t kCommandMidiThru = FourCharCode("Mthr");
constexpr uint32_t kCommandMidiOK = FourCharCode("Moke");
constexpr int32_t kEventNotHandledErr = -9874;

// One pop-up of the window: its items and its 1-based value.
struct MidiPopup {
  int32_t maximum;
  int32_t value;
  int32_t itemCount;
  char items[kMaxMidiEndpoints][kMidiMenuNameBytes];
};

// Main thread. The window's controls: source pop-up (2222), destination pop-up (2223), thru
// checkbox (2224). The saved choices, gMidiSourceIndex, gMidiDestinationIndex and gMidiThru,
// are read from the preferences before InitMidi.
extern MidiPopup gMidiSourcePopup;
extern MidiPopup gMidiDestinationPopup;
extern int32_t gMidiThruCheckbox;
extern int32_t gMidiSetupWindowVisible;
// The back end that opened and the endpoints it listed. Main thread.
extern const MidiBackend* gMidiBackend;
extern MidiEndpointList gMidiSources;
extern MidiEndpointList gMidiDestinations;

// Main thread, start-up, after the windows exist and the preferences were read: empties
// the note queue, opens the MIDI back end (client "Vorn X", "Vorn Input", "Vorn Output"),
// lists sources and destinations, connects the saved source (index 0 when the saved one
// is out of range), restores the destination and thru. Returns 0.
int32_t InitMidi() noexcept;
// Main thread, shutdown: stops MIDI input and the sender and closes the back end.
void CloseMidi() noexcept;

// Main thread: one command of the Midi Setup window; 0 when handled, kEventNotHandledErr
// otherwise. A source or destination gone since InitMidi keeps the previous choice.
int32_t MidiSetupWindowHandler(uint32_t command) noexcept;
// Main thread: shows the Midi Setup window in front; gMidiSetupWindowVisible says it is up.
void ShowMidiSetupWindow() noexcept;
// Main thread: installs what shows and selects the window itself (null: the flag only).
using MidiSetupWindowShower = void (*)() noexcept;
void SetMidiSetupWindowShower(MidiSetupWindowShower shower) noexcept;
