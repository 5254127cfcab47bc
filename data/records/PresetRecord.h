// One Preset: per Voice Layer the zone and pitch of every key, the MIDI channel, the routing of
// control sources to zone parameters and the parameter slots; plus linked file and Mouse Control.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/records/ControllerSource.h"
#include "data/records/RoutingDestination.h"

struct ZoneRecord;
struct SampleFileRecord;

constexpr int kVoiceLayerCount = 16;
constexpr int kKeyCount = 128;
constexpr int kMouseSliderCount = 18;

using VoiceLayer = int32_t;  // 0..15

// The run-time block control writes for the Setup window: never stored in a file.
struct PresetActivityBlock {
  uint8_t keyFlags[kVoiceLayerCount][kKeyCount];
  uint8_t destinationActive[kVoiceLayerCount][kRoutingDestinationCount];
  uint8_t destinationValue[kVoiceLayerCount][kRoutingDestinationCount];  // last 7-bit value
};
static_assert(sizeof(PresetActivityBlock) == 3072);

struct PresetRecord {
  char name[16];
  int16_t keyZone[kVoiceLayerCount][kKeyCount];  // 1-based zone number; 0 = no zone
  uint8_t rangeKey[kVoiceLayerCount][kKeyCount];  // lowest key of the run sharing the key's zone
  ZoneRecord* keyZonePointer[kVoiceLayerCount][kKeyCount];  // run time: gZones[keyZone - 1]
  int32_t routing[kVoiceLayerCount][kRoutingSourceCount];  // RoutingMask per ControllerSource
  int32_t slotParameter[kVoiceLayerCount][kRoutingDestinationCount];  // single-bit mask; 0 empty
  int16_t parameterController[kVoiceLayerCount][kRoutingDestinationCount];  // 1-based; 0 none
  float keyPitch[kVoiceLayerCount][kKeyCount];  // cents
  int32_t layerChannel[kVoiceLayerCount];       // MIDI channel 0..15
  int32_t sampleFileMode;  // 0 none, 1 whole file, 2 non-silent blocks, 3 fill silence, 4 clear
  char sampleFileName[32];
  SampleFileRecord* sampleFile;  // run time
  int32_t sampleFileNumber;      // 1-based; 0 = none
  int32_t created;               // 1 once created; read by nobody
  int32_t sampleRegionStart;
  int32_t sampleRegionLength;
  int32_t environment;
  uint8_t reserved42124[20];
  int32_t layerUsed[kVoiceLayerCount];
  int32_t mouseSliderValue[kMouseSliderCount];
  int32_t mouseSliderSource[kMouseSliderCount];  // 1..128 controller n - 1, 129..131 pressures, bend
  int32_t mouseSliderKey[kMouseSliderCount];
  int32_t mouseSliderSelected;  // 0..17
  PresetActivityBlock* activity;  // run time: shared with the copies made of this Preset
  uint8_t reserved42432[112];
};

// The working copy that the Setup window edits, in static storage. The main thread changes it,
// and the audio thread on a program change, each under gEngineLock.
extern PresetRecord gCurrentPreset;
// The Preset that plays and is shown, normally &gCurrentPreset. Written by the main thread and
// by the audio thread's program change; read by both.
extern std::atomic<PresetRecord*> gEditedPreset;
