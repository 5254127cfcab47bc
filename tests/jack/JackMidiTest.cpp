// MIDI as a real client of the test's JACK server: a peer client's packet into "Vorn Input"
// is queued and plays a voice, thru and posted notes come out of "Vorn Output", a patchbay
// connection is taken, and the program goes on when the server dies.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "JackMidiPeer.h"
#include "JackServer.h"
#include "NoteScene.h"
#include "ProcessorLibrary.h"
#include "engine/EngineControl.h"
#include "midi/queues/MidiDoors.h"
#include "midi/queues/MidiOutput.h"
#include "midi/queues/MidiQueues.h"
#include "midi/setup/MidiSetup.h"
#include "midi/queues/MidiState.h"
#include "midi/input/RemoteControl.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/midi/MidiFlags.h"
#include "platform/realtime/EngineLock.h"
#include "tests/support/AllocationTripwire.h"

namespace {

// WaitFor is given a plain function without arguments, so Received leaves the count to wait for
// here before PeerHasEvents reads it.
int32_t gWantedEvents = 0;
bool PeerHasEvents() { return PeerReceivedCount() >= gWantedEvents; }
bool NotePending() { return PendingEvents(gNoteQueue) >= 1; }
bool ServerGone() { return gMidiServerGone.load() != 0; }

int32_t Find(const MidiEndpointList& list, const std::string& name) {
  for (int32_t i = 0; i < list.count; ++i) {
    if (name == list.names[i]) return i;
  }
  return -1;
}

// The length is passed explicitly because a message may hold zero bytes: B0 40 00 would lose its
// last byte if read as a C string.
std::string Bytes(const PeerEvent& event) {
  return std::string(reinterpret_cast<const char*>(event.bytes), static_cast<size_t>(event.length));
}

std::atomic<int32_t> gCallbackPosts{0};
constexpr int32_t kPostsEach = 100;
// Posts one note per call until 100 are out, then stays quiet. The running count doubles as the
// key, 0 to 99, which fits a MIDI data byte, and status 0x91 tells these notes from the main
// thread's 0x90.
int32_t PostingProc(const AudioBufferList*, AudioBufferList*) noexcept {
  const int32_t k = gCallbackPosts.load(std::memory_order_relaxed);
  if (k < kPostsEach) {
    PostNote(0x91, static_cast<uint8_t>(k), 1);
    gCallbackPosts.store(k + 1, std::memory_order_release);
  }
  return 0;
}

struct JackMidi : NoteScene {
  void SetUp() override {
    NoteScene::SetUp();
    ASSERT_TRUE(StartJackServer(server));
    ASSERT_TRUE(OpenJackMidiPeer("vorn-peer"));
    // The back end's name must be in the environment before InitMidi runs, and the peer's ports
    // must exist by then, since the endpoint lists are searched right after it.
    setenv("VORNX_MIDI", "jack", 1);
    gMidiThru = 1;
    ASSERT_EQ(InitMidi(), 0);
    ASSERT_STREQ(gMidiBackend->name, "jack");
    const int32_t source = Find(gMidiSources, "vorn-peer:out");
    const int32_t destination = Find(gMidiDestinations, "vorn-peer:in");
    ASSERT_GE(source, 0);
    ASSERT_GE(destination, 0);
    EXPECT_EQ(Find(gMidiSources, "Vorn X:Vorn Output"), -1);  // our own ports are not listed
    // The popup counts from one while the list counts from zero, so the source at index 0 is
    // chosen as value 1.
    gMidiSourcePopup.value = source + 1;
    ASSERT_EQ(MidiSetupWindowHandler(kCommandMidiInput), 0);
    gMidiDestinationPopup.value = destination + 1;
    ASSERT_EQ(MidiSetupWindowHandler(kCommandMidiOutput), 0);
  }
  void TearDown() override {
    // Our MIDI closes while the peer and server are still up, and the variable is unset so that it
    // does not carry over into later tests in this process.
    CloseMidi();
    CloseJackMidiPeer();
    StopJackServer(server);
    unsetenv("VORNX_MIDI");
    NoteScene::TearDown();
  }
  static void Send(int32_t port, const char* bytes, int32_t length) {
    ASSERT_TRUE(PeerSend(port, reinterpret_cast<const uint8_t*>(bytes), length));
  }
  // The count is a total for the whole test, not for the latest send: after Received(1), the next
  // message is awaited with Received(2).
  static bool Received(int32_t count) {
    gWantedEvents = count;
    return WaitFor(PeerHasEvents, 20.0);
  }
  JackServer server;
};

}  // namespace

