// Reading, applying, gathering and writing the preferences.
#include "data/setup/Preferences.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/files/ProgramCreator.h"
#include "data/hooks/DataUiHooks.h"
#include "data/hooks/EngineAccess.h"
#include "data/libraries/LibraryReferences.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/PreferencesCodec.h"
#include "data/samples/SampleBufferSize.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileType.h"
#include "platform/files/SafeReplace.h"
#include "platform/files/StandardFolders.h"

// Moves settings between three places: the preferences file, the gPreferences record and the live
// globals and engine values. ReadPreferences fills the record from the file and applies it, or
// installs first-run defaults when no valid file is found. ApplySetupPreferences applies a record
// that came with a Setup, and touches fewer settings. In the other direction, GatherPreferences
// collects the live values into the record and WritePreferences stores it. A new setting usually
// needs a line in each of these paths, or it is lost on the way.
PreferencesRecord gPreferences{};
int32_t gPreferencesLoaded = 0;
StandardFileReply gSpareFileReplyA;
StandardFileReply gSpareFileReplyB;

namespace {

// The first seven remote-control words: channel, two controllers and four notes. The two direction
// words are not covered, so copying these leaves them alone.
constexpr int32_t kDefaultRemote[7] = {9, 1, 6, 60, 61, 62, 63};
constexpr int kRecentFileMenuItem = 13;

bool PreferencesFile(FileSpec& file) {
  std::string folder;
  if (PreferencesFolder(folder) != 0) return false;
  file = FileSpec{folder, kPreferencesFileName};
  return true;
}

// A field of 0 counts as not set, so a stored 0 cannot be kept by a setting read this way.
int32_t OrDefault(int32_t value, int32_t fallback) { return value == 0 ? fallback : value; }

void SetPitchRange(int32_t storedMinusOne) {
  // The record keeps the range less one: a stored 1 gives 2 semitones and a divisor of 768 / 2 =
  // 384. A stored -1 would divide by zero, hence the need for decoded values.
  gPitchRangeSemitones = storedMinusOne + 1;  // 1..60 after decoding
  gPitchControlDivisor = 768.0f / static_cast<float>(gPitchRangeSemitones);
}

void SetPositionSteps(int32_t steps) {
  // Fewer than 5 steps, 0 included, count as 10, which also keeps the division valid.
  if (steps < 5) steps = 10;
  gPositionControlDivisor = 12700.0f / static_cast<float>(steps);
}

int32_t VoiceLimitOf(int32_t stored) {
  // Values out of range do not go to the nearest bound: 0 gives 16 voices and 200 gives 64.
  if (stored < 1) return 16;
  if (stored > 128) return 64;
  return stored;
}

// The follower and tracker settings with the defaults of a 0 field; shared by start-up and
// the Setup load.
void ApplyFollowers(const PreferencesRecord& p) {
  const FollowerPreferences* stored[2] = {&p.follower1, &p.follower2};
  // The two followers differ in their default note only.
  const int32_t defaultNote[2] = {36, 37};
  for (int i = 0; i < 2; ++i) {
    gInputFollowers[i].channel = OrDefault(stored[i]->channel, 1);
    gInputFollowers[i].note = OrDefault(stored[i]->note, defaultNote[i]);
    gInputFollowers[i].threshold = OrDefault(stored[i]->threshold, 127);
    gInputFollowers[i].controller = stored[i]->controller;
  }
  gInputFollowers[0].on = p.follower1On;
  gInputFollowers[1].on = p.follower2On;
}

void ApplyTrackers(const PreferencesRecord& p) {
  const TrackerPreferences* stored[2] = {&p.tracker1, &p.tracker2};
  // A tracker without a stored channel gets its own number as channel.
  const int32_t defaultChannel[2] = {1, 2};
  for (int i = 0; i < 2; ++i) {
    gPitchTrackers[i].channel = OrDefault(stored[i]->channel, defaultChannel[i]);
    gPitchTrackers[i].output = stored[i]->output;
    gPitchTrackers[i].lowestHz = OrDefault(stored[i]->lowestHz, 55);
    gPitchTrackers[i].highestHz = OrDefault(stored[i]->highestHz, 7040);
    // A default bound may still cross a stored one: keep the range in order.
    if (gPitchTrackers[i].lowestHz > gPitchTrackers[i].highestHz)
      gPitchTrackers[i].highestHz = gPitchTrackers[i].lowestHz;
  }
  gPitchTrackers[0].on = p.tracker1On;
  gPitchTrackers[1].on = p.tracker2On;
}

// The start-up path, called with gPreferences itself. That is why the toolbar bounds below can be
// written to the global although the parameter is const.
void ApplyStoredPreferences(const PreferencesRecord& p) {
  gSpareFileReplyA.file = p.spareFileA;
  gLibraryReferences.slots[9].reply.file = p.librarySlot9File;
  gSpareFileReplyB.file = p.spareFileB;
  SetPitchRange(p.pitchRangeMinusOne);
  gControlChannel = p.controlChannel;
  gReleaseOnPresetChange.store(p.releaseOnPresetChange != 0 ? 1 : 0, std::memory_order_release);
  gSaveOutputController = p.saveOutputController;
  gVoiceLimitController = p.voiceLimitController;
  gClearBufferController = p.clearBufferController;
  gSaturateController = p.saturateController;
  // A gain of 0 becomes 50 percent here, while a first run starts at 100.
  gInputGain = OrDefault(p.inputGain, 50);
  gSaturationDrive = p.saturationDrive == 0.0f ? 1.25f : p.saturationDrive;
  SetEngineVoiceLimit(VoiceLimitOf(p.voiceLimit));
  ApplyFollowers(p);
  ApplyTrackers(p);
  gTableEditorMode = p.tableEditorMode;
  SetPositionSteps(p.positionControlSteps);
  int32_t remote[kRemoteControlWords];
  // Worked on as a copy, so the defaults reach the live settings but not the record.
  std::memcpy(remote, p.remoteControl, sizeof remote);
  // Both controllers at 0 are taken as settings never made. The seven defaults replace channel,
  // controllers and notes, and the stored directions stay.
  if (remote[1] == 0 && remote[2] == 0) std::memcpy(remote, kDefaultRemote, sizeof kDefaultRemote);
  SetRemoteControlWords(remote);
  SetEngineRecordingCounter(p.recordingCounter);
  char text[32];
  std::snprintf(text, sizeof text, "Current: %03d", static_cast<int>(p.recordingCounter));
  SetFileMenuItemText(kRecentFileMenuItem, text);
  // A length the engine refuses is replaced by 64 frames, so start-up does not depend on the
  // stored value.
  if (!SetEngineCrossfadeFrames(p.crossfadeFrames)) SetEngineCrossfadeFrames(64);
  if (gPreferences.toolbarLeft < 5) gPreferences.toolbarLeft = 5;
  if (gPreferences.toolbarTop < 30) gPreferences.toolbarTop = 30;
  gOverloadProtectionOff = p.overloadProtectionOff;
  gMidiSourceIndex = p.midiSourceIndex;
  gMidiDestinationIndex = p.midiDestinationIndex;
  // Thru is written at quit, so it comes back with the rest; InitMidi applies it.
  gMidiThru.store(p.midiThru != 0 ? 1 : 0, std::memory_order_release);
}

// Sets the record and the live values together. A default changed in one only would make the
// running program differ from what its record says.
void InstallFirstRunDefaults() {
  PreferencesRecord& p = gPreferences;
  p.outputBufferMs = 1000;
  p.sampleBufferMs = 60000;
  p.busMs = 1000;
  // Spare locations default to the private scratch folder, never the current directory.
  std::string scratch;
  // Without a scratch folder the spare locations get an empty folder path.
  if (ScratchFolder(scratch) != 0) scratch.clear();
  for (StandardFileReply* reply :
       {&gSpareFileReplyA, &gLibraryReferences.slots[9].reply, &gSpareFileReplyB})
    reply->file = FileSpec{scratch, ""};
  p.spareFileA = p.librarySlot9File = p.spareFileB = FileSpec{scratch, ""};
  p.pitchRangeMinusOne = 1;
  SetPitchRange(1);
  p.voiceLimitController = gVoiceLimitController = 33;
  p.clearBufferController = gClearBufferController = 120;
  p.voiceLimit = 128;
  SetEngineVoiceLimit(128);
  std::memcpy(p.remoteControl, kDefaultRemote, sizeof kDefaultRemote);
  SetRemoteControlWords(p.remoteControl);
  p.toolbarLeft = 5;
  p.toolbarTop = 30;
  p.positionControlSteps = 10;
  SetPositionSteps(10);
  p.inputGain = gInputGain = 100;
  p.follower1 = FollowerPreferences{1, 36, 127, 0};
  p.follower2 = FollowerPreferences{1, 37, 127, 0};
  p.tracker1 = TrackerPreferences{1, 0, 55, 7040};
  p.tracker2 = TrackerPreferences{1, 0, 55, 7040};
  // The live followers and trackers are taken from the record values just set, through the same
  // code as a stored file.
  ApplyFollowers(p);
  ApplyTrackers(p);
  p.saturationDrive = gSaturationDrive = 1.25f;
  p.saveSampleBufferWithSetup = 1;
  gOverloadProtectionOff = 0;
  p.overloadProtectionOff = 0;
  p.crossfadeFrames = 64;
  SetEngineCrossfadeFrames(64);
}

}  // namespace

