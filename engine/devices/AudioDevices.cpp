// The device table: listing, selection, buffer sizes, and the start and stop of the streams.
#include "engine/devices/AudioDevices.h"

#include <cstdio>
#include <cstring>

#include "data/hooks/StatusLine.h"
#include "data/records/EnvelopeDefaults.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/EngineHooks.h"
#include "engine/render/EnvelopeTiming.h"
#include "engine/render/OutputCallback.h"
#include "engine/render/OutputMix.h"
#include "platform/audio/AudioBackends.h"
#include "platform/audio/DeviceFlags.h"
#include "platform/audio/NullBackend.h"
#include "platform/audio/OfflineBackend.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/audio/SplitStream.h"

AudioDeviceRecord gAudioDevices[kMaxAudioDevices] = {};
int32_t gAudioDeviceCount = 0;
int32_t gInputDevice = 0;
int32_t gOutputDevice = 0;
int32_t gInputBufferSize = 512;
int32_t gOutputBufferSize = 512;
int32_t gInputFrames = 512;
int32_t gOutputFrames = 512;
bool gForceSplitStreams = false;
// Set once the silent notice has been given, so later restarts on the silent device do not repeat
// it.
bool gSilentSaid = false;

namespace {

constexpr int32_t kListRoom = 16;  // devices asked of one back end

// Main thread: the back ends whose streams run now (one, or two for split streams).
const AudioBackend* gRunningInput = nullptr;
// With a single stream for both sides only this one is set and gRunningInput stays null, so the
// stream is not stopped twice.
const AudioBackend* gRunningOutput = nullptr;

// Kind and the format and installed marks start at zero here; EnumerateAudioDevices fills in Kind
// once the record has its place in the table.
AudioDeviceRecord MakeRecord(const AudioDeviceInfo& info, const AudioBackend* backend) noexcept {
  AudioDeviceRecord record{};
  record.Info = info;
  // The last byte is forced to zero because these texts are later compared with strcmp and
  // printed, and both need an end within the array.
  record.Info.id[kDeviceIdBytes - 1] = '\0';
  record.Info.name[kDeviceIdBytes - 1] = '\0';
  record.Backend = backend;
  record.DeviceID = info.number;
  // Channel counts are held between 0 and kMaxDeviceChannels, so a negative count becomes 0 and
  // reads as a missing side.
  record.OutputChannels = info.outputChannels < 0 ? 0
                          : info.outputChannels > kMaxDeviceChannels ? kMaxDeviceChannels
                                                                     : info.outputChannels;
  record.InputChannels = info.inputChannels < 0 ? 0
                         : info.inputChannels > kMaxDeviceChannels ? kMaxDeviceChannels
                                                                   : info.inputChannels;
  return record;
}

// The rate must match exactly. A device at 48000 Hz is still listed, but it gets no format mark
// and StartAudioDevices refuses it.
bool Usable(const AudioDeviceRecord& record) noexcept {
  return record.Info.sampleRate == kEngineSampleRate;
}

// A full table drops the record without a word, so whatever is appended first has the better claim
// to a place.
void Append(const AudioDeviceRecord& record) noexcept {
  if (gAudioDeviceCount < kMaxAudioDevices) gAudioDevices[gAudioDeviceCount++] = record;
}

// A device's current size of one side: what it reports, else the size it was last given.
int32_t CurrentFrames(const AudioDeviceRecord& record, int32_t fallback) noexcept {
  // A reported size of zero, below zero or above kMaxDeviceFrames is not believed, and the
  // fallback is used.
  const int32_t frames = record.Info.bufferFrames;
  return frames > 0 && frames <= kMaxDeviceFrames ? frames : fallback;
}

// With an empty table no index is valid, not even the default 0.
bool ValidDevice(int32_t device) noexcept { return device >= 0 && device < gAudioDeviceCount; }

bool IsChoice(int32_t frames) noexcept {
  for (int32_t choice : gBufferSizeChoices) {
    if (choice == frames) return true;
  }
  return false;
}

void ReportDeviceError(const char* reason, const char* device) noexcept {
  std::fprintf(stderr, "Vorn X: audio device \"%s\": %s\n", device, reason);
  PostStatusMessage(kStatusDeviceError, 0, "");
}

void TellRunningSilent() noexcept {
  if (gSilentSaid) return;
  gSilentSaid = true;
  std::fprintf(stderr, "Vorn X: no audio device found - running silent.\n");
  PostStatusMessage(kStatusRunningSilent, 0, "");
}

// Opens one stream; false (with the reason said) when the device cannot run.
bool OpenStream(const AudioBackend* backend, AudioStreamSetup& setup, AudioIOProc proc,
                const char* name) noexcept {
  // The setup is passed by reference and its frames are read again afterwards: the size the back
  // end leaves there counts, not the one asked for.
  const int32_t result = backend->open(setup, proc);
  if (result != 0) {
    ReportDeviceError("the device could not be opened", name);
    return false;
  }
  if (setup.frames < 1 || setup.frames > kMaxDeviceFrames) {
    // The stream is already open at this point, so it has to be stopped before the failure is
    // returned.
    backend->stop();
    ReportDeviceError("the device's buffer size cannot be used", name);
    return false;
  }
  return true;
}

// The offline device when no table was ever made.
void StartOffline() noexcept {
  // The sizes are settled before the envelope tables are built, in the same order as for a real
  // device.
  gOutputBufferSize = OfflineDeviceFrames();
  gInputBufferSize = OfflineDeviceFrames();
  gInputFrames = gInputBufferSize;
  gOutputFrames = gOutputBufferSize;
  BuildEnvelopeTimeTable();
  ComputeAllEnvelopes();
  ClearDeviceFlags();
  gBufferSizeChanged.store(0, std::memory_order_release);
  // The -1 stands for no input side, as in the setups of StartAudioDevices.
  AudioStreamSetup setup{-1, 0, 0, 0, gOutputFrames};
  if (gOfflineBackend.open(setup, OutputIOProc) == 0 && gOfflineBackend.start() == 0) {
    // Set only after both open and start succeed, so StopAudioDevices has nothing to stop after a
    // failure.
    gRunningOutput = &gOfflineBackend;
  }
}

// The saved pairs, pair counts and follower input become the live ones.
void TakeSavedPairs() noexcept {
  // Called only once preferences are loaded. The pairs are stored atomically one by one, so a
  // reader on another thread may see some new and some old ones during the loop.
  gInputPairCount = gPreferences.inputDevicePairs;
  gOutputPairCount = gPreferences.outputDevicePairs;
  for (int32_t b = 0; b < kBusCount; ++b) {
    gInputPairs[b].store(static_cast<int8_t>(gPreferences.inputPairs[b]),
                         std::memory_order_release);
    gOutputPairs[b].store(static_cast<int8_t>(gPreferences.outputPairs[b]),
                          std::memory_order_release);
  }
  gFollowerInputPair.store(gPreferences.followerInputPair, std::memory_order_release);
}

}  // namespace