TEST_F(JackMidi, APacketFromTheSourcePlaysAVoiceAndComesBackByteForByte) {
  Map(0, 0, 60, 60, 0);
  const uint64_t allocations = gRealtimeAllocations.load();
  const uint64_t frees = gRealtimeFrees.load();
  // One packet holds three messages: a note-on for key 60, a one-byte clock and controller 7 at
  // 0x50. It returns as a single event, while the note and the controller each add one entry to
  // their own queue and the clock adds none.
  const char packet[] = "\x90\x3C\x64\xF8\xB0\x07\x50";
  Send(0, packet, 7);
  ASSERT_TRUE(Received(1));
  EXPECT_EQ(Bytes(PeerReceived(0)), std::string(packet, 7));
  EXPECT_EQ(PendingEvents(gNoteQueue), 1u);
  EXPECT_EQ(PendingEvents(gChannelQueue), 1u);
  EXPECT_EQ(MidiStateValue(0xB0, 7), 0x50);
  // Rendering also drains the queues, which the empty channel queue expected further down depends
  // on.
  Render(1);
  EXPECT_EQ(ActiveCount(), 1);

  // A controller on the remote channel reaches the peer but neither the queues nor the state.
  Send(0, "\xB9\x01\x40", 3);
  ASSERT_TRUE(Received(2));
  EXPECT_EQ(Bytes(PeerReceived(1)), std::string("\xB9\x01\x40", 3));
  EXPECT_EQ(PendingEvents(gChannelQueue), 0u);
  EXPECT_EQ(MidiStateValue(0xB9, 1), 0);
  // The remote value is inverted: 0x40 is 64, so 127 - 64 = 63 is stored.
  EXPECT_EQ(gRemoteFlags[6].load(), 127 - 0x40);
  EXPECT_EQ(gRealtimeAllocations.load(), allocations);  // the JACK process thread included
  EXPECT_EQ(gRealtimeFrees.load(), frees);
}

TEST_F(JackMidi, AKeyMappedNoteAndItsNoteOffPlayAndReleaseTheMappedKeyWhileThruSendsTheOriginal) {
  Map(0, 0, 0, 127, 0);
  // The table adds 12 to its index, so key 0x3C, which is 60, plays as 72.
  TableRecord* octaveUp = MakeTable(128, [](int32_t i) { return static_cast<float>(i + 12); });
  AddProcessor([octaveUp](MidiProcessorRecord& p) {
    p.noteOutKind = kNoteOnKind;
    UseNoteTable(p, octaveUp);
  });
  Send(0, "\x90\x3C\x64", 3);
  ASSERT_TRUE(Received(1));
  EXPECT_EQ(Bytes(PeerReceived(0)), std::string("\x90\x3C\x64", 3));
  Render(1);
  ASSERT_EQ(ActiveCount(), 1);
  EXPECT_EQ(Active(0)->Key, 72);
  EXPECT_EQ(Active(0)->KeyHeld, 1);
  Send(0, "\x80\x3C\x40", 3);
  ASSERT_TRUE(Received(2));
  EXPECT_EQ(Bytes(PeerReceived(1)), std::string("\x80\x3C\x40", 3));
  Render(1);
  ASSERT_EQ(ActiveCount(), 1);
  EXPECT_EQ(Active(0)->KeyHeld, 0);
  // The note-off came in for key 60, yet it is the mapped key 72 whose state must be cleared.
  EXPECT_EQ(MidiStateValue(0x90, 72), 0);
}