void BuildLevelVelocityTable(int32_t threshold1, int32_t threshold2) {
  for (int32_t t : {threshold1, threshold2}) {
    // A threshold outside 0..127 has no entries and would index past the table.
    if (t < 0 || t > 127) continue;
    // Velocity rises in a straight line from 0 at the threshold to 127 at level 127. With
    // threshold 100 the span is 27, so level 113 gives 13 * 127 / 27 = 61. A threshold of 127 has
    // span 0 and gets 127 directly, which avoids dividing by zero. Both followers share the table,
    // and the second threshold overwrites the entries from its own level up.
    const int32_t span = 127 - t;
    for (int32_t j = 0; j <= span; ++j)
      gLevelVelocityTable[t + j] = span == 0 ? 127 : static_cast<int32_t>(j * 127.0 / span);
  }
}

void ReadPreferences() {
  gPreferencesLoaded = 0;
  FileSpec file;
  int fd = -1;
  if (PreferencesFile(file) && OpenForReading(file, fd) == 0) {
    std::array<uint8_t, kPreferencesRecordSize> image{};
    // Decoded into a record of its own, so a short, damaged or foreign file leaves gPreferences as
    // it was.
    PreferencesRecord read{};
    const bool ok = ReadFully(fd, image) == 0 && DecodePreferencesRecord(image, read).ok() &&
                    read.magic == kPreferencesMagic;
    // Closed before the result is looked at, so a failed read does not keep the file open.
    CloseFile(fd);
    if (ok) {
      gPreferences = read;
      ApplyStoredPreferences(gPreferences);
      gPreferencesLoaded = 1;
    }
  }
  // The minimums apply whether or not a file was read. First-run defaults come after them and set
  // all three lengths anew.
  if (gPreferences.outputBufferMs < kMinOutputBufferMs) gPreferences.outputBufferMs = kMinOutputBufferMs;
  if (gPreferences.sampleBufferMs < kMinSampleBufferMs) gPreferences.sampleBufferMs = kMinSampleBufferMs;
  if (gPreferences.busMs < kMinBusMs) gPreferences.busMs = kMinBusMs;
  if (!gPreferencesLoaded) InstallFirstRunDefaults();
  // Waits until either path has set the followers, since it reads their live thresholds.
  BuildLevelVelocityTable(gInputFollowers[0].threshold, gInputFollowers[1].threshold);
}

