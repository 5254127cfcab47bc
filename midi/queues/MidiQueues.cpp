// The two MIDI queues and their enqueue-and-record functions.
#include "midi/queues/MidiQueues.h"

#include "midi/queues/MidiMonitor.h"
#include "midi/queues/MidiState.h"

// Puts notes and channel messages into two bounded queues and, through one shared template,
// records each accepted event in gMidiState and the monitor ring. The push comes first and
// decides: an event refused by a full queue leaves no trace in either. The offset functions only
// report the queues' positions.
NoteQueue gNoteQueue;
ChannelQueue gChannelQueue;

namespace {

uint16_t ByteOffset(const std::atomic<uint32_t>& position, uint32_t events) noexcept {
  // Position 515 in the 512-event note queue gives 515 % 512 * 4 = 12; taking the remainder first
  // keeps the result below the ring's size in bytes.
  return static_cast<uint16_t>(position.load(std::memory_order_acquire) % events * 4);
}

template <typename Queue>
bool EnqueueAndRecord(Queue& queue, const MidiEvent& event, uint8_t stateStatus,
                      uint8_t stateColumn, uint8_t value) noexcept {
  if (!PushEvent(queue, event)) return false;
  // The cell is given apart from the event because the two can differ: program 5 has data1 = 5 but
  // is recorded in column 0 as 6.
  RecordMidiState(stateStatus, stateColumn, value);
  PushMidiMonitor(event.status, event.data1, event.data2, event.flag);
  return true;
}

}  // namespace

uint16_t NoteQueueWriteOffset() noexcept {
  return ByteOffset(gNoteQueue.enqueuePosition, kNoteQueueEvents);
}
uint16_t NoteQueueReadOffset() noexcept {
  return ByteOffset(gNoteQueue.dequeuePosition, kNoteQueueEvents);
}
uint16_t ChannelQueueWriteOffset() noexcept {
  return ByteOffset(gChannelQueue.enqueuePosition, kChannelQueueEvents);
}
uint16_t ChannelQueueReadOffset() noexcept {
  return ByteOffset(gChannelQueue.dequeuePosition, kChannelQueueEvents);
}

void ResetMidiQueues() noexcept {
  ResetEventQueue(gNoteQueue);
  ResetEventQueue(gChannelQueue);
  ResetMidiMonitor();
}

bool EnqueueNote(const MidiEvent& event, uint8_t stateStatus, uint8_t stateColumn,
                 uint8_t value) noexcept {
  return EnqueueAndRecord(gNoteQueue, event, stateStatus, stateColumn, value);
}

bool EnqueueChannelMessage(const MidiEvent& event, uint8_t stateStatus, uint8_t stateColumn,
                           uint8_t value) noexcept {
  return EnqueueAndRecord(gChannelQueue, event, stateStatus, stateColumn, value);
}