// The Kind bit is tested with a mask, so a device with both sides counts too, in spite of the
// constant's name. With no match the result is 0, which may be a device without input or no device
// at all; callers must check Kind.
int32_t FirstInputDevice() noexcept {
  for (int32_t d = 0; d < gAudioDeviceCount; ++d) {
    if (gAudioDevices[d].Kind & kDeviceInputOnly) return d;
  }
  return 0;
}

int32_t FirstOutputDevice() noexcept {
  for (int32_t d = 0; d < gAudioDeviceCount; ++d) {
    if (gAudioDevices[d].Kind & kDeviceOutputOnly) return d;
  }
  return 0;
}

// The mark is what later permits a stream on that side. An invalid index or a device at another
// rate leaves it unset.
void SetDeviceStreamFormat(int32_t device, int32_t isInput) noexcept {
  if (!ValidDevice(device)) return;
  AudioDeviceRecord& record = gAudioDevices[device];
  if (!Usable(record)) return;
  (isInput ? record.InputFormatSet : record.OutputFormatSet) = 1;
}

// Devices at the engine's rate are listed first, then the silent device if it is needed, then the
// rest. FirstInputDevice and FirstOutputDevice take the lowest match, so this order makes them
// prefer a device that can run.
void EnumerateAudioDevices() noexcept {
  AudioDeviceRecord usable[kMaxAudioDevices];
  AudioDeviceRecord other[kMaxAudioDevices];
  int32_t usableCount = 0;
  int32_t otherCount = 0;
  bool canPlay = false;
  for (int32_t b = 0; b < gAudioBackendCount; ++b) {
    AudioDeviceInfo found[kListRoom];
    const int32_t listed = gAudioBackends[b]->listDevices(found, kListRoom);
    // The loop is limited by the room in the array as well as by the returned count, so a back end
    // that reports more than 16 devices does not lead to reading past the end.
    for (int32_t d = 0; d < listed && d < kListRoom; ++d) {
      const AudioDeviceRecord record = MakeRecord(found[d], gAudioBackends[b]);
      // A device with no channels on either side can do nothing and is left out of both lists.
      if (record.InputChannels == 0 && record.OutputChannels == 0) continue;
      if (Usable(record)) {
        if (usableCount < kMaxAudioDevices) usable[usableCount++] = record;
        canPlay = canPlay || record.OutputChannels > 0;
      } else if (otherCount < kMaxAudioDevices) {
        other[otherCount++] = record;
      }
    }
  }
  gAudioDeviceCount = 0;
  for (int32_t d = 0; d < usableCount; ++d) Append(usable[d]);
  // Without a usable output the silent device is added, so there is something to play to. Usable
  // inputs alone do not prevent this.
  if (!canPlay) {
    AudioDeviceInfo silent{};
    gNullBackend.listDevices(&silent, 1);
    // If the table is full, the last usable device gives up its place; otherwise Append would drop
    // the silent device and no output could start.
    if (gAudioDeviceCount == kMaxAudioDevices) --gAudioDeviceCount;
    Append(MakeRecord(silent, &gNullBackend));
  }
  for (int32_t d = 0; d < otherCount; ++d) Append(other[d]);

  for (int32_t d = 0; d < gAudioDeviceCount; ++d) {
    AudioDeviceRecord& record = gAudioDevices[d];
    // Kind is built by adding bits, which works because each record is fresh and its Kind is 0.
    // Running this twice over the same records would spoil the bits.
    if (record.OutputChannels > 0) {
      record.Kind = static_cast<int16_t>(record.Kind + kDeviceOutputOnly);
      SetDeviceStreamFormat(d, 0);
    }
    if (record.InputChannels > 0) {
      record.Kind = static_cast<int16_t>(record.Kind + kDeviceInputOnly);
      SetDeviceStreamFormat(d, 1);
    }
  }
  // Both sizes come from the first entry, not from the chosen devices, which may not be settled
  // yet. If it reports no usable size, the present sizes stay.
  if (gAudioDeviceCount > 0) {
    gInputBufferSize = CurrentFrames(gAudioDevices[0], gInputBufferSize);
    gOutputBufferSize = CurrentFrames(gAudioDevices[0], gOutputBufferSize);
  }
  RunDevicesListedHook();
}

