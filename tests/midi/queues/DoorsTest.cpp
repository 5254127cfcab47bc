// PostNote and PostChannelMessage: what each post queues, records, shows and sends.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/midi/NoteScene.h"
#include "tests/midi/ProcessorLibrary.h"
#include "engine/voices/VoicePool.h"
#include "midi/queues/MidiDoors.h"
#include "midi/queues/MidiMonitor.h"
#include "midi/queues/MidiOutput.h"
#include "midi/queues/MidiQueues.h"
#include "midi/queues/MidiState.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/realtime/EngineLock.h"
#include "tests/support/AllocationTripwire.h"

namespace {

using Doors = NoteScene;

// The processor on the message's channel that takes it.
enum class Taker { None, KeyMapping, PressureTrigger, Controller };

// Adds at most one processor, set to match the message of the case that names it. The common
// settings listen for notes on channel 3 and controllers on channel 1; the branches then change
// what their kind needs.
void AddTaker(Taker taker) {
  if (taker == Taker::None) return;
  AddProcessor([taker](MidiProcessorRecord& p) {
    p.noteInChannel = 3;
    p.controlInChannel = 1;
    if (taker == Taker::KeyMapping) p.noteOutKind = kNoteOnKind;
    if (taker == Taker::PressureTrigger) {
      // Moves the note side to channel 1 with note triggers off and key 60 next, so that the poly
      // pressure 0xA1, 60 is the message it takes.
      p.noteInChannel = 1;
      p.noteTriggers = 0;
      p.nextKey = 60;
    }
    if (taker == Taker::Controller) {
      p.side = kMidiProcessorControllerSide;
      // Controller 8 on channel 1, the one that the case "controller taken" posts.
      p.controlInData1 = 8;
    }
  });
}

// One post and everything it should leave behind: the queued event, one cell of the state table,
// the bytes sent and whether it was refused.
struct DoorCase {
  const char* name;
  bool note;  // PostNote, else PostChannelMessage
  uint8_t status, data1, data2;
  Taker taker;
  // Expected: the queued event (status 0: none), the state cell, the message sent.
  MidiEvent queued;
  // The row is the full status byte and the column is mostly the first data byte. Program change
  // and channel pressure have a single cell in column 0.
  uint8_t row, column, value;
  // 0 means that nothing may be sent. Otherwise it is the number of bytes compared, so a two-byte
  // message leaves the third unchecked.
  uint8_t sentLength;
  uint8_t sent[3];
  bool rejected;
};

// Program change and channel pressure carry their value in the second data argument: the queue
// gets it in both data bytes with flag 0, and two bytes are sent. Program 5 is recorded as 6, but
// pressure 5 as 5. A value of 0 in a taken, remote or refused row means that the cleared cell was
// not written.
const DoorCase kCases[] = {
    {"note on", true, 0x93, 60, 100, Taker::None, {0x93, 60, 100, 0xFF}, 0x93, 60, 100, 3, {0x93, 60, 100}, false},
    {"note on velocity 0", true, 0x93, 60, 0, Taker::None, {0x93, 60, 0, 0xFF}, 0x93, 60, 0, 3, {0x93, 60, 0}, false},
    {"note off lands in row 8n", true, 0x83, 60, 45, Taker::None, {0x83, 60, 45, 0xFF}, 0x83, 60, 45, 3, {0x83, 60, 45}, false},
    {"remote note: sent only", true, 0x99, 61, 100, Taker::None, {0, 0, 0, 0}, 0x99, 61, 0, 3, {0x99, 61, 100}, false},
    {"processor note: nothing", true, 0x93, 62, 100, Taker::KeyMapping, {0, 0, 0, 0}, 0x93, 62, 0, 0, {}, false},
    {"control change", false, 0xB1, 7, 99, Taker::None, {0xB1, 7, 99, 0xFF}, 0xB1, 7, 99, 3, {0xB1, 7, 99}, false},
    {"program change 5 records 6", false, 0xC1, 0, 5, Taker::None, {0xC1, 5, 5, 0}, 0xC1, 0, 6, 2, {0xC1, 5}, false},
    {"channel pressure 5 records 5", false, 0xD1, 3, 5, Taker::None, {0xD1, 5, 5, 0}, 0xD1, 0, 5, 2, {0xD1, 5}, false},
    {"pitch bend by its lsb", false, 0xE1, 64, 80, Taker::None, {0xE1, 64, 80, 0xFF}, 0xE1, 64, 80, 3, {0xE1, 64, 80}, false},
    {"poly pressure", false, 0xA1, 60, 30, Taker::None, {0xA1, 60, 30, 0xFF}, 0xA1, 60, 30, 3, {0xA1, 60, 30}, false},
    {"poly pressure taken", false, 0xA1, 60, 31, Taker::PressureTrigger, {0, 0, 0, 0}, 0xA1, 60, 0, 0, {}, false},
    {"controller taken", false, 0xB1, 8, 1, Taker::Controller, {0, 0, 0, 0}, 0xB1, 8, 0, 0, {}, false},
    {"note door refuses a controller", true, 0xB0, 1, 2, Taker::None, {0, 0, 0, 0}, 0xB0, 1, 0, 0, {}, true},
    {"note door refuses a data byte", true, 0x90, 0x80, 2, Taker::None, {0, 0, 0, 0}, 0x90, 0, 0, 0, {}, true},
    {"channel door refuses a note", false, 0x90, 1, 2, Taker::None, {0, 0, 0, 0}, 0x90, 1, 0, 0, {}, true},
    {"channel door refuses system", false, 0xF0, 1, 2, Taker::None, {0, 0, 0, 0}, 0xF0, 1, 0, 0, {}, true},
    {"channel door refuses a data byte", false, 0xB0, 1, 0x90, Taker::None, {0, 0, 0, 0}, 0xB0, 1, 0, 0, {}, true},
};

}  // namespace