// The Setup path. It leaves the recording counter, table editor mode and MIDI ports alone, as well
// as the voice-limit and clear-buffer controllers.
void ApplySetupPreferences() {
  const PreferencesRecord& p = gPreferences;
  SetOptionsMarks(p.windowsFollowLayer != 0, p.releaseOnPresetChange != 0,
                  p.writeRecordings != 0, p.showLengthInKSamples != 0);
  SetPitchRange(p.pitchRangeMinusOne);
  gControlChannel = p.controlChannel;
  gReleaseOnPresetChange.store(p.releaseOnPresetChange != 0 ? 1 : 0, std::memory_order_release);
  gSaveOutputController = p.saveOutputController;
  gSaturateController = p.saturateController;
  gSaturationDrive = p.saturationDrive == 0.0f ? 1.25f : p.saturationDrive;
  SetEngineVoiceLimit(VoiceLimitOf(p.voiceLimit));
  gInputGain = OrDefault(p.inputGain, 50);
  ApplyFollowers(p);
  // Only the switches come from the Setup; channel, output and frequency range of the trackers
  // stay as they are.
  gPitchTrackers[0].on = p.tracker1On;
  gPitchTrackers[1].on = p.tracker2On;
  SetPositionSteps(p.positionControlSteps);
  // Passed on as stored, without the check for unset controllers that start-up makes.
  SetRemoteControlWords(p.remoteControl);
  // Only a length the engine accepts replaces the running one.
  SetEngineCrossfadeFrames(p.crossfadeFrames);
  BuildLevelVelocityTable(gInputFollowers[0].threshold, gInputFollowers[1].threshold);
}

