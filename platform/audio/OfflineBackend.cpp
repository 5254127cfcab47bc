// The offline device behind the back-end shape.
#include "platform/audio/OfflineBackend.h"

#include "platform/audio/DeviceText.h"
#include "platform/audio/OfflineDevice.h"

namespace {

// Adapts the offline device to the function table that the other back ends fill. OfflineOpen only
// notes the callback and whether input is wanted; OfflineStart hands both to the device, so an
// open must come first. The channel counts in the listing are summed over the buffers of the
// device's current lists.
int32_t Channels(const AudioBufferList& list) noexcept {
  int32_t channels = 0;
  for (int32_t b = 0; b < list.count; ++b) channels += list.buffers[b].channels;
  return channels;
}

int32_t OfflineList(AudioDeviceInfo* devices, int32_t room) noexcept {
  if (room < 1) return 0;
  AudioDeviceInfo& info = devices[0];
  info = AudioDeviceInfo{};
  JoinDeviceText(info.name, "Offline device");
  // Built from the name just written, so the name has to be filled first.
  JoinDeviceText(info.id, "offline:", info.name);
  info.inputChannels = Channels(OfflineInputList());
  info.outputChannels = Channels(OfflineOutputList());
  info.sampleRate = kEngineSampleRate;
  info.bufferFrames = OfflineDeviceFrames();
  info.minFrames = OfflineDeviceFrames();
  info.maxFrames = OfflineDeviceFrames();
  info.fixedFrames = 1;
  return 1;
}

// Main thread: what the open stream will install.
AudioIOProc gOfflineProc = nullptr;
bool gOfflineWithInput = false;

int32_t OfflineOpen(AudioStreamSetup& setup, AudioIOProc proc) noexcept {
  // The device's configured size replaces whatever the caller asked for.
  setup.frames = OfflineDeviceFrames();
  gOfflineProc = proc;
  gOfflineWithInput = setup.inputNumber >= 0;
  return 0;
}

int32_t OfflineStart() noexcept {
  // The device may render its start buffers inside this call, so the callback can run before
  // OfflineStart returns.
  InstallOfflineDuplexCallback(gOfflineProc, gOfflineWithInput);
  return 0;
}

void OfflineStop() noexcept { RemoveOfflineCallbacks(); }

int32_t OfflineAlive() noexcept { return 1; }

void OfflineForget() noexcept {}

}  // namespace

const AudioBackend gOfflineBackend{"offline", 0, OfflineList, OfflineOpen, OfflineStart, OfflineStop,
                                   OfflineAlive, OfflineForget};
