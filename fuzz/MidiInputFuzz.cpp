// libFuzzer target: MIDI from a port. The first byte chooses what the rest is: 0 the packets
// of one JACK cycle, each a length byte and its bytes, read by the MIDI input; 1 a sequencer
// event as the ALSA thread receives it, converted to its MIDI bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/FuzzSeeds.h"
#include "midi/input/MidiInput.h"
#include "midi/queues/MidiOutput.h"
#include "midi/queues/MidiQueues.h"
#include "platform/midi/AlsaEvents.h"

namespace {
void Forward(void*) noexcept {}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gMidiSource = 1;
  gMidiDestination = 1;
  gMidiThru.store(1);
  const std::vector<uint8_t> packets = {3, 0x90, 60, 100, 4, 0xB0, 7, 0xF8, 90, 2, 0xC1, 5,
                                        6, 0xF0, 0x7E, 0x01, 0xF7, 0xE0, 0, 3, 0x80, 60, 0};
  std::vector<std::vector<uint8_t>> seeds{Chosen(0, packets)};
  const MidiOutMessage messages[] = {{3, {0x90, 60, 100}}, {3, {0xB3, 7, 90}}, {2, {0xC5, 12, 0}},
                                     {3, {0xE1, 0, 64}}};
  for (const MidiOutMessage& m : messages) {
    snd_seq_event_t event;
    if (!AlsaMessageEvent(m, event)) std::abort();
    std::vector<uint8_t> bytes(sizeof event);
    std::memcpy(bytes.data(), &event, sizeof event);
    seeds.push_back(Chosen(1, bytes));
  }
  WriteSeedsIfAsked(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0) {
    std::vector<MidiPacket> packets;
    for (size_t at = 1; at < size;) {
      const size_t length = std::min<size_t>(data[at], size - at - 1);
      packets.emplace_back(data + at + 1, length);
      at += 1 + length;
    }
    MidiReadProc(packets, MidiThru{Forward, nullptr});
    MidiEvent e;
    while (PopEvent(gNoteQueue, e) || PopEvent(gChannelQueue, e)) {
    }
    return 0;
  }
  snd_seq_event_t event{};
  std::memcpy(&event, data + 1, std::min(size - 1, sizeof event));
  // A SysEx event points into the sequencer's own buffer; here, at the input's bytes.
  if (event.type == SND_SEQ_EVENT_SYSEX) {
    event.data.ext.ptr = const_cast<uint8_t*>(data);
    event.data.ext.len = static_cast<unsigned int>(size);
  }
  uint8_t out[8];
  AlsaEventBytes(event, out, static_cast<int32_t>(data[size - 1] % sizeof out));
  return 0;
}
