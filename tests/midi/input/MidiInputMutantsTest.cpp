// Byte streams from a MIDI port (a JACK port gives each event's bytes as one packet, as the
// ALSA thread does after conversion), valid messages mutated and cut into packets anywhere:
// only whole channel messages are queued, each from a status the stream holds, in its queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "tests/midi/ProcessorLibrary.h"
#include "midi/input/MidiInput.h"
#include "midi/queues/MidiOutput.h"
#include "midi/queues/MidiQueues.h"
#include "midi/queues/MidiState.h"
#include "midi/input/RemoteControl.h"
#include "tests/support/Mutants.h"

namespace {

int32_t gForwards = 0;
void CountForward(void*) noexcept { ++gForwards; }

// Note on and off, a controller, program change, pressure, pitch bend, a SysEx and a clock.
const std::vector<uint8_t> kStream = {0x90, 60, 100, 0xB3, 7, 90,  0xC5, 12, 0xF0, 0x7E, 0x01,
                                      0xF7, 0xD2, 40,  0xE1, 0, 64, 0xF8, 0xA4, 61,  30,   0x80,
                                      60,   0};

}  // namespace

TEST(MidiInputMutants, OnlyWholeChannelMessagesOfTheStreamAreQueued) {
  ResetMidiQueues();
  ClearMidiState();
  ResetRemoteControl();
  ClearProcessors();
  gMidiSource = 1;
  gMidiDestination = 1;
  std::vector<MutantField> fields;
  for (size_t at = 0; at < kStream.size(); ++at) fields.push_back({at, 1});
  Mutator mutator(52);
  std::mt19937 cuts(16);
  MutantTally tally;
  for (int i = 0, n = MutantCount(50000); i < n; ++i) {
    const std::vector<uint8_t> stream = mutator.Next(kStream, fields);
    std::vector<MidiPacket> packets;
    for (size_t at = 0; at < stream.size();) {
      const size_t length = std::min<size_t>(stream.size() - at, cuts() % 8);
      packets.emplace_back(stream.data() + at, length);
      at += length == 0 ? 1 : length;
    }
    gMidiThru.store(static_cast<int16_t>(i % 2));
    gForwards = 0;
    MidiReadProc(packets, MidiThru{CountForward, nullptr});
    ASSERT_EQ(gForwards, i % 2) << i;
    const auto statuses = std::count_if(stream.begin(), stream.end(),
                                        [](uint8_t b) { return b >= 0x80 && b < 0xF0; });
    int64_t queued = 0;
    MidiEvent e;
    for (const bool notes : {true, false}) {
      while (notes ? PopEvent(gNoteQueue, e) : PopEvent(gChannelQueue, e)) {
        ++queued;
        const uint8_t kind = e.status & 0xF0;
        ASSERT_TRUE(notes ? (kind == 0x80 || kind == 0x90) : (kind >= 0xA0 && kind <= 0xE0)) << i;
        ASSERT_LT(e.data1, 0x80) << i;
        ASSERT_LT(e.data2, 0x80) << i;
        ASSERT_NE(std::find(stream.begin(), stream.end(), e.status), stream.end()) << i;
      }
    }
    ASSERT_LE(queued, statuses) << i;
    if (queued == 0) ++tally.refused;
    else ++tally.whole;
  }
  gMidiSource = 0;
  gMidiDestination = 0;
  gMidiThru.store(0);
  std::printf("%s\n", tally.Line("midi input streams").c_str());
}
