// Overload shedding on the audio thread and the main thread's device service.
#include "engine/devices/AudioDeviceService.h"

#include "data/hooks/StatusLine.h"
#include "engine/AudioSetupControls.h"
#include "engine/devices/AudioDevices.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/EngineControl.h"
#include "engine/EngineHooks.h"
#include "engine/render/OutputCallback.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/VoiceSteal.h"
#include "platform/audio/AudioBackends.h"
#include "platform/audio/DeviceFlags.h"

std::atomic<int32_t> gOverloadCount{0};
std::atomic<int32_t> gOverloadMessages{0};

namespace {

// Reports one to three are only counted; the fourth releases a voice and starts the count again.
// Nine reports from zero give two releases and leave a count of 1.
constexpr int32_t kReportsPerShed = 4;

// The steal's release: the voice fades out within the next buffer.
void ReleaseForOneBuffer(Voice& voice) noexcept {
  voice.AmpEnvelope.Stage = kStageRelease;
  voice.AmpEnvelope.Count = 0;
  // The step is the whole present level with its sign turned, taken over one buffer: from 0.8 it
  // is -0.8, which ends at zero.
  voice.AmpEnvelope.ReleaseStep = -voice.AmpLevel;
  voice.AmpEnvelope.ReleaseBuffers = 1;
}

}  // namespace

void TakeOverloadReports() noexcept {
  // Reading and clearing in one operation keeps a report that arrives during the loop for the next
  // buffer.
  uint32_t reports = gDeviceXruns.exchange(0, std::memory_order_acq_rel);
  for (; reports > 0; --reports) {
    if (gOverloadProtectionOff.load(std::memory_order_acquire) != 0) {
      gOverloadMessages.fetch_add(1, std::memory_order_acq_rel);
      continue;
    }
    const int32_t count = gOverloadCount.load(std::memory_order_relaxed) + 1;
    if (count < kReportsPerShed) {
      gOverloadCount.store(count, std::memory_order_relaxed);
      continue;
    }
    // The count starts again even when no voice is active, in which case nothing is released and
    // no message is raised.
    gOverloadCount.store(0, std::memory_order_relaxed);
    if (gActiveVoices) {
      if (Voice* victim = FindVoiceToSteal(gActiveVoices)) ReleaseForOneBuffer(*victim);
      gOverloadMessages.fetch_add(1, std::memory_order_acq_rel);
    }
  }
}

// The order is strict: streams stop before their back ends forget them, and the table is filled
// before the first devices are looked up. gPreferencesLoaded is 0 while listing and while the hook
// runs, and gets its old value back before the restart.
void RebuildAudioDevices() noexcept {
  const int32_t preferencesLoaded = gPreferencesLoaded;
  StopAudio();
  for (int32_t b = 0; b < gAudioBackendCount; ++b) gAudioBackends[b]->forget();
  gAudioDeviceCount = 0;
  EmptyAudioDevicePopups();
  gPreferencesLoaded = 0;
  gInputDevice = 0;
  gOutputDevice = 0;
  EnumerateAudioDevices();
  gInputDevice = FirstInputDevice();
  gOutputDevice = FirstOutputDevice();
  RunDevicesChosenHook();
  gPreferencesLoaded = preferencesLoaded;
  StartAudio();
}

void ServiceAudioDevices() noexcept {
  if (gAudioRunning.load(std::memory_order_acquire) == 1) {
    // The died flag is taken first and so is cleared whichever test decides. The stall test is
    // made only for watched streams.
    const bool died = gDeviceDied.exchange(0, std::memory_order_acq_rel) != 0 ||
                      !RunningStreamsAlive() ||
                      (RunningStreamsWatched() && DeviceStalled(gOutputFrames));
    if (died) {
      RebuildAudioDevices();
      PostStatusMessage(kStatusDeviceStopped, 0, "");
    } else {
      // Both flags are taken into variables before the test. Joined directly with ||, the second
      // would stay set after the first and cause another restart on the next call.
      const bool resized = gDeviceResized.exchange(0, std::memory_order_acq_rel) != 0;
      const bool wrongSize = gBufferSizeChanged.exchange(0, std::memory_order_acq_rel) != 0;
      if (resized || wrongSize) {
        StopAudio();
        StartAudio();
      }
    }
  }
  if (gDeviceWarning.exchange(0, std::memory_order_acq_rel) != 0) {
    PostStatusMessage(kStatusDeviceError, 0, "");
  }
  // However many overloads were counted since the last call, one message is posted. This and the
  // warning are handled even when audio is not running.
  if (gOverloadMessages.exchange(0, std::memory_order_acq_rel) > 0) {
    PostStatusMessage(kStatusDeviceOverload, 0, "");
  }
}
