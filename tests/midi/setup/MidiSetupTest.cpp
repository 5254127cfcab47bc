// InitMidi and the Midi Setup commands on a fake back end: saved indexes and their fallback,
// pop-up values and names, the four commands and their results, a vanished endpoint.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "midi/setup/MidiEndpointNames.h"
#include "midi/input/MidiInput.h"
#include "midi/queues/MidiOutput.h"
#include "midi/setup/MidiSetup.h"
#include "platform/midi/MidiBackends.h"

namespace {

// Both the script and the record of the fake back end: the tests set the lists and the failing
// port, and the fake functions write down which index was last accepted.
struct FakeMidi {
  const char* sources[3];
  int32_t sourceCount;
  const char* destinations[3];
  int32_t destinationCount;
  // This and chosenDestination stay at -1 until a call succeeds, so -1 proves that nothing was
  // connected or chosen.
  int32_t connectedSource;
  int32_t chosenDestination;
  int32_t goneSource;  // connecting it fails, as for a port gone since the list
  int32_t closes;
};
FakeMidi gFake;

int32_t FakeOpen(const MidiHooks&, MidiEndpointList& sources,
                 MidiEndpointList& destinations) noexcept {
  sources.count = gFake.sourceCount;
  // Only the first sourceCount names are read; the entries after them are null and must not reach
  // strcpy.
  for (int32_t i = 0; i < gFake.sourceCount; ++i) std::strcpy(sources.names[i], gFake.sources[i]);
  destinations.count = gFake.destinationCount;
  for (int32_t i = 0; i < gFake.destinationCount; ++i) {
    std::strcpy(destinations.names[i], gFake.destinations[i]);
  }
  return 0;
}
int32_t FakeConnect(int32_t index) noexcept {
  // A refused index returns before the record is written, so connectedSource keeps the last source
  // that was really connected.
  if (index < 0 || index >= gFake.sourceCount || index == gFake.goneSource) return ENODEV;
  gFake.connectedSource = index;
  return 0;
}
int32_t FakeChoose(int32_t index) noexcept {
  if (index < 0 || index >= gFake.destinationCount) return ENODEV;
  gFake.chosenDestination = index;
  return 0;
}
// The fake has no thread of its own that waits for input, so there is nothing to wake.
void FakeWake() noexcept {}
void FakeClose() noexcept { ++gFake.closes; }
const MidiBackend kFake{"fake", FakeOpen, FakeConnect, FakeChoose, FakeWake, FakeClose};

// Gives each test a fresh fake with two sources and one destination, and puts the global Midi
// settings back afterwards.
struct MidiSetup : ::testing::Test {
  void SetUp() override {
    gFake = FakeMidi{{"Keys:out", "Pads:out", nullptr}, 2, {"Synth:in", nullptr, nullptr}, 1, -1, -1, -1, 0};
    // The choice must be in place before a test calls InitMidi, which otherwise would not open the
    // fake.
    SetMidiBackendChoice(&kFake);
  }
  void TearDown() override {
    // Closed while the fake is still the chosen back end; only then is the choice withdrawn.
    CloseMidi();
    SetMidiBackendChoice(nullptr);
    gMidiThru = 0;
    // The saved indexes are globals that InitMidi reads, so a value left here would carry over
    // into the next test.
    gMidiSourceIndex = gMidiDestinationIndex = 0;
  }
};

}  // namespace

// Source 5 of two falls back to 0, and so do -1 and destination 1 when only one destination is
// listed. Source 1 is in range and stays. A saved thru of 7 becomes 1.
TEST_F(MidiSetup, SavedIndexesOutOfRangeFallBackToTheFirstAndThePopupsShowTheChoice) {
  const struct {
    int16_t savedSource, savedDestination, savedThru;
    int16_t source, destination, thru;
  } cases[] = {{5, 0, 7, 0, 0, 1}, {1, -3, 0, 1, 0, 0}, {-1, 1, 1, 0, 0, 1}};
  for (const auto& c : cases) {
    gMidiSourceIndex = c.savedSource;
    gMidiDestinationIndex = c.savedDestination;
    gMidiThru = c.savedThru;
    ASSERT_EQ(InitMidi(), 0);
    EXPECT_EQ(gMidiSourceIndex, c.source);
    // Three numberings are in play: the saved index counts from 0, while the pop-up and
    // gMidiSource count from 1. Index 1, "Pads:out", is therefore shown and stored as 2.
    EXPECT_EQ(gMidiSourcePopup.value, c.source + 1);
    EXPECT_EQ(gMidiSourcePopup.maximum, 2);
    EXPECT_STREQ(gMidiSourcePopup.items[1], "Pads:out");
    EXPECT_EQ(gFake.connectedSource, c.source);
    EXPECT_EQ(gMidiSource.load(), static_cast<uint32_t>(c.source + 1));
    EXPECT_EQ(gMidiDestinationIndex, c.destination);
    EXPECT_EQ(gMidiDestinationPopup.value, c.destination + 1);
    EXPECT_EQ(gMidiDestination.load(), static_cast<uint32_t>(c.destination + 1));
    EXPECT_EQ(gMidiThru.load(), c.thru);
    EXPECT_EQ(gMidiThruCheckbox, c.thru);
  }
}