void GatherAudioDevicePreferences() {
  PreferencesRecord& p = gPreferences;
  EnginePreferenceValues engine;
  // The request starts out with the record's own values, so a field the engine call leaves alone
  // returns to the record unchanged.
  engine.inputBufferSize = p.inputBufferSize;
  engine.outputBufferSize = p.outputBufferSize;
  std::memcpy(engine.inputDeviceUid, p.inputDeviceUid, kDeviceUidBytes);
  std::memcpy(engine.outputDeviceUid, p.outputDeviceUid, kDeviceUidBytes);
  std::memcpy(engine.inputPairs, p.inputPairs, kBusPairs);
  std::memcpy(engine.outputPairs, p.outputPairs, kBusPairs);
  engine.inputPairCount = p.inputDevicePairs;
  engine.outputPairCount = p.outputDevicePairs;
  engine.followerInputPair = p.followerInputPair;
  ReadEnginePreferenceValues(engine);
  p.inputBufferSize = engine.inputBufferSize;
  p.outputBufferSize = engine.outputBufferSize;
  std::memcpy(p.inputDeviceUid, engine.inputDeviceUid, kDeviceUidBytes);
  std::memcpy(p.outputDeviceUid, engine.outputDeviceUid, kDeviceUidBytes);
  std::memcpy(p.inputPairs, engine.inputPairs, kBusPairs);
  std::memcpy(p.outputPairs, engine.outputPairs, kBusPairs);
  p.inputDevicePairs = engine.inputPairCount;
  p.outputDevicePairs = engine.outputPairCount;
  p.followerInputPair = engine.followerInputPair;
  // The last byte is forced to zero, so the identifiers can be read as C strings whatever was
  // copied.
  p.inputDeviceUid[kDeviceUidBytes - 1] = '\0';
  p.outputDeviceUid[kDeviceUidBytes - 1] = '\0';
}