TEST_F(Doors, EachPostIsQueuedRecordedShownAndSentAsItsKindSays) {
  // Both must be set for anything to be sent, as NothingIsSentWithThruOffOrNoDestination shows.
  gMidiThru = 1;
  gMidiDestination = 7;
  for (const DoorCase& c : kCases) {
    // The cases share global queues, state and counters, so each starts from empty ones. Old
    // processors go before AddTaker, or an earlier taker could swallow this case's message.
    ResetMidiQueues();
    ResetEventQueue(gMidiOutQueue);
    ClearMidiState();
    ClearProcessors();
    gRejectedPosts = 0;
    AddTaker(c.taker);
    if (c.note) {
      PostNote(c.status, c.data1, c.data2);
    } else {
      PostChannelMessage(c.status, c.data1, c.data2);
    }
    MidiEvent e{};
    // Each door has its own queue, so the event is looked for only in the queue of the door that
    // was used.
    const bool queued = c.note ? PopEvent(gNoteQueue, e) : PopEvent(gChannelQueue, e);
    EXPECT_EQ(queued, c.queued.status != 0) << c.name;
    if (queued) {
      EXPECT_EQ(e.status, c.queued.status) << c.name;
      EXPECT_EQ(e.data1, c.queued.data1) << c.name;
      EXPECT_EQ(e.data2, c.queued.data2) << c.name;
      EXPECT_EQ(e.flag, c.queued.flag) << c.name;
      const MidiEvent shown = NewestMidiMonitorEntry();
      EXPECT_EQ(shown.status, e.status) << c.name;
      EXPECT_EQ(shown.data2, e.data2) << c.name;
      // One shown message moves the index from 0 to 4. A post that is not queued must leave it at
      // 0, so the monitor shows nothing for it.
      EXPECT_EQ(gMidiMonitorIndex.load(), 4) << c.name;
    } else {
      EXPECT_EQ(gMidiMonitorIndex.load(), 0) << c.name;
    }
    EXPECT_EQ(MidiStateValue(c.row, c.column), c.value) << c.name;
    MidiOutMessage m{};
    const bool sent = TakeMidiOutMessage(m);
    // Checked even when nothing is expected, so a taken or refused message that still went out
    // would fail here.
    EXPECT_EQ(sent, c.sentLength != 0) << c.name;
    if (sent) {
      EXPECT_EQ(m.length, c.sentLength) << c.name;
      for (int i = 0; i < c.sentLength; ++i) EXPECT_EQ(m.bytes[i], c.sent[i]) << c.name;
    }
    EXPECT_EQ(gRejectedPosts.load(), c.rejected ? 1u : 0u) << c.name;
  }
}