TEST_F(JackMidi, ASustainedNoteSoundsThroughItsNoteOffAndIsReleasedWhenThePedalGoesUp) {
  Map(0, 0, 60, 60, 0);
  // Reads the first active voice, so ActiveCount must be checked before each call. A finished
  // envelope counts as released too, as a short release may end within the rendered buffer.
  const auto releasing = [] {
    const AmpEnvelopeRunner& amp = Active(0)->AmpEnvelope;
    return amp.Stage == kStageRelease || amp.Stage == kStageDone;
  };
  Send(0, "\x90\x3C\x64", 3);
  ASSERT_TRUE(Received(1));
  Send(0, "\xB0\x40\x7F", 3);
  ASSERT_TRUE(Received(2));
  Render(1);
  ASSERT_EQ(ActiveCount(), 1);
  Send(0, "\x80\x3C\x40", 3);
  ASSERT_TRUE(Received(3));
  Render(2);
  ASSERT_EQ(ActiveCount(), 1);
  // The key is already up here, so the pedal alone keeps the envelope out of its release.
  EXPECT_EQ(Active(0)->KeyHeld, 0);
  EXPECT_FALSE(releasing()) << "the pedal holds the note";
  Send(0, "\xB0\x40\x00", 3);
  ASSERT_TRUE(Received(4));
  Render(1);
  ASSERT_EQ(ActiveCount(), 1);
  EXPECT_TRUE(releasing());
}

TEST_F(JackMidi, APortConnectedInThePatchbayIsTakenAsTheUsersChoice) {
  // SetUp chose the peer's port 0 as the source; this joins port 1 from outside, without the setup
  // window.
  ASSERT_TRUE(PeerConnect(1, "Vorn X:Vorn Input"));
  Send(1, "\x90\x3D\x50", 3);
  ASSERT_TRUE(WaitFor(NotePending, 20.0));
  MidiEvent event;
  // The event is popped directly, with no Render before it, because rendering would consume the
  // queue.
  ASSERT_TRUE(PopEvent(gNoteQueue, event));
  EXPECT_EQ(event.status, 0x90);
  EXPECT_EQ(event.data1, 0x3D);
  EXPECT_EQ(event.data2, 0x50);
}

TEST_F(JackMidi, NotesPostedFromTheMainThreadAndTheDriversCallbackArriveWholeInOrder) {
  // The engine stops so that PostingProc can take its place on the offline device; StartAudio at
  // the end brings it back.
  StopAudio();
  gCallbackPosts = 0;
  InstallOfflineCallbacks(nullptr, PostingProc);
  std::thread driver([] {
    while (gCallbackPosts.load(std::memory_order_acquire) < kPostsEach) RenderOfflineBuffers(1);
  });
  for (int32_t k = 0; k < kPostsEach; ++k) PostNote(0x90, static_cast<uint8_t>(k), 1);
  driver.join();
  RemoveOfflineCallbacks();
  ASSERT_TRUE(Received(2 * kPostsEach));
  // Order is checked per sender, as the two may interleave freely: the low status bit picks slot 0
  // for 0x90 and slot 1 for 0x91. After a mismatch the slot moves on from the key received, so if
  // 7 follows 5 one failure is reported and 8 is expected next.
  int32_t next[2] = {0, 0};
  for (int32_t e = 0; e < PeerReceivedCount(); ++e) {
    const PeerEvent& event = PeerReceived(e);
    ASSERT_EQ(event.length, 3);
    ASSERT_TRUE(event.bytes[0] == 0x90 || event.bytes[0] == 0x91);
    int32_t& expected = next[event.bytes[0] & 1];
    EXPECT_EQ(event.bytes[1], expected);
    expected = event.bytes[1] + 1;
    EXPECT_EQ(event.bytes[2], 1);
  }
  EXPECT_EQ(next[0], kPostsEach);
  EXPECT_EQ(next[1], kPostsEach);
  StartAudio();
}

TEST_F(JackMidi, WhenTheServerDiesPostingAndDispatchGoOnAndSendsAreCountedAsDropped) {
  StopJackServer(server);
  ASSERT_TRUE(WaitFor(ServerGone, 20.0));
  // Read after the server is known to be gone, so that the single post below accounts for the
  // whole difference.
  const uint32_t dropped = gMidiSendsDropped.load();
  Map(0, 0, 60, 60, 0);
  PostNote(0x90, 60, 100);
  EXPECT_EQ(gMidiSendsDropped.load(), dropped + 1);
  // The failed send does not keep the note from the engine: it is still queued and plays on the
  // next render.
  EXPECT_EQ(PendingEvents(gNoteQueue), 1u);
  Render(1);
  EXPECT_EQ(ActiveCount(), 1);
  // Closing with the server dead is part of the test; TearDown then calls CloseMidi a second time.
  CloseMidi();
}
