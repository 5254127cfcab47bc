// The outgoing MIDI queue and the thru choices.
#include "midi/MidiOutput.h"

// SendMidiThru pushes only past two gates, thru on and a nonzero destination, and
// TakeMidiOutMessage pops; a message stopped at a gate never reaches the queue.
EventQueue<MidiOutMessage, kMidiOutQueueMessages> gMidiOutQueue;
std::atomic<uint32_t> gMidiDestination{0};

bool SendMidiThru(const MidiOutMessage& message) noexcept {
  if (gMidiThru.load(std::memory_order_acquire) == 0) return false;
  if (gMidiDestination.load(std::memory_order_acquire) == 0) return false;
  return PushEvent(gMidiOutQueue, message);
}

bool TakeMidiOutMessage(MidiOutMessage& message) noexcept {
  return PopEvent(gMidiOutQueue, message);
}
