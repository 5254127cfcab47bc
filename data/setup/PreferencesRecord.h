// The performer's settings: window placements, buffer lengths, options, MIDI and control
// assignments, followers and trackers, devices, toolbar. Kept in gPreferences (main thread only).
#pragma once

#include <cstdint>

#include "platform/files/FileSpec.h"

constexpr int32_t kPreferencesMagic = 201101;
constexpr int kWindowCount = 22;
constexpr int kRemoteControlWords = 9;
constexpr int kDeviceUidBytes = 256;
constexpr int kBusPairs = 4;  // inputs and outputs A to D
// The shortest Output Buffer, Sample Buffer and bus lengths, in ms, the program runs with.
constexpr int32_t kMinOutputBufferMs = 1000;
constexpr int32_t kMinSampleBufferMs = 5000;
constexpr int32_t kMinBusMs = 1000;

// One window's place: content top-left in global coordinates, port size, z-rank (0 frontmost,
// 22 closed) and open flag. Twenty-two make a layout; the Environments keep the same records.
struct WindowPlacement {
  int16_t top;
  int16_t left;
  int16_t height;
  int16_t width;
  uint8_t zRank;
  uint8_t open;
};

// An input follower's stored settings (channel 1-based).
struct FollowerPreferences {
  int32_t channel;
  int32_t note;
  int32_t threshold;
  int32_t controller;
};

// A pitch tracker's stored settings (channel 1-based; output 0 none, 1..128 controller + 1,
// 129 note, 130 channel pressure, 131 pitch bend, 132 program change).
struct TrackerPreferences {
  int32_t channel;
  int32_t output;
  int32_t lowestHz;
  int32_t highestHz;
};

struct PreferencesRecord {
  int32_t magic;
  WindowPlacement windows[kWindowCount];
  FileSpec spareFileA;
  FileSpec librarySlot9File;
  FileSpec spareFileB;
  uint8_t unused1B2[2];
  int32_t outputBufferMs;
  int32_t sampleBufferMs;
  int32_t busMs;
  int32_t windowsFollowLayer;     // Options item 5
  int32_t releaseOnPresetChange;  // Options item 1
  int32_t writeRecordings;        // Options item 2
  int16_t midiSourceIndex;
  int16_t pitchRangeMinusOne;     // pitch control range in semitones minus 1
  uint8_t unused1D0[4];
  int32_t controlChannel;
  int32_t saveOutputController;
  int32_t saturateController;
  float saturationDrive;
  int32_t voiceLimit;
  int32_t showLengthInKSamples;   // Options item 11; this field is the global
  int32_t inputGain;              // percent
  FollowerPreferences follower1;
  uint8_t unused200[12];
  int32_t tableEditorMode;
  int16_t midiDestinationIndex;
  int16_t midiThru;
  uint8_t unused216[2];           // 0x214 is always written as 0
  FollowerPreferences follower2;
  TrackerPreferences tracker1;
  TrackerPreferences tracker2;
  int32_t voiceLimitController;   // controller + 1, 0 none
  int32_t slidersFollowMidi;      // Options item 8
  int32_t positionControlSteps;
  int32_t clearBufferController;  // controller + 1, 0 none
  uint8_t unused258[4];
  int32_t remoteControl[kRemoteControlWords];
  int32_t smallControllerNames;   // Options item 9
  char inputDeviceUid[kDeviceUidBytes];
  char outputDeviceUid[kDeviceUidBytes];
  int32_t inputBufferSize;
  int32_t outputBufferSize;
  uint8_t unused48C[2148];
  int32_t saveSampleBufferWithSetup;  // Options item 3
  int32_t follower1On;
  int32_t follower2On;
  int32_t tracker1On;
  int32_t tracker2On;
  uint8_t inputPairs[kBusPairs];   // device pair (1-based, 0 none) of inputs A to D; the global
  uint8_t unusedD08[4];
  uint8_t outputPairs[kBusPairs];  // device pair of outputs A to D; the global
  uint8_t unusedD10[4];
  int16_t inputDevicePairs;
  int16_t outputDevicePairs;
  uint8_t unusedD1C[64];           // 0xD18 is always written as 0
  int32_t recordingCounter;        // gRecordingCounter when last written
  int32_t crossfadeFrames;
  int32_t toolbarShown;            // Options item 12
  int32_t toolbarLeft;
  int32_t toolbarTop;
  int32_t mouseControlChannel;     // 0 the selected layer's channel, 1..16; the global
  int32_t overloadProtectionOff;   // Options item 13
  int32_t followerInputPair;       // the global
  uint8_t unusedDA0[128];
};
