// The remote-control filters with the default settings (channel 9 0-based, controllers X 1
// and Y 6, notes 60 to 63, both axes inverted), and with changed settings.
#include <gtest/gtest.h>

#include <cstdint>

#include "midi/input/RemoteControl.h"

namespace {

enum class Filter { Note, Controller, Program };

struct RemoteCase {
  const char* name;
  Filter filter;
  uint8_t status, data1, data2;
  bool consumed;
  int32_t flag;   // the request byte set, -1 for none
  uint8_t value;  // its value
};

const RemoteCase kCases[] = {
    {"note 1 recalls pane 2", Filter::Note, 0x99, 60, 100, true, 3, 1},
    {"note 2 recalls pane 3", Filter::Note, 0x99, 61, 1, true, 2, 1},
    {"note 3 recalls pane 4", Filter::Note, 0x99, 62, 127, true, 0, 1},
    {"note 4 recalls pane 5", Filter::Note, 0x99, 63, 64, true, 1, 1},
    {"velocity 0 consumed, no request", Filter::Note, 0x99, 60, 0, true, -1, 0},
    {"note off consumed, no request", Filter::Note, 0x89, 61, 64, true, -1, 0},
    {"other key", Filter::Note, 0x99, 64, 100, false, -1, 0},
    {"other channel", Filter::Note, 0x98, 60, 100, false, -1, 0},
    {"X inverted: 0 stores 127", Filter::Controller, 0xB9, 1, 0, true, 6, 127},
    {"Y inverted: 100 stores 27", Filter::Controller, 0xB9, 6, 100, true, 5, 27},
    {"other controller", Filter::Controller, 0xB9, 7, 10, false, -1, 0},
    {"controller on another channel", Filter::Controller, 0xB8, 1, 10, false, -1, 0},
    {"controller filter refuses a note", Filter::Controller, 0x99, 1, 10, false, -1, 0},
    {"program chooses the Snap Set", Filter::Program, 0xC9, 5, 0, true, 4, 5},
    {"program on another channel", Filter::Program, 0xC0, 5, 0, false, -1, 0},
    {"program filter refuses a controller", Filter::Program, 0xB9, 5, 0, false, -1, 0},
};

struct RemoteControl : ::testing::Test {
  void SetUp() override { ResetRemoteControl(); }
  void TearDown() override { ResetRemoteControl(); }
  // The program filter gets no data2, because a program change carries one data byte; the data2
  // column of its rows is unused.
  static bool Offer(const RemoteCase& c) {
    switch (c.filter) {
      case Filter::Note: return RemoteControlNote(c.status, c.data1, c.data2);
      case Filter::Controller: return RemoteControlController(c.status, c.data1, c.data2);
      default: return RemoteControlProgram(c.status, c.data1);
    }
  }
};

}  // namespace

TEST_F(RemoteControl, EachFilterTakesItsMessagesOnTheRemoteChannelAndSetsItsRequestByte) {
  for (const RemoteCase& c : kCases) {
    // Clears the request byte left by the case before, which would otherwise be counted against
    // this one.
    ResetRemoteControl();
    EXPECT_EQ(Offer(c), c.consumed) << c.name;
    // Looks at the whole set of bytes, so a filter that also sets a neighbour's byte fails. With a
    // flag of -1 no index matches and each byte must still be 0.
    for (int32_t f = 0; f < kRemoteFlagCount; ++f) {
      EXPECT_EQ(gRemoteFlags[f].load(), f == c.flag ? c.value : 0) << c.name << " byte " << f;
    }
  }
}

TEST_F(RemoteControl, DirectAxesStoreTheValueAndSettingsOutOfRangeMatchNothing) {
  // With the axis direct, 20 is stored as 20; inverted it would be 127 - 20 = 107.
  gRemoteControl.xDirect = 1;
  gRemoteControl.yDirect = 7;  // any non-zero is direct
  EXPECT_TRUE(RemoteControlController(0xB9, 1, 20));
  EXPECT_TRUE(RemoteControlController(0xB9, 6, 30));
  EXPECT_EQ(gRemoteFlags[6].load(), 20);
  EXPECT_EQ(gRemoteFlags[5].load(), 30);

  gRemoteControl.note1 = 60 + 256;  // would match key 60 if cut to a byte
  // -255 cut to a byte is 1, the default X controller that was accepted above, so the comparison
  // has to use the full integer.
  gRemoteControl.controllerX = -255;
  EXPECT_FALSE(RemoteControlNote(0x99, 60, 100));
  EXPECT_FALSE(RemoteControlController(0xB9, 1, 20));
  // 25 has the low four bits of 9, so it would match status 0x99 if the setting were masked to a
  // channel nibble.
  gRemoteControl.channel = 16 + 9;
  // Key 61 still belongs to the untouched second note, so only the channel setting can refuse it.
  // Key 60 would prove nothing here, since its setting was changed above.
  EXPECT_FALSE(RemoteControlNote(0x99, 61, 100));
  EXPECT_FALSE(RemoteControlProgram(0xC9, 1));
}