// The saved index 3 is replaced by 0 and the pop-up value is 1 although its maximum is 0, so
// neither tells that the list is empty. The stored source and destination do: 0 stands for none.
TEST_F(MidiSetup, WithNothingListedNoSourceIsConnectedAndInputIsIgnored) {
  gFake.sourceCount = gFake.destinationCount = 0;
  gMidiSourceIndex = 3;
  ASSERT_EQ(InitMidi(), 0);
  EXPECT_EQ(gMidiSourceIndex, 0);
  EXPECT_EQ(gMidiSourcePopup.value, 1);
  EXPECT_EQ(gMidiSourcePopup.maximum, 0);
  EXPECT_EQ(gFake.connectedSource, -1);
  EXPECT_EQ(gMidiSource.load(), 0u);
  EXPECT_EQ(gMidiDestination.load(), 0u);
}

TEST_F(MidiSetup, TheFourCommandsAndTheirResults) {
  ASSERT_EQ(InitMidi(), 0);
  // The pop-up is set first, as a user's choice would set it, and the command then reads it: item
  // 2 connects index 1.
  gMidiSourcePopup.value = 2;
  EXPECT_EQ(MidiSetupWindowHandler(kCommandMidiInput), 0);
  EXPECT_EQ(gFake.connectedSource, 1);
  EXPECT_EQ(gMidiSourceIndex, 1);
  EXPECT_EQ(gMidiSource.load(), 2u);
  // 0 is below the first item, so the command is not handled and the earlier choice stays.
  gMidiSourcePopup.value = 0;
  EXPECT_EQ(MidiSetupWindowHandler(kCommandMidiInput), kEventNotHandledErr);
  EXPECT_EQ(gMidiSourceIndex, 1);

  gMidiDestinationPopup.value = 1;
  EXPECT_EQ(MidiSetupWindowHandler(kCommandMidiOutput), 0);
  EXPECT_EQ(gFake.chosenDestination, 0);
  EXPECT_EQ(gMidiDestination.load(), 1u);
  gMidiDestinationPopup.value = -1;
  EXPECT_EQ(MidiSetupWindowHandler(kCommandMidiOutput), kEventNotHandledErr);

  // The command toggles: thru starts at 0, goes to 1 and returns to 0, with the checkbox following
  // each time.
  EXPECT_EQ(MidiSetupWindowHandler(kCommandMidiThru), 0);
  EXPECT_EQ(gMidiThru.load(), 1);
  EXPECT_EQ(gMidiThruCheckbox, 1);
  EXPECT_EQ(MidiSetupWindowHandler(kCommandMidiThru), 0);
  EXPECT_EQ(gMidiThru.load(), 0);
  EXPECT_EQ(gMidiThruCheckbox, 0);

  ShowMidiSetupWindow();
  EXPECT_EQ(gMidiSetupWindowVisible, 1);
  EXPECT_EQ(MidiSetupWindowHandler(kCommandMidiOK), 0);
  EXPECT_EQ(gMidiSetupWindowVisible, 0);
  // A command that is none of the four is reported as not handled.
  EXPECT_EQ(MidiSetupWindowHandler(FourCharCode("quit")), kEventNotHandledErr);
}

TEST_F(MidiSetup, ASourceGoneSinceTheListKeepsThePreviousOneAndIsStillHandled) {
  ASSERT_EQ(InitMidi(), 0);
  // Set only after InitMidi, so the port is still in the list and the pop-up but can no longer be
  // connected.
  gFake.goneSource = 1;
  gMidiSourcePopup.value = 2;
  EXPECT_EQ(MidiSetupWindowHandler(kCommandMidiInput), 0);
  // InitMidi connected index 0, and the failed attempt on index 1 leaves the fake, the saved index
  // and the stored source as they were.
  EXPECT_EQ(gFake.connectedSource, 0);
  EXPECT_EQ(gMidiSourceIndex, 0);
  EXPECT_EQ(gMidiSource.load(), 1u);
  // Unlike 0 or -1 in the test above, a value past the end of the list comes back as handled,
  // though the old destination stays.
  gMidiDestinationPopup.value = 2;  // beyond the one destination listed
  EXPECT_EQ(MidiSetupWindowHandler(kCommandMidiOutput), 0);
  EXPECT_EQ(gMidiDestinationIndex, 0);
  EXPECT_EQ(gMidiDestination.load(), 1u);
}

TEST(MidiMenuNames, CutAtACharacterBoundaryToSixtyThreeBytesOrAQuestionMark) {
  // The lengths put a character on either side of the limit: 62 + 2 bytes is 64, so the é goes as
  // a whole, while 61 + 2 is 63 and it just fits.
  const std::string a62(62, 'a');
  const std::string a61(61, 'a');
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"Keys:out", "Keys:out"},
      {std::string(70, 'x'), std::string(63, 'x')},
      {a62 + "\xC3\xA9", a62},                     // é would end at byte 64
      {a61 + "\xC3\xA9" + "z", a61 + "\xC3\xA9"},  // é ends at byte 63
      {a61 + "\xE2\x82\xAC", a61},                 // € would end at byte 64
      {"Bad \xC3(", "?"},                          // cut sequence
      {"\xC0\x80", "?"},                           // overlong NUL
      {"\xED\xA0\x80", "?"},                       // a surrogate
      {"\xF4\x90\x80\x80", "?"},                   // beyond U+10FFFF
      {std::string(70, 'y') + "\xFF", "?"},        // invalid after the cut is still invalid
      {"", ""},
  };
  for (const auto& c : cases) {
    char shown[kMidiMenuNameBytes];
    MidiMenuName(c.name.c_str(), shown);
    // Comparing as a string also needs the terminating zero to be inside the buffer.
    EXPECT_EQ(std::string(shown), c.shown) << c.name;
  }
}
