// The ALSA sequencer back end without a sound device: events to bytes and back, the sender
// check, and a clear failure where there is no sequencer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/midi/AlsaEvents.h"
#include "platform/midi/AlsaMidi.h"
#include "platform/midi/MidiBackends.h"
#include "platform/midi/MidiFlags.h"
#include "platform/midi/NullMidi.h"

namespace {

// Clearing comes first because it would wipe a type written earlier. It also gives the fields a
// test does not set a known value.
snd_seq_event_t Event(snd_seq_event_type_t type) {
  snd_seq_event_t event;
  snd_seq_ev_clear(&event);
  event.type = type;
  return event;
}

// The casts keep the low eight bits, so a velocity of 200 or a channel of 16 reaches the converter
// as it is and the range check is left to it.
snd_seq_event_t Note(snd_seq_event_type_t type, int channel, int note, int velocity) {
  snd_seq_event_t event = Event(type);
  event.data.note.channel = static_cast<unsigned char>(channel);
  event.data.note.note = static_cast<unsigned char>(note);
  event.data.note.velocity = static_cast<unsigned char>(velocity);
  return event;
}

// Only the channel is narrowed to a byte. The value stays signed, so -1 and the pitch bend limits
// -8192 and 8191 arrive as given.
snd_seq_event_t Control(snd_seq_event_type_t type, int channel, unsigned param, int value) {
  snd_seq_event_t event = Event(type);
  event.data.control.channel = static_cast<unsigned char>(channel);
  event.data.control.param = param;
  event.data.control.value = value;
  return event;
}

// An event that gives no bytes comes back as an empty vector, which is how the table below writes
// a refusal. The room must not exceed 16, the size of the local buffer, and the count must not be
// negative, since it is used as a pointer offset.
std::vector<uint8_t> Bytes(const snd_seq_event_t& event, int32_t room = 16) {
  uint8_t out[16] = {};
  const int32_t n = AlsaEventBytes(event, out, room);
  return std::vector<uint8_t>(out, out + n);
}

}  // namespace

// An empty byte list means the event is refused as a whole, not clamped into range. Pitch bend is
// sent as value + 8192 in two seven-bit halves, low half first: 0 becomes 8192 = 64 * 128, so 0x00
// 0x40, and 8191 becomes 16383, so 0x7F 0x7F. Song position 200 is 1 * 128 + 72, sent as 72 then
// 1.
TEST(AlsaEvents, EachEventGivesItsMidiBytesAndValuesOutOfRangeGiveNone) {
  uint8_t sysex[] = {0xF0, 0x7E, 0x90, 0x3C, 0xF7};
  snd_seq_event_t sys = Event(SND_SEQ_EVENT_SYSEX);
  // The event keeps a pointer to the array, not a copy, so the array must outlive the copies of
  // this event in the table.
  snd_seq_ev_set_sysex(&sys, sizeof sysex, sysex);
  const struct {
    const char* name;
    snd_seq_event_t event;
    std::vector<uint8_t> bytes;
    // Too little room acts differently by type: sysex is cut to it, while a three-byte note with
    // room for two gives nothing.
    int32_t room;
  } cases[] = {
      {"note on", Note(SND_SEQ_EVENT_NOTEON, 3, 60, 100), {0x93, 60, 100}, 16},
      {"note off", Note(SND_SEQ_EVENT_NOTEOFF, 0, 60, 64), {0x80, 60, 64}, 16},
      {"poly pressure", Note(SND_SEQ_EVENT_KEYPRESS, 15, 1, 2), {0xAF, 1, 2}, 16},
      {"controller", Control(SND_SEQ_EVENT_CONTROLLER, 1, 7, 80), {0xB1, 7, 80}, 16},
      {"program", Control(SND_SEQ_EVENT_PGMCHANGE, 2, 0, 5), {0xC2, 5}, 16},
      {"channel pressure", Control(SND_SEQ_EVENT_CHANPRESS, 2, 0, 33), {0xD2, 33}, 16},
      {"pitch bend centre", Control(SND_SEQ_EVENT_PITCHBEND, 0, 0, 0), {0xE0, 0x00, 0x40}, 16},
      {"pitch bend lowest", Control(SND_SEQ_EVENT_PITCHBEND, 0, 0, -8192), {0xE0, 0, 0}, 16},
      {"pitch bend highest", Control(SND_SEQ_EVENT_PITCHBEND, 0, 0, 8191), {0xE0, 0x7F, 0x7F}, 16},
      {"clock", Event(SND_SEQ_EVENT_CLOCK), {0xF8}, 16},
      {"song position", Control(SND_SEQ_EVENT_SONGPOS, 0, 0, 200), {0xF2, 200 - 128, 1}, 16},
      {"sysex whole", sys, {0xF0, 0x7E, 0x90, 0x3C, 0xF7}, 16},
      {"sysex cut to the room", sys, {0xF0, 0x7E, 0x90}, 3},
      {"velocity out of range", Note(SND_SEQ_EVENT_NOTEON, 0, 60, 200), {}, 16},
      {"channel out of range", Note(SND_SEQ_EVENT_NOTEON, 16, 60, 1), {}, 16},
      {"controller number out of range", Control(SND_SEQ_EVENT_CONTROLLER, 0, 128, 1), {}, 16},
      {"controller value out of range", Control(SND_SEQ_EVENT_CONTROLLER, 0, 7, -1), {}, 16},
      {"pitch bend out of range", Control(SND_SEQ_EVENT_PITCHBEND, 0, 0, 8192), {}, 16},
      {"no room", Note(SND_SEQ_EVENT_NOTEON, 0, 60, 1), {}, 2},
      {"not MIDI", Event(SND_SEQ_EVENT_PORT_SUBSCRIBED), {}, 16},
  };
  for (const auto& c : cases) EXPECT_EQ(Bytes(c.event, c.room), c.bytes) << c.name;
}

