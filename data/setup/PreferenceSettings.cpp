// Storage of the preference-driven settings.
#include "data/setup/PreferenceSettings.h"

// Holds the live values of the settings, with defaults that stand until preferences are applied.
// The atomics can be read from other threads without a lock, while the plain values rely on the
// engine being stopped or locked. The remote-control settings are also reached by position,
// through a table of pointers in stored order.
std::atomic<int32_t> gReleaseOnPresetChange{0};
int32_t gControlChannel = 0;
int32_t gSaveOutputController = 127;
int32_t gSaturateController = 126;
float gSaturationDrive = 1.25f;
int32_t gVoiceLimitController = 33;
int32_t gClearBufferController = 120;
int32_t gTableEditorMode = 0;
int16_t gMidiSourceIndex = 0;
int16_t gMidiDestinationIndex = 0;
std::atomic<int16_t> gMidiThru{0};
int32_t gInputGain = 100;
int32_t gPitchRangeSemitones = 2;
// Matches the default range: 768 / 2 semitones.
float gPitchControlDivisor = 384.0f;
// Matches 10 steps: 12,700 / 10.
float gPositionControlDivisor = 1270.0f;
std::atomic<int32_t> gOverloadProtectionOff{0};
InputFollowerSettings gInputFollowers[2] = {{0, 1, 36, 127, 0}, {0, 1, 37, 127, 0}};
PitchTrackerSettings gPitchTrackers[2] = {{0, 1, 0, 55, 7040}, {0, 1, 0, 55, 7040}};
RemoteControlSettings gRemoteControl{{9}, {1}, {6}, {60}, {61}, {62}, {63}, {0}, {0}};

namespace {

// The settings in the order the preferences store them.
std::atomic<int32_t>* RemoteControlFields[kRemoteControlWords] = {
    &gRemoteControl.channel, &gRemoteControl.controllerX, &gRemoteControl.controllerY,
    &gRemoteControl.note1,   &gRemoteControl.note2,       &gRemoteControl.note3,
    &gRemoteControl.note4,   &gRemoteControl.xDirect,     &gRemoteControl.yDirect,
};

}  // namespace

void SetRemoteControlWords(const int32_t (&words)[kRemoteControlWords]) {
  // Words are stored one at a time, so each is whole but the nine do not change as one.
  for (int i = 0; i < kRemoteControlWords; ++i)
    RemoteControlFields[i]->store(words[i], std::memory_order_release);
}

void GetRemoteControlWords(int32_t (&words)[kRemoteControlWords]) {
  for (int i = 0; i < kRemoteControlWords; ++i)
    words[i] = RemoteControlFields[i]->load(std::memory_order_acquire);
}
// All zero until BuildLevelVelocityTable fills it from the follower thresholds.
int32_t gLevelVelocityTable[kLevelVelocityEntries] = {};
