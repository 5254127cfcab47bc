// ResetModulationDestination: every distinct zone of the selected layer gets one parameter's
// unmodulated value back (runs and gaps counting once, other layers left alone), and the walk
// holds the engine lock while the offline device starts and ends notes on another thread.
#include "ui/setup/ModulationDestination.h"

#include <gtest/gtest.h>

#include "data/records/PatternRecord.h"
#include "data/records/ZoneRecord.h"
#include "engine/EngineHooks.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/VoicePool.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RenderingThread.h"
#include "tests/support/AllocationTripwire.h"
#include "ui/setup/SetupWindowState.h"

namespace {

class ModulationDestinationTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gSelectedVoiceLayer = 1;
    for (ZoneRecord* z : {&a_, &b_, &other_}) {
      *z = ZoneRecord{};
      z->levelSetting = 40;
      z->fuzzSetting = 32;
      z->resonanceSetting = 10;
      z->play.level = z->play.fuzz = z->play.resonance = -1.0f;
    }
    // Layer 1: a on 10..12, a gap, a again on 14, b on 15, a on 16; `other` only on layer 0.
    for (int k : {10, 11, 12, 14, 16}) gCurrentPreset.keyZonePointer[1][k] = &a_;
    gCurrentPreset.keyZonePointer[1][15] = &b_;
    gCurrentPreset.keyZonePointer[0][20] = &other_;
  }
  void TearDown() override {
    for (auto& layer : gCurrentPreset.keyZonePointer)
      for (ZoneRecord*& z : layer) z = nullptr;
    gSelectedVoiceLayer = 0;
    EngineFixture::TearDown();
  }
  ZoneRecord a_{}, b_{}, other_{};
  PatternRecord pattern_{};
};

TEST_F(ModulationDestinationTest, EachZoneOfTheSelectedLayerGetsItsSettingBack) {
  struct Case {
    const char* what;
    int32_t mask;
    float VoiceZoneCopy::*field;
    float expected;  // -1: untouched
  };
  const Case cases[] = {
      {"Output level", 1 << 4, &VoiceZoneCopy::level, 0.4f},
      {"Fuzz, on the editor's scale", 1 << 7, &VoiceZoneCopy::fuzz, 2.0f},
      {"Resonance, on the editor's scale", 1 << 16, &VoiceZoneCopy::resonance, 20.0f},
      {"Zone reset has no rule", 1 << 3, &VoiceZoneCopy::level, -1.0f},
      {"two bits are no destination", (1 << 4) | (1 << 7), &VoiceZoneCopy::level, -1.0f},
      {"no bit", 0, &VoiceZoneCopy::level, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (ZoneRecord* z : {&a_, &b_, &other_}) z->play.level = z->play.fuzz = z->play.resonance = -1.0f;
    ResetModulationDestination(c.mask);
    EXPECT_FLOAT_EQ(a_.play.*c.field, c.expected);
    EXPECT_FLOAT_EQ(b_.play.*c.field, c.expected);
    EXPECT_FLOAT_EQ(other_.play.*c.field, -1.0f) << "another layer's zone";
  }
}

TEST_F(ModulationDestinationTest, APatternParameterRestoresTheElementsInThePatternModes) {
  pattern_.firstElement.offset = -1;
  pattern_.firstElement.offsetSetting = 33;
  pattern_.firstElement.last = 1;
  a_.play.pattern = &pattern_;
  for (int32_t mode : {0, kPlayModePattern}) {
    a_.play.playMode = mode;
    ResetModulationDestination(1 << 11);  // "Pattern parm. 2"
    EXPECT_EQ(pattern_.firstElement.offset, mode == kPlayModePattern ? 33 : -1) << mode;
  }
}

void StartAndEndNotes() noexcept {
  static int buffer = 0;
  const int key = 10 + (buffer / 2) % 7;
  if (buffer++ % 2 == 0) NoteOn(0, key, 100);
  else NoteOff(0, key);
}

// The walk writes the start, end and length a starting note reads; it runs under the lock, and
// the audio thread neither waits for it nor allocates.
TEST_F(ModulationDestinationTest, TheWalkRunsUnderTheLockWhileNotesStart) {
  const OfflineDeviceLayout stereo{1, {2}};
  StartEngine(stereo, 64);
  gCurrentPreset.layerChannel[1] = 0;
  for (ZoneRecord* z : {&a_, &b_}) {
    z->play.type = kZonePlay;
    z->lengthUnits = 2;
    z->play.length = z->play.end = 2048;
    z->play.outputBus = 0;
  }
  SetMidiDispatchHook(StartAndEndNotes);
  const int32_t serial = gVoiceSerial;
  const RealtimeWork before = TakeRealtimeWork();
  RenderingThread audio(4);
  // The region bits, over and over while the other thread renders a few dozen buffers.
  for (int i = 0; i < 500 || audio.Rendered() < 40; ++i) ResetModulationDestination(1 << (i % 3));
  audio.Stop();
  SetMidiDispatchHook(nullptr);
  EXPECT_GT(gVoiceSerial, serial) << "notes started meanwhile";
  EXPECT_EQ(a_.play.end, 2048);
  ExpectNoRealtimeWorkSince(before);
}

}  // namespace