TEST(AlsaEvents, AnOutgoingMessageBecomesTheEventThatGivesItsBytesBack) {
  // Two-byte messages carry a third byte of 0 that is not compared, because the expected vector
  // ends at the length.
  const MidiOutMessage good[] = {{3, {0x93, 60, 100}}, {3, {0x80, 1, 0}}, {3, {0xA1, 2, 3}},
                                 {3, {0xB2, 7, 80}},   {2, {0xC3, 5, 0}}, {2, {0xD4, 9, 0}},
                                 {3, {0xE5, 0x12, 0x34}}};
  for (const MidiOutMessage& m : good) {
    snd_seq_event_t event;
    ASSERT_TRUE(AlsaMessageEvent(m, event)) << int(m.bytes[0]);
    EXPECT_EQ(Bytes(event), std::vector<uint8_t>(m.bytes, m.bytes + m.length)) << int(m.bytes[0]);
  }
  // Refused in turn: a system message, a note on that is one byte short, a program change that is
  // one byte long, a data byte with its top bit set, a first byte that is no status, and an empty
  // message.
  const MidiOutMessage bad[] = {{1, {0xF8, 0, 0}}, {2, {0x90, 60, 0}}, {3, {0xC0, 5, 0}},
                                {3, {0x90, 0x80, 1}}, {3, {0x3C, 1, 1}}, {0, {0, 0, 0}}};
  for (const MidiOutMessage& m : bad) {
    snd_seq_event_t event;
    EXPECT_FALSE(AlsaMessageEvent(m, event)) << int(m.bytes[0]);
  }
}

TEST(AlsaEvents, OnlyTheChosenSourcesEventsPassOthersAreCounted) {
  // The counter is global and may hold counts from earlier tests, so it starts again from zero
  // here.
  gMidiForeignEvents = 0;
  snd_seq_event_t event = Note(SND_SEQ_EVENT_NOTEON, 0, 60, 1);
  event.source.client = 20;
  event.source.port = 1;
  EXPECT_TRUE(AlsaFromChosenSource(event, AlsaAddress(20, 1)));
  // The client matches but the port does not, so both halves of the address have to agree.
  EXPECT_FALSE(AlsaFromChosenSource(event, AlsaAddress(20, 0)));
  EXPECT_FALSE(AlsaFromChosenSource(event, AlsaAddress(21, 1)));
  // With no source chosen nothing passes, and the event is still counted: this is the third
  // refusal, and the accepted event added none.
  EXPECT_FALSE(AlsaFromChosenSource(event, kNoAlsaAddress));
  EXPECT_EQ(gMidiForeignEvents.load(), 3u);
}

TEST(AlsaMidi, WithoutASequencerOpeningFailsClearlyAndTheChoiceFallsToNone) {
  struct stat info;
  if (stat("/dev/snd/seq", &info) == 0) {
    GTEST_SKIP() << "this machine has an ALSA sequencer; the failure path needs none";
  }
  static MidiEndpointList sources;
  static MidiEndpointList destinations;
  const MidiHooks hooks{nullptr, nullptr};
  EXPECT_NE(gAlsaMidiBackend.open(hooks, sources, destinations), 0);
  // After a failed open these two must answer with errors, and wake and close must still return
  // normally.
  EXPECT_NE(gAlsaMidiBackend.connectSource(0), 0);
  EXPECT_NE(gAlsaMidiBackend.chooseDestination(0), 0);
  gAlsaMidiBackend.wake();
  gAlsaMidiBackend.close();

  // The choice is told to use the back end that cannot open here, and has to end on the null one
  // with both lists empty. The variable is unset straight after the call so that later tests in
  // this process do not inherit it.
  setenv("VORNX_MIDI", "alsa", 1);
  const MidiBackend* opened = OpenMidiBackend(hooks, sources, destinations);
  unsetenv("VORNX_MIDI");
  EXPECT_EQ(opened, &gNullMidiBackend);
  EXPECT_EQ(sources.count, 0);
  EXPECT_EQ(destinations.count, 0);
  opened->close();
}

TEST(AlsaMidi, LiveSequencerPortsAreMadeAndListed) {
  struct stat info;
  if (stat("/dev/snd/seq", &info) != 0) {
    GTEST_SKIP() << "no ALSA sequencer device (/dev/snd/seq) on this machine";
  }
  static MidiEndpointList sources;
  static MidiEndpointList destinations;
  // The input hook ignores what arrives, and the output hook returns false without filling in a
  // message.
  auto read = [](std::span<const MidiPacket>, const MidiThru&) noexcept {};
  auto take = [](MidiOutMessage&) noexcept { return false; };
  ASSERT_EQ(gAlsaMidiBackend.open(MidiHooks{read, take}, sources, destinations), 0);
  // No source name may contain this prefix. An empty list passes too, so the test needs no other
  // ports on the machine.
  for (int32_t i = 0; i < sources.count; ++i) {
    EXPECT_EQ(std::string(sources.names[i]).find("Vorn X:"), std::string::npos);
  }
  gAlsaMidiBackend.close();
}