// The saved id is given an end before it is compared. Only devices with an input side are
// considered, the match must be exact, and -1 means the device is not there now.
int FindInputDeviceByUID() noexcept {
  gPreferences.inputDeviceUid[kDeviceUidBytes - 1] = '\0';
  for (int32_t d = 0; d < gAudioDeviceCount; ++d) {
    if ((gAudioDevices[d].Kind & kDeviceInputOnly) &&
        std::strcmp(gAudioDevices[d].Info.id, gPreferences.inputDeviceUid) == 0) {
      return d;
    }
  }
  return -1;
}

// The same search among the devices with an output side. Input and output are looked up apart,
// since two different devices may have been saved.
int FindOutputDeviceByUID() noexcept {
  gPreferences.outputDeviceUid[kDeviceUidBytes - 1] = '\0';
  for (int32_t d = 0; d < gAudioDeviceCount; ++d) {
    if ((gAudioDevices[d].Kind & kDeviceOutputOnly) &&
        std::strcmp(gAudioDevices[d].Info.id, gPreferences.outputDeviceUid) == 0) {
      return d;
    }
  }
  return -1;
}

// Returns 1 only if preferences were loaded and a saved device is missing; a first run without
// preferences returns 0. It needs a filled table, so the devices must be listed before.
int RestoreSavedAudioDevices() noexcept {
  if (gPreferencesLoaded == 0) {
    gInputDevice = FirstInputDevice();
    gOutputDevice = FirstOutputDevice();
    gPreferences.inputBufferSize = gInputBufferSize;
    gPreferences.outputBufferSize = gOutputBufferSize;
    return 0;
  }
  const int input = FindInputDeviceByUID();
  const int output = FindOutputDeviceByUID();
  gInputDevice = input >= 0 ? input : FirstInputDevice();
  gOutputDevice = output >= 0 ? output : FirstOutputDevice();
  // A saved size that is not among the offered choices is replaced by the one found while listing.
  if (!IsChoice(gPreferences.inputBufferSize)) gPreferences.inputBufferSize = gInputBufferSize;
  if (!IsChoice(gPreferences.outputBufferSize)) gPreferences.outputBufferSize = gOutputBufferSize;
  // The saved pairs are taken over even if a saved device is missing and another one stands in for
  // it.
  TakeSavedPairs();
  if (input < 0 || output < 0) {
    gSavedDeviceWasMissing = 1;
    return 1;
  }
  return 0;
}

