// The settings the preferences apply and gather that have their own globals on the data and
// control side. Main thread writes them; the MIDI side reads them as plain values.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/setup/PreferencesRecord.h"

struct InputFollowerSettings {
  int32_t on;
  int32_t channel;  // 1-based
  int32_t note;
  int32_t threshold;
  int32_t controller;
};

struct PitchTrackerSettings {
  int32_t on;
  int32_t channel;  // 1-based
  int32_t output;
  int32_t lowestHz;
  int32_t highestHz;
};

constexpr int kLevelVelocityEntries = 128;

// 1: a program change releases every voice and resets the Preset's zones first. The main
// thread's record (gPreferences.releaseOnPresetChange) is the option; this copy, taken from it
// when preferences are read or applied and given back when they are gathered, is what the
// audio thread reads.
extern std::atomic<int32_t> gReleaseOnPresetChange;
extern int32_t gControlChannel;
extern int32_t gSaveOutputController;
extern int32_t gSaturateController;
extern float gSaturationDrive;
extern int32_t gVoiceLimitController;
extern int32_t gClearBufferController;
extern int32_t gTableEditorMode;
extern int16_t gMidiSourceIndex;
extern int16_t gMidiDestinationIndex;
// 1: posted events are sent on. Written by the main thread, read by every MIDI producer.
extern std::atomic<int16_t> gMidiThru;
extern int32_t gInputGain;              // percent
extern int32_t gPitchRangeSemitones;      // semitones, 1..60
// What control divides by: 768 / range and 12,700 / steps, kept as floats so that a range or
// step count that does not divide evenly still bends and moves by exactly what was set. Main
// thread writes (engine stopped or under gEngineLock); the audio thread reads.
extern float gPitchControlDivisor;
extern float gPositionControlDivisor;
// 1: overloads are only reported, never shed. Main thread writes, audio thread reads.
extern std::atomic<int32_t> gOverloadProtectionOff;
// The input followers and pitch trackers (1 on the left channel, 2 on the right) and the
// follower notes' velocity by smoothed level. The audio thread reads them under gEngineLock
// after every input buffer, so the main thread writes them only with the engine stopped or
// while it holds gEngineLock. Values are checked where they are used.
extern InputFollowerSettings gInputFollowers[2];
extern PitchTrackerSettings gPitchTrackers[2];
// The remote-control settings, the preferences' nine words in their stored order. Written by
// the main thread, read by every MIDI producer; values outside 0..127 (0..15 for the channel)
// match nothing.
struct RemoteControlSettings {
  std::atomic<int32_t> channel;  // 0-based
  std::atomic<int32_t> controllerX;
  std::atomic<int32_t> controllerY;
  std::atomic<int32_t> note1;
  std::atomic<int32_t> note2;
  std::atomic<int32_t> note3;
  std::atomic<int32_t> note4;
  std::atomic<int32_t> xDirect;  // 0: X is inverted
  std::atomic<int32_t> yDirect;  // 0: Y is inverted
};
extern RemoteControlSettings gRemoteControl;
// Main thread: the settings from, and into, the preferences' nine words.
void SetRemoteControlWords(const int32_t (&words)[kRemoteControlWords]);
void GetRemoteControlWords(int32_t (&words)[kRemoteControlWords]);
// Written under the same rule as the follower settings above.
extern int32_t gLevelVelocityTable[kLevelVelocityEntries];
