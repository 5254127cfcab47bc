// The outgoing MIDI queue and the thru choices.
#include "midi/queues/MidiOutput.h"

#include "platform/midi/MidiFlags.h"
#include "platform/realtime/RealtimeThread.h"

// Carries outgoing messages from the posting threads to the back end's sender. SendMidiThru tests
// thru, destination and server before it queues, and wakes the sender only after the push, so that
// there is a message to find.
EventQueue<MidiOutMessage, kMidiOutQueueMessages> gMidiOutQueue;
std::atomic<uint32_t> gMidiDestination{0};
std::atomic<void (*)() noexcept> gMidiSenderWake{nullptr};

bool SendMidiThru(const MidiOutMessage& message) noexcept {
  if (gMidiThru.load(std::memory_order_acquire) == 0) return false;
  if (gMidiDestination.load(std::memory_order_acquire) == 0) return false;
  if (gMidiServerGone.load(std::memory_order_acquire) != 0) {
    gMidiSendsDropped.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  if (!PushEvent(gMidiOutQueue, message)) return false;
  // Loaded once, so that CloseMidi storing null between the test and the call cannot turn this
  // into a null call.
  const auto wake = gMidiSenderWake.load(std::memory_order_acquire);
  if (wake && !IsRealtimeThread()) wake();
  return true;
}

bool TakeMidiOutMessage(MidiOutMessage& message) noexcept {
  return PopEvent(gMidiOutQueue, message);
}
