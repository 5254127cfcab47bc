// Opening and closing MIDI at start-up and shutdown.
#include <cstdio>

#include "midi/input/MidiInput.h"
#include "midi/queues/MidiOutput.h"
#include "midi/queues/MidiQueues.h"
#include "midi/setup/MidiSetup.h"
#include "platform/midi/MidiBackends.h"

namespace {

// Opens the MIDI back end, lists its endpoints in the pop-ups and connects the saved choices;
// CloseMidi undoes this. InitMidi closes a back end still open before it opens one, and the
// endpoint lists must be filled before the pop-ups and indexes are set from them. gMidiSource and
// gMidiDestination hold the index + 1 and stay 0 until the connection succeeds, as SendMidiThru
// takes 0 for no destination.
void FillPopup(MidiPopup& popup, const MidiEndpointList& list) noexcept {
  popup.itemCount = list.count;
  popup.maximum = list.count;
  for (int32_t i = 0; i < list.count; ++i) MidiMenuName(list.names[i], popup.items[i]);
}

int16_t ChosenIndex(int16_t saved, int32_t count) noexcept {
  // With 3 endpoints a saved 3 or -1 becomes 0. An empty list gives 0 too, so the callers test the
  // count before connecting.
  return saved < 0 || saved >= count ? 0 : saved;
}

}  // namespace

int32_t InitMidi() noexcept {
  CloseMidi();
  ResetEventQueue(gNoteQueue);
  gMidiBackend = OpenMidiBackend(MidiHooks{MidiReadProc, TakeMidiOutMessage}, gMidiSources,
                                 gMidiDestinations);
  gMidiSenderWake.store(gMidiBackend->wake, std::memory_order_release);

  FillPopup(gMidiSourcePopup, gMidiSources);
  gMidiSourceIndex = ChosenIndex(gMidiSourceIndex, gMidiSources.count);
  gMidiSourcePopup.value = gMidiSourceIndex + 1;
  gMidiSource.store(0, std::memory_order_release);
  if (gMidiSources.count > 0) {
    if (gMidiBackend->connectSource(gMidiSourceIndex) == 0) {
      gMidiSource.store(static_cast<uint32_t>(gMidiSourceIndex + 1), std::memory_order_release);
    } else {
      // A failed connection is only reported: gMidiSource stays 0 and the set-up goes on to the
      // destination.
      std::fprintf(stderr, "Vorn X: the MIDI source \"%s\" could not be connected.\n",
                   gMidiSources.names[gMidiSourceIndex]);
    }
  }

  FillPopup(gMidiDestinationPopup, gMidiDestinations);
  gMidiDestinationIndex = ChosenIndex(gMidiDestinationIndex, gMidiDestinations.count);
  gMidiDestinationPopup.value = gMidiDestinationIndex + 1;
  gMidiDestination.store(0, std::memory_order_release);
  if (gMidiDestinations.count > 0) {
    if (gMidiBackend->chooseDestination(gMidiDestinationIndex) == 0) {
      gMidiDestination.store(static_cast<uint32_t>(gMidiDestinationIndex + 1),
                             std::memory_order_release);
    } else {
      std::fprintf(stderr, "Vorn X: the MIDI destination \"%s\" could not be connected.\n",
                   gMidiDestinations.names[gMidiDestinationIndex]);
    }
  }

  // Any non-zero saved value becomes 1, so that the flag and the checkbox agree.
  const int16_t thru = gMidiThru.load(std::memory_order_acquire) != 0 ? 1 : 0;
  gMidiThru.store(thru, std::memory_order_release);
  gMidiThruCheckbox = thru;
  return 0;
}

void CloseMidi() noexcept {
  if (!gMidiBackend) return;
  // Taken away before the back end closes, so that producers loading it from here on find nothing
  // to call.
  gMidiSenderWake.store(nullptr, std::memory_order_release);
  gMidiBackend->close();
  gMidiBackend = nullptr;
  gMidiSource.store(0, std::memory_order_release);
  gMidiDestination.store(0, std::memory_order_release);
}