void GatherPreferences() {
  PreferencesRecord& p = gPreferences;
  p.magic = kPreferencesMagic;
  GatherWindowPlacements(p.windows);
  p.spareFileA = gSpareFileReplyA.file;
  p.librarySlot9File = gLibraryReferences.slots[9].reply.file;
  p.spareFileB = gSpareFileReplyB.file;
  EnginePreferenceValues engine;
  // As with the devices, the record's values go in first. The voice limit passes through
  // VoiceLimitOf, so an invalid one is not handed back.
  engine.configuredMaxVoices = VoiceLimitOf(p.voiceLimit);
  engine.crossfadeFrames = p.crossfadeFrames;
  engine.recordingCounter = p.recordingCounter;
  engine.busFrames = static_cast<int32_t>(p.busMs * 44.1);
  ReadEnginePreferenceValues(engine);
  // Frames become milliseconds at 44.1 per ms with the fraction dropped: 500 frames give 11 ms.
  p.outputBufferMs = static_cast<int32_t>(gOutputBufferFrames / 44.1);
  p.sampleBufferMs = static_cast<int32_t>(gSampleFrames / 44.1);
  p.busMs = static_cast<int32_t>(engine.busFrames / 44.1);
  // The reverse of SetPitchRange: 2 semitones are stored as 1.
  p.pitchRangeMinusOne = static_cast<int16_t>(gPitchRangeSemitones - 1);
  p.midiSourceIndex = gMidiSourceIndex;
  p.midiDestinationIndex = gMidiDestinationIndex;
  p.midiThru = gMidiThru;
  p.voiceLimit = engine.configuredMaxVoices;
  p.inputGain = gInputGain;
  FollowerPreferences* followers[2] = {&p.follower1, &p.follower2};
  for (int i = 0; i < 2; ++i)
    *followers[i] = FollowerPreferences{gInputFollowers[i].channel, gInputFollowers[i].note,
                                        gInputFollowers[i].threshold,
                                        gInputFollowers[i].controller};
  TrackerPreferences* trackers[2] = {&p.tracker1, &p.tracker2};
  for (int i = 0; i < 2; ++i)
    *trackers[i] = TrackerPreferences{gPitchTrackers[i].channel, gPitchTrackers[i].output,
                                      gPitchTrackers[i].lowestHz, gPitchTrackers[i].highestHz};
  p.follower1On = gInputFollowers[0].on;
  p.follower2On = gInputFollowers[1].on;
  p.tracker1On = gPitchTrackers[0].on;
  p.tracker2On = gPitchTrackers[1].on;
  p.controlChannel = gControlChannel;
  p.releaseOnPresetChange = gReleaseOnPresetChange.load(std::memory_order_acquire);
  p.saveOutputController = gSaveOutputController;
  p.saturateController = gSaturateController;
  p.saturationDrive = gSaturationDrive;
  p.tableEditorMode = gTableEditorMode;
  p.voiceLimitController = gVoiceLimitController;
  p.clearBufferController = gClearBufferController;
  // The nearest step count: 12,700 / steps is not exact for most counts.
  p.positionControlSteps = gPositionControlDivisor > 0.0f
                               ? static_cast<int32_t>(std::lround(12700.0 / gPositionControlDivisor))
                               : 10;
  GetRemoteControlWords(p.remoteControl);
  p.recordingCounter = engine.recordingCounter;
  p.crossfadeFrames = engine.crossfadeFrames;
  // Asks the engine a second time, now for the device fields, and writes only those to the record.
  GatherAudioDevicePreferences();
  GatherToolbarPosition(p.toolbarLeft, p.toolbarTop);
  p.overloadProtectionOff = gOverloadProtectionOff;
}

int WritePreferences() {
  FileSpec file;
  // Tested before gathering, so without a preferences folder the record is not touched.
  if (!PreferencesFile(file)) return kDirNotFoundErr;
  GatherPreferences();
  std::vector<uint8_t> image(kPreferencesRecordSize);
  EncodePreferencesRecord(gPreferences, std::span<uint8_t, kPreferencesRecordSize>(image));
  const int err = ReplaceFileContents(file, image);
  if (err != 0) return err;
  // Type and creator are set on the new file once it is in place. An error here is returned even
  // though the contents are already stored.
  return SetFileTypeAndCreator(file, FourCharCode("pref"), kProgramCreator);
}
