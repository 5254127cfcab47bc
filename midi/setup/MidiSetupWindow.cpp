// The Midi Setup window's commands and the MIDI choices they change.
#include <cstdio>

#include "midi/input/MidiInput.h"
#include "midi/queues/MidiOutput.h"
#include "midi/setup/MidiSetup.h"

// Runs the window's commands by reading pop-up values and the lists behind them, then asking the
// MIDI backend to switch. Source and destination share one path, Choose, which receives the list,
// the backend call and the variables to change, and stores the choice only once the backend has
// accepted it. Values and lists must be filled in before a command arrives, because the handler
// only reads them.
MidiPopup gMidiSourcePopup{};
MidiPopup gMidiDestinationPopup{};
int32_t gMidiThruCheckbox = 0;
int32_t gMidiSetupWindowVisible = 0;
const MidiBackend* gMidiBackend = nullptr;
MidiEndpointList gMidiSources{};
MidiEndpointList gMidiDestinations{};

namespace {

MidiSetupWindowShower gShower = nullptr;  // main thread

// Chooses endpoint `value - 1` through `choose`; when that fails the old choice stays and
// stderr says so. Handled either way.
int32_t Choose(int32_t value, const MidiEndpointList& list, int32_t (*choose)(int32_t) noexcept,
               std::atomic<uint32_t>& chosen, int16_t& index, const char* what) noexcept {
  // Pop-up values count from 1 and endpoints from 0: value 3 asks for endpoint 2, then stores 3 in
  // `chosen` and 2 in `index`. Zero or less names no endpoint.
  if (value <= 0) return kEventNotHandledErr;
  const int32_t wanted = value - 1;
  // The null test must come first, since both wrappers passed as `choose` dereference gMidiBackend
  // unchecked.
  if (!gMidiBackend || choose(wanted) != 0) {
    std::fprintf(stderr, "Vorn X: the MIDI %s \"%s\" is not there any more; the %s stays.\n",
                 what, wanted < list.count ? list.names[wanted] : "", what);
    return 0;
  }
  chosen.store(static_cast<uint32_t>(value), std::memory_order_release);
  index = static_cast<int16_t>(wanted);
  return 0;
}

int32_t ConnectSource(int32_t index) noexcept { return gMidiBackend->connectSource(index); }
int32_t ChooseDestination(int32_t index) noexcept {
  return gMidiBackend->chooseDestination(index);
}

}  // namespace

int32_t MidiSetupWindowHandler(uint32_t command) noexcept {
  switch (command) {
    case kCommandMidiInput:
      return Choose(gMidiSourcePopup.value, gMidiSources, ConnectSource, gMidiSource,
                    gMidiSourceIndex, "source");
    case kCommandMidiOutput:
      return Choose(gMidiDestinationPopup.value, gMidiDestinations, ChooseDestination,
                    gMidiDestination, gMidiDestinationIndex, "destination");
    case kCommandMidiThru: {
      // The new state comes from gMidiThru, not from the checkbox, which is then set to match.
      const int16_t thru = gMidiThru.load(std::memory_order_acquire) == 0 ? 1 : 0;
      gMidiThru.store(thru, std::memory_order_release);
      gMidiThruCheckbox = thru;
      return 0;
    }
    case kCommandMidiOK:
      gMidiSetupWindowVisible = 0;
      return 0;
    default:
      return kEventNotHandledErr;
  }
}

void ShowMidiSetupWindow() noexcept {
  gMidiSetupWindowVisible = 1;
  if (gShower) gShower();
}

void SetMidiSetupWindowShower(MidiSetupWindowShower shower) noexcept { gShower = shower; }
