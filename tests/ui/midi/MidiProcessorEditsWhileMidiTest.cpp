// The editor's whole-record writes while MIDI arrives: three producer threads post controllers
// that three processors map, the audio thread dispatches them on the offline device, and the
// main thread pastes one of two settings into each processor over and over. Every output is
// the one of the settings before or after a paste, never a mix; no allocation on the audio
// thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "data/libraries/Libraries.h"
#include "engine/render/OutputCallback.h"
#include "midi/processors/ProcessorOutputs.h"
#include "midi/queues/MidiDoors.h"
#include "midi/queues/MidiQueues.h"
#include "platform/audio/OfflineDevice.h"
#include "tests/midi/NoteScene.h"
#include "tests/midi/ProcessorLibrary.h"
#include "tests/support/AllocationTripwire.h"
#include "ui/midi/MidiProcessorUndo.h"

namespace {

using MidiProcessorEditsWhileMidi = NoteScene;

constexpr int32_t kProducers = 3;
constexpr int32_t kPosts = 400;

// Setting A sends controller 9 on channel p + 4, setting B controller 10 on channel p + 8.
MidiProcessorRecord Setting(const MidiProcessorRecord& from, int32_t p, bool b) {
  MidiProcessorRecord s = from;
  s.controlOutChannel = b ? p + 8 : p + 4;
  s.controlOutData1 = b ? 10 : 9;
  s.controlOutChoice = 257 + s.controlOutData1;
  return s;
}

}  // namespace

TEST_F(MidiProcessorEditsWhileMidi, EveryOutputFollowsOneWholeSetting) {
  MidiProcessorRecord* processors[kProducers];
  for (int32_t p = 0; p < kProducers; ++p) {
    processors[p] = &AddProcessor([p](MidiProcessorRecord& r) {
      r.side = kMidiProcessorControllerSide;
      r.controlInChannel = p;
      r.controlInKind = kControlChangeKind;
      r.controlInData1 = 1;
      r.controlOutKind = kControlChangeKind;
      r = Setting(r, p, false);
    });
  }
  LogChannelDispatch();
  // A first buffer publishes the processors' filter: a controller posted before it would pass
  // by the processors as an unmapped message.
  Render(1);
  // Every thread moves at the pace of the buffers that took the engine lock: a producer posts,
  // and the main thread pastes, once per such buffer, so pastes always meet arriving MIDI and
  // the processors' job queue never fills, however the threads are scheduled. The producers end
  // only after the main thread has pasted a few times; the audio thread ends once two buffers
  // that took the lock found nothing left to dispatch.
  std::atomic<int32_t> running{kProducers};
  std::atomic<int32_t> pastes{0};
  std::atomic<int64_t> locked{0};
  const auto nextBuffer = [&locked](int64_t& seen) {
    while (locked.load() == seen) std::this_thread::yield();
    seen = locked.load();
  };
  std::vector<std::thread> producers;
  for (int32_t p = 0; p < kProducers; ++p) {
    producers.emplace_back([&running, &pastes, &nextBuffer, p] {
      int64_t seen = 0;
      for (int32_t i = 0; i < kPosts; ++i) {
        nextBuffer(seen);
        PostChannelMessage(static_cast<uint8_t>(0xB0 | p), 1, static_cast<uint8_t>(i & 0x7F));
      }
      while (pastes.load() <= 2 * kProducers) std::this_thread::yield();
      running.fetch_sub(1);
    });
  }
  const RealtimeWork realtimeBefore = TakeRealtimeWork();
  std::atomic<bool> audioDone{false};
  std::thread audio([&] {
    int32_t quiet = 0;
    while (quiet < 2) {
      const bool ending = running.load() == 0;
      const uint32_t dropouts = gAudioDropouts.load();
      RenderOfflineBuffers(1);
      if (gAudioDropouts.load() != dropouts) continue;
      quiet = ending && PendingEvents(gChannelQueue) == 0 ? quiet + 1 : 0;
      locked.fetch_add(1);
    }
    audioDone = true;
  });
  int64_t seen = 0;
  while (!audioDone.load()) {
    const int32_t n = pastes.load();
    const int32_t p = n % kProducers;
    WriteMidiProcessorSettings(*processors[p], Setting(*processors[p], p, (n / kProducers) % 2 == 1), false);
    pastes.fetch_add(1);
    while (!audioDone.load() && locked.load() == seen) std::this_thread::yield();
    seen = locked.load();
  }
  audio.join();
  for (auto& t : producers) t.join();
  ExpectNoRealtimeWorkSince(realtimeBefore);
  EXPECT_EQ(gProcessorWritesOffAudioThread.load(), 0u);
  EXPECT_GT(pastes.load(), 2 * kProducers);

  int32_t outputs = 0;
  for (const MidiEvent& e : DispatchedChannelMessages()) {
    const int32_t channel = MessageChannel(e.status);
    if (MessageKind(e.status) != kControlChange || channel < 4) continue;
    ++outputs;
    if (e.data1 == 9) {
      EXPECT_LT(channel, 4 + kProducers) << "controller 9 on the channel of setting B";
    } else {
      EXPECT_EQ(e.data1, 10);
      EXPECT_GE(channel, 8) << "controller 10 on the channel of setting A";
      EXPECT_LT(channel, 8 + kProducers);
    }
  }
  EXPECT_GT(outputs, 0);
}
