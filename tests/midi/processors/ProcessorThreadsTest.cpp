// The Midi Processors under several threads at once: producers posting, the audio thread
// dispatching, the main thread ticking and reloading the library.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "tests/midi/NoteScene.h"
#include "tests/midi/ProcessorLibrary.h"
#include "data/libraries/Libraries.h"
#include "data/records/MidiProcessorDefaults.h"
#include "engine/EngineControl.h"
#include "midi/queues/MidiDoors.h"
#include "midi/processors/MidiProcessors.h"
#include "midi/queues/MidiQueues.h"
#include "midi/processors/ProcessorOutputs.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/realtime/EngineLock.h"
#include "tests/support/AllocationTripwire.h"

namespace {

using ProcessorThreads = NoteScene;

// Three producers with 400 posts each make 1200 jobs, the figure the sum at the end of the first
// test starts from.
constexpr int32_t kProducers = 3;
constexpr int32_t kPosts = 400;  // serial = lsb * 128 + msb

// Producer p's pitch bends on channel p: converted to controller 9 on channel p + 4, and
// passed on as they came.
void AddConverters() {
  // Producers use channels 0 to 2 and the converted messages go out on 4 to 6, so a dispatched
  // message's channel alone tells an original from a conversion.
  for (int32_t channel = 0; channel < kProducers; ++channel) {
    AddProcessor([channel](MidiProcessorRecord& p) {
      p.side = kMidiProcessorControllerSide;
      p.controlInChannel = channel;
      p.controlInKind = kPitchBendKind;
      p.controlInData1 = 64;
      p.controlOutChannel = channel + 4;
      p.controlOutKind = kControlChangeKind;
      p.controlOutData1 = 9;
      // With the input passed on as well, a taken bend yields two messages, which is where the
      // factor 2 in the final sum comes from.
      p.passInput = 1;
    });
  }
  // Ticked by the main thread all along, with nothing posted to it: its timers run, it sends
  // nothing.
  AddProcessor([](MidiProcessorRecord& p) {
    p.side = kMidiProcessorControllerSide;
    p.controlInChannel = 15;
    p.controlOutKind = kControlChangeKind;
    p.mode = kMidiProcessorModeActivity;
    p.holdTime = 0.005f;
  });
}

}  // namespace

TEST_F(ProcessorThreads, ThreeProducersEachGetEveryOutputOnceInTheirOrder) {
  AddConverters();
  // The log is switched on before a thread starts, so that it holds the run from its first
  // message.
  LogChannelDispatch();
  std::atomic<int32_t> running{kProducers};
  std::vector<std::thread> producers;
  for (int32_t p = 0; p < kProducers; ++p) {
    producers.emplace_back([&running, p] {
      for (int32_t i = 0; i < kPosts; ++i) {
        while (PendingEvents(gChannelQueue) > 32) std::this_thread::yield();
        // Serial 300 goes out as data bytes 2 and 44, and the check below rebuilds 2 * 128 + 44 =
        // 300.
        PostChannelMessage(static_cast<uint8_t>(0xE0 | p), static_cast<uint8_t>(i >> 7),
                           static_cast<uint8_t>(i & 0x7F));
        std::this_thread::yield();
      }
      // Counted down only after the producer's last post, so a reader that sees 0 knows that no
      // further post will come.
      running.fetch_sub(1);
    });
  }
  const RealtimeWork realtimeBefore = TakeRealtimeWork();
  std::atomic<bool> audioDone{false};
  std::thread audio([&] {
    // Buffers go on until the producers are done and two buffers found nothing left.
    int32_t quiet = 0;
    while (quiet < 2) {
      RenderOfflineBuffers(1);
      // The producer count is read before the queue: with it at 0, an empty queue can no longer be
      // refilled by a producer. Anything still waiting sets the count of quiet buffers back to 0.
      quiet = running.load() == 0 && PendingEvents(gChannelQueue) == 0 ? quiet + 1 : 0;
    }
    audioDone = true;
  });
  while (!audioDone.load()) TickMidiProcessorActivity();
  // The log and the counters are read only after both joins, when no other thread of the test can
  // still write them.
  audio.join();
  for (auto& t : producers) t.join();
  ExpectNoRealtimeWorkSince(realtimeBefore);
  EXPECT_EQ(gProcessorWritesOffAudioThread.load(), 0u);

  int32_t next[kProducers] = {};
  int32_t passed = 0;
  int32_t converted = 0;
  for (const MidiEvent& e : DispatchedChannelMessages()) {
    const int32_t channel = MessageChannel(e.status);
    if (MessageKind(e.status) == kPitchBend) {
      ASSERT_LT(channel, kProducers);
      const int32_t serial = e.data1 * 128 + e.data2;
      // Gaps are allowed, since a full queue may drop messages. After serial 5 the next must be at
      // least 6, so a second 5 or a late 4 fails.
      ASSERT_GE(serial, next[channel]) << "out of order or twice";
      next[channel] = serial + 1;
      ++passed;
    } else if (MessageKind(e.status) == kControlChange && channel >= 4 && channel < 8) {
      ++converted;
    }
  }
  // Jobs dropped before a processor took them produce nothing, so they leave the sum. With 10
  // dropped, 1190 are taken, and 2380 messages must be either dispatched or counted as dropped by
  // the channel queue.
  const int32_t taken = kProducers * kPosts - static_cast<int32_t>(DroppedProcessorJobs());
  EXPECT_GT(passed, 0);
  EXPECT_EQ(passed + converted + static_cast<int32_t>(gChannelQueue.dropped.load()),
            2 * taken);
}

