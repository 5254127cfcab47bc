// The two doors into the MIDI queues.
#include "midi/queues/MidiDoors.h"

#include "midi/queues/MidiEvent.h"
#include "midi/queues/MidiOutput.h"
#include "midi/processors/MidiProcessors.h"
#include "midi/queues/MidiQueues.h"
#include "midi/input/RemoteControl.h"

// Checks posted messages, offers them to the filters and queues what no filter takes. PostNote
// asks the remote control first and then the processors; PostChannelMessage asks only the
// processors, with a separate first question for poly pressure. A message the processors take ends
// there, while a note the remote control takes still goes to MIDI thru. What is left is queued and
// then offered to thru, even if the full queue dropped it.
std::atomic<uint32_t> gRejectedPosts{0};

namespace {

bool IsDataByte(uint8_t byte) noexcept { return byte < 0x80; }

void Reject() noexcept { gRejectedPosts.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

void PostNote(uint8_t status, uint8_t key, uint8_t velocity) noexcept {
  const uint8_t kind = MessageKind(status);
  if ((kind != kNoteOff && kind != kNoteOn) || !IsDataByte(key) || !IsDataByte(velocity)) {
    Reject();
    return;
  }
  const MidiOutMessage message{3, {status, key, velocity}};
  if (RemoteControlNote(status, key, velocity)) {
    SendMidiThru(message);
    return;
  }
  // The processors see a note off as a note on of velocity 0, never as a sounding note.
  const bool off = kind == kNoteOff;
  // A note off 0x83 is offered as 0x93 with velocity 0; the queue and thru still get the original
  // status and release velocity.
  const uint8_t offeredStatus = off ? static_cast<uint8_t>(kNoteOn | MessageChannel(status)) : status;
  if (ProcessorsOnNote(offeredStatus, key, off ? 0 : velocity)) return;
  EnqueueNote(MidiEvent{status, key, velocity, kTwoDataBytes}, status, key, velocity);
  SendMidiThru(message);
}

void PostChannelMessage(uint8_t status, uint8_t data1, uint8_t data2) noexcept {
  const uint8_t kind = MessageKind(status);
  // The kinds taken run from 0xA0 to 0xE0, so notes and system messages (0xF0 and up) are refused.
  if (kind < kPolyPressure || kind > kPitchBend || !IsDataByte(data1) || !IsDataByte(data2)) {
    Reject();
    return;
  }
  if (kind == kPolyPressure && ProcessorsOnPolyPressure(status, data1, data2)) return;
  if (ProcessorsOnController(status, data1, data2)) return;
  MidiEvent event;
  MidiOutMessage message;
  uint8_t column;
  uint8_t value;
  if (kind == kProgramChange || kind == kChannelPressure) {
    event = MidiEvent{status, data2, data2, kOneDataByte};
    message = MidiOutMessage{2, {status, data2, 0}};
    column = 0;
    value = kind == kProgramChange ? static_cast<uint8_t>(data2 + 1) : data2;
  } else {
    event = MidiEvent{status, data1, data2, kTwoDataBytes};
    message = MidiOutMessage{3, {status, data1, data2}};
    column = data1;
    value = data2;
  }
  EnqueueChannelMessage(event, status, column, value);
  SendMidiThru(message);
}
