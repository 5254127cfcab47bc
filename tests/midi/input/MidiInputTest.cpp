// The read procedure over packet lists: what each packet queues and records, what thru
// forwards, and what the remote-control filters take.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/midi/ProcessorLibrary.h"
#include "midi/input/MidiInput.h"
#include "midi/queues/MidiOutput.h"
#include "midi/queues/MidiQueues.h"
#include "midi/queues/MidiState.h"
#include "midi/input/RemoteControl.h"

namespace {

// Reads pairs of hex digits with optional spaces between them; "" gives an empty vector, which the
// empty-packet row relies on.
std::vector<uint8_t> Hex(const char* text) {
  std::vector<uint8_t> bytes;
  std::string s(text);
  for (size_t i = 0; i < s.size();) {
    while (i < s.size() && s[i] == ' ') ++i;
    // Trailing spaces end here; without this, stoul would get an empty string and throw.
    if (i >= s.size()) break;
    bytes.push_back(static_cast<uint8_t>(std::stoul(s.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return bytes;
}

int32_t gForwards = 0;
void CountForward(void*) noexcept { ++gForwards; }
const MidiThru kThru{CountForward, nullptr};

// The state under test is global, so each test starts from empty queues, cleared cells and no
// processors. The source is nonzero because a list is ignored without one, and thru is off unless
// a test turns it on.
struct MidiInput : ::testing::Test {
  void SetUp() override {
    ResetMidiQueues();
    ClearMidiState();
    ResetRemoteControl();
    ClearProcessors();
    gMidiSource = 1;
    gMidiThru = 0;
    gMidiDestination = 0;
    gForwards = 0;
  }
  void TearDown() override {
    gMidiSource = 0;
    ClearProcessors();
  }
  // All packets go to the read procedure in one call, so gForwards counts lists, not packets.
  static void Read(const std::vector<std::vector<uint8_t>>& packets) {
    std::vector<MidiPacket> list;
    for (const auto& p : packets) list.emplace_back(p.data(), p.size());
    MidiReadProc(list, kThru);
  }
  // Pops until the queue is empty, so a second call returns only what was queued since.
  static std::vector<MidiEvent> Drain(bool notes) {
    std::vector<MidiEvent> events;
    MidiEvent e;
    while (notes ? PopEvent(gNoteQueue, e) : PopEvent(gChannelQueue, e)) events.push_back(e);
    return events;
  }
};

// The cell's row is a status byte. Its column is the first data byte for notes, controllers and
// poly pressure, 0 for program change and channel pressure, and 64 for pitch bend.
struct PacketCase {
  const char* name;
  const char* packet;
  std::vector<MidiEvent> notes;
  std::vector<MidiEvent> channel;
  uint8_t row, column, value;  // one state cell the packet leaves as given
};

// The flag is compared too: the table expects 0xFF for messages with two data bytes and 0x00 for
// those with one, whose data1 is repeated in data2.
bool Same(const std::vector<MidiEvent>& a, const std::vector<MidiEvent>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].status != b[i].status || a[i].data1 != b[i].data1 || a[i].data2 != b[i].data2 ||
        a[i].flag != b[i].flag) {
      return false;
    }
  }
  return true;
}

// In "90 3C F8 64" the clock byte is skipped and the note completes, while F4 in the same place
// discards it. In "90 3C 64 3E 50" the second pair has no status of its own, so nothing is queued
// for it and cell 0x90/0x3E stays 0.
const PacketCase kPackets[] = {
    {"note, clock byte, control change", "90 3C 64 F8 B0 07 50", {{0x90, 0x3C, 0x64, 0xFF}}, {{0xB0, 0x07, 0x50, 0xFF}}, 0xB0, 0x07, 0x50},
    {"clock byte inside a note", "90 3C F8 64", {{0x90, 0x3C, 0x64, 0xFF}}, {}, 0x90, 0x3C, 0x64},
    {"reset byte inside a controller", "B0 07 FF 50", {}, {{0xB0, 0x07, 0x50, 0xFF}}, 0xB0, 0x07, 0x50},
    {"running status gives the first only", "90 3C 64 3E 50", {{0x90, 0x3C, 0x64, 0xFF}}, {}, 0x90, 0x3E, 0},
    {"a status cuts a note", "90 3C B0 07 50", {}, {{0xB0, 0x07, 0x50, 0xFF}}, 0x90, 0x3C, 0},
    {"undefined F4 cuts a note", "90 3C F4 64", {}, {}, 0x90, 0x3C, 0},
    {"packet ends mid-message", "B0 07", {}, {}, 0xB0, 0x07, 0},
    {"lone status", "C0", {}, {}, 0xC0, 0, 0},
    {"stray data bytes", "3C 64 7F", {}, {}, 0x90, 0x3C, 0},
    {"empty packet", "", {}, {}, 0x90, 0, 0},
    {"sysex alone", "F0 7E 01 02 F7", {}, {}, 0x90, 0x7E, 0},
    {"a status inside sysex starts a message", "F0 7E 90 3C 64 F7", {{0x90, 0x3C, 0x64, 0xFF}}, {}, 0x90, 0x3C, 0x64},
    {"program change records program + 1", "C2 05", {}, {{0xC2, 0x05, 0x05, 0x00}}, 0xC2, 0, 6},
    {"channel pressure", "D2 33", {}, {{0xD2, 0x33, 0x33, 0x00}}, 0xD2, 0, 0x33},
    {"pitch bend by its MSB in column 64", "E1 01 40", {}, {{0xE1, 0x01, 0x40, 0xFF}}, 0xE1, 64, 0x40},
    {"poly pressure", "A3 3C 22", {}, {{0xA3, 0x3C, 0x22, 0xFF}}, 0xA3, 0x3C, 0x22},
    {"note off clears the key in row 9n", "80 3C 40", {{0x80, 0x3C, 0x40, 0xFF}}, {}, 0x90, 0x3C, 0},
    {"remote controller is taken", "B9 01 40", {}, {}, 0xB9, 0x01, 0},
    {"remote note is taken", "99 3C 64", {}, {}, 0x99, 0x3C, 0},
};

}  // namespace

TEST_F(MidiInput, EachPacketQueuesAndRecordsWhatItsWholeMessagesSay) {
  for (const PacketCase& c : kPackets) {
    // Rows share cells: the first leaves 0x64 at 0x90/0x3C, where "a status cuts a note" expects
    // 0, so every row needs a fresh state.
    SetUp();
    Read({Hex(c.packet)});
    EXPECT_TRUE(Same(Drain(true), c.notes)) << c.name;
    EXPECT_TRUE(Same(Drain(false), c.channel)) << c.name;
    EXPECT_EQ(MidiStateValue(c.row, c.column), c.value) << c.name;
  }
}

TEST_F(MidiInput, AReceivedNoteOffIsOfferedToTheProcessorsLikeAVelocityZeroNote) {
  // Trigger keys 61 and 62 on channel 3: the other keys pass unchanged.
  AddProcessor([](MidiProcessorRecord& p) {
    // Channels count from 0 here, so 2 matches status bytes 0x82 and 0x92.
    p.noteInChannel = 2;
    p.nextKey = 0x3D;
    p.previousKey = 0x3E;
  });
  // A nonzero value is stored first, so the 0 read later shows that the note-off cleared it.
  RecordMidiState(0x92, 0x3C, 99);
  // Key 0x3C is no trigger and is queued. The note-off of 0x3D and the velocity-zero note-on of
  // 0x3E are both taken, so neither reaches the queue.
  Read({Hex("82 3C 40"), Hex("82 3D 40"), Hex("92 3E 00")});
  EXPECT_EQ(MidiStateValue(0x92, 0x3C), 0);
  // A note-off is recorded in row 0x92, never in a row of its own status.
  EXPECT_EQ(MidiStateValue(0x82, 0x3C), 0);
  EXPECT_TRUE(Same(Drain(true), {{0x82, 0x3C, 0x40, 0xFF}}));
}

TEST_F(MidiInput, ThruForwardsTheWholeListOnceBeforeParsingEvenWhatTheFiltersTake) {
  const struct {
    int16_t thru;
    uint32_t destination;
    uint32_t source;
    int32_t forwards;
    size_t channelEvents;
  } cases[] = {
      {1, 3, 1, 1, 1},  // the remote controller is forwarded but not queued
      {0, 3, 1, 0, 1},
      {1, 0, 1, 0, 1},
      {1, 3, 0, 0, 0},  // no source: the list is ignored
  };
  for (const auto& c : cases) {
    // SetUp must run before the assignments below, because it resets the same three settings.
    SetUp();
    gMidiThru = c.thru;
    gMidiDestination = c.destination;
    gMidiSource = c.source;
    Read({Hex("B9 01 40"), Hex("B0 07 50")});
    EXPECT_EQ(gForwards, c.forwards);
    EXPECT_EQ(Drain(false).size(), c.channelEvents);
    EXPECT_EQ(MidiStateValue(0xB9, 0x01), 0);
  }
}

TEST_F(MidiInput, AProcessorThatTakesAMessageKeepsItOutOfTheQueues) {
  AddProcessor([](MidiProcessorRecord& p) { p.noteOutKind = kNoteOnKind; });
  for (const int32_t kind : {kControlChangeKind, kProgramChangeKind, kChannelPressureKind,
                             kPitchBendKind}) {
    AddProcessor([kind](MidiProcessorRecord& p) {
      p.side = kMidiProcessorControllerSide;
      p.controlInKind = kind;
      // Only the controller processor is tied to a number, 7. With -1 the others take their
      // message whatever its first data byte, such as program 5 or pressure 0x10.
      p.controlInData1 = kind == kControlChangeKind ? 7 : -1;
    });
  }
  // Seven messages in one packet: the processors take the first six, and controller 8 passes
  // because it is not number 7.
  Read({Hex("B0 07 50 C0 05 D0 10 E0 00 40 90 3C 64 80 3C 00 B0 08 01")});
  EXPECT_TRUE(Same(Drain(false), {{0xB0, 0x08, 0x01, 0xFF}}));
  EXPECT_TRUE(Drain(true).empty());
  // A taken message leaves no trace in the state table either, so the cell of controller 7 does
  // not become 0x50.
  EXPECT_EQ(MidiStateValue(0xB0, 0x07), 0);
}