TEST_F(Doors, APostedNoteOffReachesTheProcessorsAsANoteOfVelocityZero) {
  AddProcessor([](MidiProcessorRecord& p) {
    p.noteInChannel = 2;
    p.noteOutChannel = 5;
    p.noteOutKind = kNoteOnKind;
  });
  // Marked before the posts, so that ShownSince returns only what this test caused.
  const int16_t mark = MonitorMark();
  PostNote(0x92, 50, 100);
  PostNote(0x82, 50, 40);
  // The posts are only taken at the door; the mapped notes appear once a buffer has run.
  Render();
  // Channel 2 becomes 5 and the key stays 50. The release velocity 40 is lost: the note off comes
  // out as status 0x95 with velocity 0.
  const std::vector<MidiEvent> mapped = {{0x95, 50, 100, 0xFF}, {0x95, 50, 0, 0xFF}};
  EXPECT_EQ(ShownSince(mark), mapped);
  EXPECT_EQ(MidiStateValue(0x95, 50), 0);
  EXPECT_EQ(MidiStateValue(0x82, 50), 0);  // taken: row 8n stays untouched
  // The note on was taken too, so its own row on channel 2 holds nothing.
  EXPECT_EQ(MidiStateValue(0x92, 50), 0);
}

TEST_F(Doors, NothingIsSentWithThruOffOrNoDestination) {
  // Thru off alone, no destination alone, then both: either one is enough to stop the sending.
  const struct {
    int16_t thru;
    uint32_t destination;
  } cases[] = {{0, 7}, {1, 0}, {0, 0}};
  for (const auto& c : cases) {
    gMidiThru = c.thru;
    gMidiDestination = c.destination;
    PostNote(0x90, 60, 1);
    PostChannelMessage(0xB0, 1, 1);
    MidiOutMessage m;
    EXPECT_FALSE(TakeMidiOutMessage(m));
  }
  // Nothing is reset between the three cases, so each door's queue holds one event per case.
  // Sending is switched off, queueing is not.
  EXPECT_EQ(PendingEvents(gNoteQueue), 3u);
  EXPECT_EQ(PendingEvents(gChannelQueue), 3u);
}

TEST_F(Doors, FourPostingThreadsLoseNothingUncountedWhileTheAudioThreadDispatches) {
  constexpr int32_t kProducers = 4;
  // Serial 300 travels as controller 2 with value 44.
  constexpr int32_t kPosts = 400;  // controller = serial / 128, value = serial % 128
  // Producer p posts controllers on channel p; the audio thread takes each message from the
  // queue in turn, so the channel tells the producer and the controller and value the serial.
  LogChannelDispatch();
  std::atomic<int32_t> running{kProducers};
  std::vector<std::thread> producers;
  for (int32_t p = 0; p < kProducers; ++p) {
    producers.emplace_back([&running, p] {
      for (int32_t i = 0; i < kPosts; ++i) {
        // The producers do not wait for room, so the queue may overflow. The test allows that as
        // long as each lost message is counted.
        PostChannelMessage(static_cast<uint8_t>(0xB0 | p), static_cast<uint8_t>(i >> 7),
                           static_cast<uint8_t>(i & 0x7F));
      }
      // Comes after the last post. The loop below reads this count before the queue, so 0 followed
      // by an empty queue means that all posts have been dispatched or dropped.
      running.fetch_sub(1);
    });
  }
  const RealtimeWork realtimeBefore = TakeRealtimeWork();
  // Buffers are rendered only while messages wait, so a slow start of the posters cannot fill
  // the log with buffers that dispatch nothing.
  while (running.load() != 0 || PendingEvents(gChannelQueue) != 0) {
    if (PendingEvents(gChannelQueue) == 0) {
      std::this_thread::yield();
      continue;
    }
    // The main thread plays the audio thread here, rendering one buffer at a time while the others
    // post.
    RenderOfflineBuffers(1);
  }
  for (auto& t : producers) t.join();
  ExpectNoRealtimeWorkSince(realtimeBefore);

  int32_t next[kProducers] = {};
  int32_t received = 0;
  for (const MidiEvent& e : DispatchedChannelMessages()) {
    ASSERT_EQ(MessageKind(e.status), kControlChange);
    const int32_t producer = MessageChannel(e.status);
    ASSERT_LT(producer, kProducers);
    const int32_t serial = e.data1 * 128 + e.data2;
    // A dropped message leaves a gap, which passes; a repeated or overtaken serial is below next
    // and fails.
    ASSERT_GE(serial, next[producer]) << "out of order or twice";
    next[producer] = serial + 1;
    ++received;
  }
  // Of the 1600 posts, 1590 received must go with exactly 10 counted as dropped.
  EXPECT_EQ(received + static_cast<int32_t>(gChannelQueue.dropped.load()), kProducers * kPosts);
}
