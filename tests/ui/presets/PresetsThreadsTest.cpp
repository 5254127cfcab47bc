// Select and Clear while the offline device renders and program changes arrive from another
// thread: whenever the lock is free the working copy and every slot are whole Presets (a
// checksum taken under the lock, as the dispatcher reads them), and the audio thread neither
// allocates nor waits for the lock.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

#include "engine/EngineControl.h"
#include "engine/memory/AudioMemory.h"
#include "midi/dispatch/MidiDispatch.h"
#include "midi/queues/MidiDoors.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/realtime/EngineLock.h"
#include "tests/support/AllocationTripwire.h"
#include "tests/ui/presets/PresetsWindowFixture.h"
#include "ui/presets/PresetSlotCommands.h"
#include "ui/setup/PresetSelection.h"

namespace {

constexpr int32_t kSlots = 8;

// Slot s holds "Stamp s" with every key's zone and pitch s; a cleared slot the new Preset.
void StampSlot(int32_t s) {
  PresetRecord& p = *gPresets[s];
  std::snprintf(p.name, sizeof p.name, "Stamp %d", static_cast<int>(s));
  for (int l = 0; l < kVoiceLayerCount; ++l)
    for (int k = 0; k < kKeyCount; ++k) {
      p.keyZone[l][k] = static_cast<int16_t>(s);
      p.keyPitch[l][k] = static_cast<float>(s);
    }
  p.sampleRegionStart = s;
}

// Whether `p` is one Preset throughout, not parts of two.
bool Whole(const PresetRecord& p) {
  int stamp = 0;
  const bool stamped = std::sscanf(p.name, "Stamp %d", &stamp) == 1;
  if (!stamped && std::strncmp(p.name, "Preset Nr", 9) != 0) return false;
  if (stamped && p.sampleRegionStart != stamp) return false;
  for (int l = 0; l < kVoiceLayerCount; ++l)
    for (int k = 0; k < kKeyCount; ++k) {
      const float pitch = stamped ? static_cast<float>(stamp) : 100.0f * static_cast<float>(k);
      if (p.keyZone[l][k] != (stamped ? stamp : 0) || p.keyPitch[l][k] != pitch) return false;
    }
  return true;
}

// Under the lock: the working copy and the slots as the dispatcher would read them; the count
// of those that are not whole.
int BrokenPresets() {
  int broken = Whole(gCurrentPreset) ? 0 : 1;
  for (int32_t s = 0; s < kSlots; ++s)
    if (gPresets[s] == nullptr || !Whole(*gPresets[s])) ++broken;
  return broken;
}

class PresetsThreadsTest : public PresetsWindowTest {
 protected:
  void SetUp() override {
    PresetsWindowTest::SetUp();
    const OfflineDeviceLayout stereo{1, {2}};
    const OfflineDeviceLayout none{0, {}};
    ASSERT_TRUE(ConfigureOfflineDevice(stereo, none, 64));
    gMemoryBudget = 0xFFFFFFFFu;
    ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
  }
  void TearDown() override {
    StopAudio();
    ReleaseAudioMemory();
    PresetsWindowTest::TearDown();
  }
};

TEST_F(PresetsThreadsTest, SelectAndClearNeverLeaveAHalfCopiedPreset) {
  for (int32_t s = 1; s < kSlots; ++s) ASSERT_TRUE(NewPresetRecord(s));
  for (int32_t s = 0; s < kSlots; ++s) StampSlot(s);
  MakePresetCurrent(0);
  InstallMidiDispatch();
  StartAudio();
  const RealtimeWork before = TakeRealtimeWork();
  std::atomic<bool> stop{false};
  std::atomic<int> rendered{0};
  std::atomic<int> brokenSeen{0};
  std::atomic<int> checks{0};
  // The device's thread: a buffer, then the checksum whenever it gets the lock, as the
  // dispatcher would get it.
  std::thread device([&] {
    while (!stop.load()) {
      rendered += RenderOfflineBuffers(1);
      if (!TryLockEngine()) continue;
      brokenSeen += BrokenPresets();
      UnlockEngine();
      ++checks;
    }
  });
  std::thread changes([&] {
    for (uint8_t program = 0; !stop.load(); program = static_cast<uint8_t>((program + 3) % kSlots)) {
      PostChannelMessage(0xC0, program, program);
      std::this_thread::yield();
    }
  });
  while (rendered.load() == 0) std::this_thread::yield();
  std::mt19937 random(43);
  int broken = 0;
  int clears = 0;
  for (int i = 0; i < 400; ++i) {
    const int32_t slot = static_cast<int32_t>(random() % kSlots);
    if (random() % 2 == 0) {
      PostKey(27);  // question 44's "Yes"
      ClearCurrentPreset();
      ++clears;
    } else {
      gPresetListCell = slot;
      SelectPresetAtClick();
    }
    const EngineLockHold hold;
    broken += BrokenPresets();
  }
  stop = true;
  device.join();
  changes.join();
  StopAudio();
  EXPECT_EQ(broken, 0);
  EXPECT_EQ(brokenSeen.load(), 0) << "seen by the device's thread";
  EXPECT_GT(checks.load(), 0);
  EXPECT_GT(clears, 0);
  EXPECT_GT(rendered.load(), 0);
  ExpectNoRealtimeWorkSince(before);
  EventRecord left;
  EXPECT_FALSE(TakeInputEvent(left)) << "every Clear asked its question";
}

}  // namespace
