// The control test scene.
#include "tests/engine/control/ControlScene.h"

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetDefaults.h"
#include "data/records/ZoneDefaults.h"
#include "data/setup/PreferenceSettings.h"
#include "engine/memory/AudioMemory.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"

// Builds a world of zones, Tables, Patterns and one Preset out of the fixture's own arrays, and
// points the engine's globals at it. SetUp starts the engine and then installs the records. A test
// lays zones on keys with Map, gets a voice with Start, and reads back through Active and
// LastValue what control left in the activity block. TearDown takes the pointers out again,
// because the records they name die with the fixture.
void ControlScene::SetUp() {
  EngineFixture::SetUp();
  StartEngine({1, {2}}, 64);
  for (int32_t i = 0; i < kControlZones; ++i) {
    ZoneRecord& z = scene[i];
    FillNewZoneValues(z, i);
    z.play.id = 200 + i;
    z.play.noControl = 0;
    z.noControlSetting = 0;
    z.velocityTable = -2;
    gZones[i] = &z;
  }
  gZoneCount = kControlZones;
  for (int32_t t = 0; t < 2; ++t) {
    tables[t].values = tableValues[t];
    gTables[t] = &tables[t];
  }
  tables[0].length = 64;
  tables[1].length = 128;
  for (int32_t i = 0; i < kTableValueCount; ++i) {
    tableValues[0][i] = static_cast<float>(127 - (i % 128));  // a falling line
    tableValues[1][i] = 10.0f;
  }
  gTableCount = 2;
  for (int32_t p = 0; p < 2; ++p) {
    patterns[p].elementCount = 1;
    patterns[p].firstElement.length = 100 + p;
    patterns[p].firstElement.last = 1;
    gPatterns[p] = &patterns[p];
  }
  gPatternCount = 2;
  FillNewPreset(gCurrentPreset, "Control", 0, &activity);
  // Layers wait on channel 15, so control on channel 0 meets just the layers a test has mapped
  // there.
  for (int32_t& channel : gCurrentPreset.layerChannel) channel = 15;
  gEditedPreset.store(&gCurrentPreset);
  gPitchControlDivisor = 384.0f;
  gPositionControlDivisor = 1270.0f;
  gEditedTable = 0;
  gRequestedTable = 0;
  gTableValuesChanged = 0;
}

void ControlScene::TearDown() {
  EngineFixture::TearDown();
  for (auto& zone : gZones) zone = nullptr;
  gZoneCount = 0;
  gTables[0] = gTables[1] = nullptr;
  gTableCount = 0;
  gPatterns[0] = gPatterns[1] = nullptr;
  gPatternCount = 0;
}

void ControlScene::Map(int32_t layer, int32_t lo, int32_t hi, int32_t zone, int32_t channel) {
  gCurrentPreset.layerChannel[layer] = channel;
  for (int32_t k = lo; k <= hi; ++k) {
    // The number is stored one higher than the zone's index, so zone 3 is kept as 4 and -1 becomes
    // 0, which goes with the null pointer below.
    gCurrentPreset.keyZone[layer][k] = static_cast<int16_t>(zone + 1);
    gCurrentPreset.keyZonePointer[layer][k] = zone >= 0 ? &scene[zone] : nullptr;
  }
}

Voice* ControlScene::Start(int32_t zone, int32_t key, int32_t layer, int32_t age) {
  Voice* voice = PopFreeVoice();
  EXPECT_NE(voice, nullptr);
  StartVoice(voice, &scene[zone], static_cast<int8_t>(layer), key, 100);
  // Set after StartVoice, so the age the test asked for is the one that stays.
  voice->Age = age;
  PushActiveVoice(voice);
  return voice;
}

void ControlScene::ClearVoices() {
  // The head is dropped before the free list is rebuilt, so no voice stays linked as active while
  // it is also free.
  gActiveVoices = nullptr;
  BuildFreeVoiceList();
}

uint8_t ControlScene::Active(int32_t layer, RoutingDestination d) const {
  return activity.destinationActive[layer][static_cast<int>(d)];
}

uint8_t ControlScene::LastValue(int32_t layer, RoutingDestination d) const {
  return activity.destinationValue[layer][static_cast<int>(d)];
}