TEST_F(ProcessorThreads, ReloadingTheLibraryUnderArrivingMidiTouchesNoFreedProcessor) {
  std::atomic<bool> stop{false};
  std::vector<std::thread> producers;
  for (int32_t p = 0; p < kProducers; ++p) {
    producers.emplace_back([&stop, p] {
      // The mask wraps 127 to 0, which keeps the number a valid seven-bit data byte.
      for (uint8_t i = 0; !stop.load(); i = static_cast<uint8_t>((i + 1) & 0x7F)) {
        // The velocity i | 1 is at least 1, so this note on cannot be read as a note off.
        PostNote(static_cast<uint8_t>(0x90 | p), i, static_cast<uint8_t>(i | 1));
        PostNote(static_cast<uint8_t>(0x80 | p), i, 0);
        PostChannelMessage(static_cast<uint8_t>(0xB0 | p), 1, i);
      }
    });
  }
  // What a Setup load does: the engine stopped, the records freed and made anew.
  std::vector<std::unique_ptr<MidiProcessorRecord>> library;
  for (int32_t round = 0; round < 40; ++round) {
    StopAudio();
    // The table is emptied before the records are freed, so that no entry points at a dead record.
    // Both happen between StopAudio and StartAudio, while the producers keep posting.
    for (auto& p : gMidiProcessors) p = nullptr;
    library.clear();
    // Rounds cycle through 0, 1, 2 and 3 processors, so the library both grows and shrinks to
    // nothing.
    gMidiProcessorCount = round % 4;
    for (int32_t m = 0; m < gMidiProcessorCount; ++m) {
      library.push_back(std::make_unique<MidiProcessorRecord>());
      InitNewMidiProcessor(*library.back(), m + 1);
      library.back()->noteInChannel = m;
      library.back()->noteOutKind = m == 1 ? kNoteOnKind : kControlChangeKind;
      library.back()->side = m == 2 ? kMidiProcessorControllerSide : kMidiProcessorNoteSide;
      // The table only borrows the record. Its address stays valid when the vector grows, because
      // the unique_ptr moves and the record does not.
      gMidiProcessors[m] = library.back().get();
    }
    StartAudio();
    Render(3);
  }
  stop = true;
  for (auto& t : producers) t.join();
  // Renders what the producers left in the queues after their last post, with the last library
  // still in place.
  Render(2);
  EXPECT_EQ(gProcessorWritesOffAudioThread.load(), 0u);
  StopAudio();
  // The records die with the local vector at the end of the test, so the global table must let go
  // of them first.
  for (auto& p : gMidiProcessors) p = nullptr;
  gMidiProcessorCount = 0;
  StartAudio();
  Render();
}
