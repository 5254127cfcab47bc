// Start and stop of the device callbacks on the offline device.
#include "engine/AudioDevices.h"

#include "engine/EnvelopeTiming.h"
#include "engine/OutputCallback.h"
#include "platform/audio/OfflineDevice.h"

int32_t gInputBufferSize = 512;
int32_t gOutputBufferSize = 512;
int32_t gInputFrames = 512;
int32_t gOutputFrames = 512;

void StartAudioDevices() noexcept {
  gOutputBufferSize = OfflineDeviceFrames();
  gInputBufferSize = OfflineDeviceFrames();
  gInputFrames = gInputBufferSize;
  gOutputFrames = gOutputBufferSize;
  BuildEnvelopeTimeTable();
  ComputeAllEnvelopes();
  InstallOfflineCallbacks(nullptr, OutputIOProc);
}

void StopAudioDevices() noexcept { RemoveOfflineCallbacks(); }
