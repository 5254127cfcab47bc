// The read procedure of "Vorn Input".
#include "midi/input/MidiInput.h"

#include "midi/queues/MidiEvent.h"
#include "midi/queues/MidiOutput.h"
#include "midi/processors/MidiProcessors.h"
#include "midi/queues/MidiQueues.h"
#include "midi/input/RemoteControl.h"

// Received packets are cut into whole messages, which are offered to the filters and queued only
// if none consumes them. ParsePacket finds the messages, TakeMessage picks the filters by kind,
// and TakeNote handles both note kinds. Thru acts on the whole list before parsing, so a message
// consumed later has still been forwarded. No parser state outlives a packet.
std::atomic<uint32_t> gMidiSource{0};

namespace {

constexpr uint8_t kFirstRealtime = 0xF8;

int32_t DataBytes(uint8_t kind) noexcept {
  return kind == kProgramChange || kind == kChannelPressure ? 1 : 2;
}

void TakeNote(uint8_t status, uint8_t key, uint8_t velocity) noexcept {
  if (RemoteControlNote(status, key, velocity)) return;
  // The processors see a note off as a note on of velocity 0, as at the doors.
  const bool on = MessageKind(status) == kNoteOn;
  const uint8_t offered = static_cast<uint8_t>(kNoteOn | MessageChannel(status));
  if (ProcessorsOnNote(offered, key, on ? velocity : 0)) return;
  // The queued event keeps its original form while the other arguments are normalised: 0x83 60 64
  // is queued as it is, but described as 0x93 60 0.
  EnqueueNote(MidiEvent{status, key, velocity, kTwoDataBytes},
              static_cast<uint8_t>(kNoteOn | MessageChannel(status)), key, on ? velocity : 0);
}

void TakeMessage(uint8_t status, const uint8_t* data) noexcept {
  const uint8_t a = data[0];
  const uint8_t b = data[1];
  switch (MessageKind(status)) {
    case kNoteOff:
    case kNoteOn:
      TakeNote(status, a, b);
      break;
    case kPolyPressure:
      if (ProcessorsOnPolyPressure(status, a, b)) return;
      EnqueueChannelMessage(MidiEvent{status, a, b, kTwoDataBytes}, status, a, b);
      break;
    case kControlChange:
      if (RemoteControlController(status, a, b) || ProcessorsOnController(status, a, b)) return;
      EnqueueChannelMessage(MidiEvent{status, a, b, kTwoDataBytes}, status, a, b);
      break;
    case kProgramChange:
      if (RemoteControlProgram(status, a) || ProcessorsOnController(status, a, a)) return;
      // The last argument is the program plus one, so program 0 is passed as 1 and 127 as 128,
      // while the event itself keeps the program unchanged.
      EnqueueChannelMessage(MidiEvent{status, a, a, kOneDataByte}, status, 0,
                            static_cast<uint8_t>(a + 1));
      break;
    case kChannelPressure:
      if (ProcessorsOnController(status, a, a)) return;
      EnqueueChannelMessage(MidiEvent{status, a, a, kOneDataByte}, status, 0, a);
      break;
    // Only pitch bend gets here, because ParsePacket has already skipped system messages and stray
    // data bytes.
    default:  // pitch bend, recorded by its MSB in column 64
      if (ProcessorsOnController(status, a, b)) return;
      EnqueueChannelMessage(MidiEvent{status, a, b, kTwoDataBytes}, status, 64, b);
      break;
  }
}

void ParsePacket(MidiPacket packet) noexcept {
  size_t offset = 0;
  while (offset < packet.size()) {
    const uint8_t status = packet[offset];
    const uint8_t kind = MessageKind(status);
    ++offset;
    // The offset is already past this byte, so the scan moves on. In 0x90 60 100 64 100 the last
    // two bytes are skipped, having no status of their own.
    if (status < 0x80 || kind == 0xF0) continue;  // data bytes and system messages alone
    const int32_t wanted = DataBytes(kind);
    uint8_t data[2] = {0, 0};
    int32_t got = 0;
    while (got < wanted && offset < packet.size()) {
      const uint8_t byte = packet[offset];
      // This test must precede the one for 0x80, or a clock byte would cut the message: 0x90 60
      // 0xF8 100 still gives key 60 with velocity 100.
      if (byte >= kFirstRealtime) {
        ++offset;
        continue;
      }
      // The offset stays on the status byte, so the outer loop reads it as the start of the next
      // message.
      if (byte >= 0x80) break;  // cut by a status: parsing goes on there
      data[got++] = byte;
      ++offset;
    }
    // Without this check the zero filler would pass for data, and a cut 0x90 60 would act as a
    // note off.
    if (got < wanted) continue;
    if (wanted == 1) data[1] = data[0];
    TakeMessage(status, data);
  }
}

}  // namespace

void MidiReadProc(std::span<const MidiPacket> packets, const MidiThru& thru) noexcept {
  // With no source, the list is neither parsed nor forwarded.
  if (gMidiSource.load(std::memory_order_acquire) == 0) return;
  if (gMidiThru.load(std::memory_order_acquire) != 0 &&
      gMidiDestination.load(std::memory_order_acquire) != 0 && thru.forward) {
    thru.forward(thru.context);
  }
  for (const MidiPacket& packet : packets) ParsePacket(packet);
}