bool DeviceTakesBufferFrames(int32_t device, int32_t frames) noexcept {
  if (!ValidDevice(device)) return false;
  const AudioDeviceInfo& info = gAudioDevices[device].Info;
  // A device with a fixed size accepts just that size: one fixed at 512 refuses 256. Others accept
  // their own range, further limited to 1 up to kMaxDeviceFrames.
  return info.fixedFrames ? frames == info.bufferFrames
                          : frames >= info.minFrames && frames <= info.maxFrames && frames >= 1 &&
                                frames <= kMaxDeviceFrames;
}

// This records the size and leaves running streams alone; StartAudioDevices asks for it at the
// next start. A refused size returns -1 and changes nothing.
int32_t SetDeviceBufferFrames(int32_t device, int32_t frames, int32_t isInput) noexcept {
  if (!DeviceTakesBufferFrames(device, frames)) return -1;
  (isInput ? gInputBufferSize : gOutputBufferSize) = frames;
  return 0;
}

// The streams are opened first, then the sizes and envelope tables are set from what was opened,
// and only then are the streams started, so that callbacks begin with matching values.
void StartAudioDevices() noexcept {
  if (gAudioDeviceCount == 0) {
    StartOffline();
    return;
  }
  // The table may have shrunk since the choice was made, so an index past its end falls back to
  // the first device before it is used.
  if (!ValidDevice(gOutputDevice)) gOutputDevice = FirstOutputDevice();
  if (!ValidDevice(gInputDevice)) gInputDevice = FirstInputDevice();
  AudioDeviceRecord& out = gAudioDevices[gOutputDevice];
  AudioDeviceRecord& in = gAudioDevices[gInputDevice];
  if (!(out.Kind & kDeviceOutputOnly) || !out.OutputFormatSet) {
    ReportDeviceError(out.OutputFormatSet ? "the device has no output"
                                          : "the device does not run at 44100 Hz",
                      out.Info.name);
    return;
  }
  // Input is optional: a device at the wrong rate is reported, but the output still starts without
  // it. The output's own checks above end the start instead.
  const bool withInput = (in.Kind & kDeviceInputOnly) && in.InputFormatSet;
  if ((in.Kind & kDeviceInputOnly) && !in.InputFormatSet) {
    ReportDeviceError("the device does not run at 44100 Hz", in.Info.name);
  }
  // One back end can carry both sides in one stream. Two different back ends need a stream each,
  // joined through the split procs.
  const bool oneStream = !withInput || in.Backend == out.Backend;
  const int32_t inputChannels = withInput ? in.InputChannels : 0;

  ClearDeviceFlags();
  gBufferSizeChanged.store(0, std::memory_order_release);
  AudioStreamSetup outSetup{-1, out.DeviceID, 0, out.OutputChannels, gOutputBufferSize};
  // The frames given here are replaced by the output's real size before the input is opened.
  AudioStreamSetup inSetup{in.DeviceID, -1, inputChannels, 0, gOutputBufferSize};
  if (oneStream) {
    if (withInput) {
      outSetup.inputNumber = in.DeviceID;
      outSetup.inputChannels = inputChannels;
    }
    AudioIOProc proc = OutputIOProc;
    // This sends a stream that could run directly through the split path as well, while it remains
    // one stream on one back end.
    if (withInput && gForceSplitStreams) {
      PrepareSplitStream(OutputIOProc, inputChannels);
      proc = SplitLoopbackProc;
    }
    if (!OpenStream(out.Backend, outSetup, proc, out.Info.name)) return;
  } else {
    // The split path must know the engine's proc and the input's channel count before either
    // stream is opened with one of its procs.
    PrepareSplitStream(OutputIOProc, inputChannels);
    if (!OpenStream(out.Backend, outSetup, SplitOutputProc, out.Info.name)) return;
    // The output is opened first so that the input can be asked for the size the output really
    // got.
    inSetup.frames = outSetup.frames;
    if (!OpenStream(in.Backend, inSetup, SplitInputProc, in.Info.name)) {
      // gRunningOutput is not set yet, so StopAudioDevices would not reach this stream; it has to
      // be stopped here.
      out.Backend->stop();
      return;
    }
  }

  // The device's size is what the engine gets.
  gOutputBufferSize = outSetup.frames;
  gInputBufferSize = outSetup.frames;
  gOutputFrames = outSetup.frames;
  gInputFrames = outSetup.frames;
  BuildEnvelopeTimeTable();
  ComputeAllEnvelopes();
  // Flags raised while the streams were being opened are dropped here, before the start, so they
  // do not cause a needless restart or message.
  ClearDeviceFlags();

  if (!oneStream) {
    if (in.Backend->start() == 0) {
      in.InputProcInstalled = 1;
      gRunningInput = in.Backend;
    } else {
      ReportDeviceError("the device could not be started", in.Info.name);
    }
  }
  if (out.Backend->start() != 0) {
    ReportDeviceError("the device could not be started", out.Info.name);
    return;
  }
  // The installed marks and the running pointer are set only after a successful start, so a failed
  // output is not taken for a running one.
  out.OutputProcInstalled = 1;
  if (oneStream && withInput) in.InputProcInstalled = 1;
  gRunningOutput = out.Backend;
  if (out.Backend == &gNullBackend) TellRunningSilent();
}

// The pointers are cleared after the stop, so a second call finds no stream and does nothing
// harmful. The installed marks are cleared for the whole table, not just for the devices in use.
void StopAudioDevices() noexcept {
  if (gRunningInput) gRunningInput->stop();
  if (gRunningOutput) gRunningOutput->stop();
  gRunningInput = nullptr;
  gRunningOutput = nullptr;
  for (int32_t d = 0; d < gAudioDeviceCount; ++d) {
    gAudioDevices[d].InputProcInstalled = 0;
    gAudioDevices[d].OutputProcInstalled = 0;
  }
}

// A side without a stream counts as alive, so a start that failed is not mistaken for a lost
// device.
bool RunningStreamsAlive() noexcept {
  return (!gRunningInput || gRunningInput->alive()) && (!gRunningOutput || gRunningOutput->alive());
}

// True if at least one running stream is watched, and false with no streams. ServiceAudioDevices
// then skips the stall test.
bool RunningStreamsWatched() noexcept {
  return (gRunningInput && gRunningInput->watched) || (gRunningOutput && gRunningOutput->watched);
}
