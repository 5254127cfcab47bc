// Sequencer events of any type with any field values, as a peer may send them: the bytes
// given never pass the room, never touch the bytes after it, and are one whole MIDI message
// whose channel messages convert back to the same event bytes.
#include "platform/midi/AlsaEvents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "tests/support/Mutants.h"

TEST(AlsaEventMutants, AnyEventGivesAtMostItsRoomOfOneWholeMessage) {
  std::mt19937 random(52);
  uint8_t sysex[64];
  for (size_t i = 0; i < sizeof sysex; ++i) sysex[i] = static_cast<uint8_t>(random());
  MutantTally tally;
  for (int i = 0, n = MutantCount(200000); i < n; ++i) {
    snd_seq_event_t event;
    auto* raw = reinterpret_cast<uint8_t*>(&event);
    for (size_t b = 0; b < sizeof event; ++b) raw[b] = static_cast<uint8_t>(random());
    // Mostly the types that carry MIDI, with small channels and values now and then.
    if (random() % 4 != 0) event.type = static_cast<snd_seq_event_type_t>(random() % 48);
    if (random() % 2 == 0) {
      event.data.control.channel = random() % 20;
      event.data.control.param = random() % 140;
      event.data.control.value = static_cast<int32_t>(random() % 20000) - 10000;
    }
    if (event.type == SND_SEQ_EVENT_SYSEX) {
      event.flags = (event.flags & ~SND_SEQ_EVENT_LENGTH_MASK) | SND_SEQ_EVENT_LENGTH_VARIABLE;
      event.data.ext.len = random() % (sizeof sysex + 1);
      event.data.ext.ptr = sysex;
    }
    const int32_t room = static_cast<int32_t>(random() % 5);
    uint8_t out[8];
    std::memset(out, 0xA5, sizeof out);
    const int32_t got = AlsaEventBytes(event, out, room);
    ASSERT_GE(got, 0) << i;
    ASSERT_LE(got, room) << i;
    for (size_t b = static_cast<size_t>(got); b < sizeof out; ++b) ASSERT_EQ(out[b], 0xA5) << i;
    if (got == 0) {
      ++tally.refused;
      continue;
    }
    ++tally.whole;
    if (event.type == SND_SEQ_EVENT_SYSEX) {
      ASSERT_EQ(std::memcmp(out, sysex, static_cast<size_t>(got)), 0) << i;
      continue;
    }
    ASSERT_GE(out[0], 0x80) << i;
    for (int32_t b = 1; b < got; ++b) ASSERT_LT(out[b], 0x80) << i;
    if (out[0] >= 0xF0 || got < 2) continue;
    MidiOutMessage message{static_cast<uint8_t>(got), {out[0], out[1], got > 2 ? out[2] : uint8_t{0}}};
    snd_seq_event_t back;
    ASSERT_TRUE(AlsaMessageEvent(message, back)) << i;
    uint8_t again[3] = {};
    ASSERT_EQ(AlsaEventBytes(back, again, 3), got) << i;
    ASSERT_EQ(std::memcmp(again, out, static_cast<size_t>(got)), 0) << i;
  }
  std::printf("%s\n", tally.Line("alsa events").c_str());
}
