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
  std::atomic<int32_t> running{kProducers};
  // The producers end only after the main thread has pasted a few times, so that pastes always
  // meet arriving MIDI however the threads are scheduled.
  std::atomic<int32_t> pastes{0};
  std::vector<std::thread> producers;
  for (int32_t p = 0; p < kProducers; ++p) {
    producers.emplace_back([&running, &pastes, p] {
      for (int32_t i = 0; i < kPosts; ++i) {
        while (PendingEvents(gChannelQueue) > 32) std::this_thread::yield();
        PostChannelMessage(static_cast<uint8_t>(0xB0 | p), 1, static_cast<uint8_t>(i & 0x7F));
        std::this_thread::yield();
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
      RenderOfflineBuffers(1);
      quiet = running.load() == 0 && PendingEvents(gChannelQueue) == 0 ? quiet + 1 : 0;
    }
    audioDone = true;
  });
  while (!audioDone.load()) {
    const int32_t n = pastes.load();
    const int32_t p = n % kProducers;
    WriteMidiProcessorSettings(*processors[p], Setting(*processors[p], p, (n / kProducers) % 2 == 1), false);
    pastes.fetch_add(1);
    std::this_thread::yield();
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
