// RtAudio streams for PulseAudio and ALSA. Every RtAudioError stops here and becomes a
// result or a device flag.
//
// A stream whose callback may be dead is ended with abortStream and closeStream: stopStream
// waits for a drain that a dead callback never brings.
#include "platform/audio/RtAudioBackend.h"

#include <RtAudio.h>

#include <atomic>
#include <cerrno>
#include <memory>

#include "platform/audio/DeviceCallback.h"
#include "platform/audio/DeviceFlags.h"
#include "platform/audio/DeviceText.h"
#include "platform/audio/OfflineDevice.h"

namespace {

// Drives RtAudio streams for two systems with one set of functions, each working on an RtSide that
// holds the RtAudio object and what its callback needs. MakeAudio creates the object on first use,
// OpenSide stores the callback and channel counts and opens the stream, StartSide runs it and
// StopSide ends and closes it, so a new start needs a new open. Callback passes each device buffer
// to RunDeviceBuffers on the stream's thread. Results are 0 or an errno value, while trouble on
// other threads is left in shared device flags.
struct RtSide {
  RtAudio::Api api;
  const char* prefix;
  int32_t probeByOpening;  // 1: the API lists a device even without a server, so try it
  std::unique_ptr<RtAudio> audio;  // main thread
  // Read by the stream's callback; written by the main thread with the stream closed.
  AudioIOProc proc;
  int32_t inputChannels;
  int32_t outputChannels;
  int32_t chunk;
  bool running;  // main thread: started by StartSide and not yet stopped
};

// The address of this object is handed to RtAudio as the callback's user pointer, so it has to
// outlive any stream; being a global, it does.
RtSide gPulse{RtAudio::LINUX_PULSE, "pulse", 1, nullptr, nullptr, 0, 0, 0, false};
RtSide gAlsa{RtAudio::LINUX_ALSA, "alsa", 0, nullptr, nullptr, 0, 0, 0, false};

// RtAudio streams that run; errors reported while none runs belong to an opening.
std::atomic<int32_t> gRtStreamsRunning{0};

// Any RtAudio thread: warnings become status 22, anything worse while running a lost device.
void ReportError(RtAudioError::Type type, const std::string&) {
  if (type == RtAudioError::WARNING || type == RtAudioError::DEBUG_WARNING) {
    // Only a flag is set here, because the report may arrive on a thread that must not touch the
    // stream.
    gDeviceWarning.store(1, std::memory_order_release);
  } else if (gRtStreamsRunning.load(std::memory_order_acquire) > 0) {
    // The counter covers both sides. With no stream running, the failure reaches the caller
    // through the exception or the stream state that OpenStream checks.
    gDeviceDied.store(1, std::memory_order_release);
  }
}

// The stream's thread.
int Callback(void* output, void* input, unsigned int frames, double, RtAudioStreamStatus status,
             void* user) {
  RtSide& side = *static_cast<RtSide*>(user);
  // An overflow and an underflow reported in the same call count as one.
  if (status & (RTAUDIO_INPUT_OVERFLOW | RTAUDIO_OUTPUT_UNDERFLOW)) {
    gDeviceXruns.fetch_add(1, std::memory_order_acq_rel);
  }
  RunDeviceBuffers(side.proc, static_cast<const float*>(input), side.inputChannels,
                   static_cast<float*>(output), side.outputChannels, static_cast<int32_t>(frames),
                   side.chunk);
  return 0;
}

bool MakeAudio(RtSide& side) noexcept {
  if (side.audio) return true;
  try {
    side.audio = std::make_unique<RtAudio>(side.api);
    // RtAudio falls back to another compiled API when the requested one is not built in. Such an
    // object is dropped, or this side would list another system's devices under its own prefix.
    if (side.audio->getCurrentApi() != side.api) side.audio.reset();
    if (side.audio) side.audio->showWarnings(false);
  } catch (const RtAudioError&) {
    side.audio.reset();
  } catch (const std::exception&) {
    side.audio.reset();
  }
  return side.audio != nullptr;
}

// Aborting and closing have separate try blocks, so an abort that throws still leads to the close.
// Without an object or an open stream nothing happens, which lets error paths call it freely.
void CloseStream(RtSide& side) noexcept {
  if (!side.audio) return;
  try {
    if (side.audio->isStreamRunning()) side.audio->abortStream();
  } catch (const RtAudioError&) {
  }
  try {
    if (side.audio->isStreamOpen()) side.audio->closeStream();
  } catch (const RtAudioError&) {
  }
}

// Opens (not starts) a stream; false when RtAudio refuses. `frames` is read back.
bool OpenStream(RtSide& side, int32_t inputNumber, int32_t inputChannels, int32_t outputNumber,
                int32_t outputChannels, unsigned int& frames) noexcept {
  // A number of -1 turns into a huge unsigned value here, but it is never used: openStream gets a
  // null pointer for a direction whose number is negative.
  RtAudio::StreamParameters in{static_cast<unsigned int>(inputNumber),
                               static_cast<unsigned int>(inputChannels), 0};
  RtAudio::StreamParameters out{static_cast<unsigned int>(outputNumber),
                                static_cast<unsigned int>(outputChannels), 0};
  RtAudio::StreamOptions options;
  options.streamName = "Vorn X";
  try {
    // RtAudio may replace frames with the size the device really uses, which is why it is passed
    // by address and callers read it afterwards.
    side.audio->openStream(outputNumber >= 0 ? &out : nullptr, inputNumber >= 0 ? &in : nullptr,
                           RTAUDIO_FLOAT32, kEngineSampleRate, &frames, Callback, &side, &options,
                           ReportError);
  } catch (const RtAudioError&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
  return side.audio->isStreamOpen();
}

int32_t ListSide(RtSide& side, AudioDeviceInfo* devices, int32_t room) noexcept {
  if (!MakeAudio(side)) return 0;
  int32_t count = 0;
  try {
    const unsigned int total = side.audio->getDeviceCount();
    for (unsigned int d = 0; d < total && count < room; ++d) {
      const RtAudio::DeviceInfo info = side.audio->getDeviceInfo(d);
      if (!info.probed || (info.inputChannels == 0 && info.outputChannels == 0)) continue;
      if (side.probeByOpening) {
        unsigned int frames = 512;
        const bool opened = OpenStream(side, -1, 0, static_cast<int32_t>(d),
                                       info.outputChannels > 0 ? 2 : 0, frames);
        // Closed whether or not the opening worked, since the same object has to open the next
        // device.
        CloseStream(side);
        if (!opened) continue;
      }
      // Skipped devices leave no gap in the array, while number keeps RtAudio's own index: if
      // device 0 is skipped, device 1 fills entry 0 with number 1.
      AudioDeviceInfo& device = devices[count];
      device = AudioDeviceInfo{};
      bool runs44k = false;
      for (unsigned int rate : info.sampleRates) runs44k = runs44k || rate == kEngineSampleRate;
      // The engine's rate wins if the device offers it; otherwise the device's preferred rate is
      // listed and also worked into the name.
      device.sampleRate = runs44k ? kEngineSampleRate : static_cast<int32_t>(info.preferredSampleRate);
      if (runs44k) {
        JoinDeviceText(device.name, info.name.c_str());
      } else {
        NameWithRate(device.name, info.name.c_str(), device.sampleRate);
      }
      JoinDeviceText(device.id, side.prefix, ":", info.name.c_str());
      device.number = static_cast<int32_t>(d);
      device.inputChannels = info.inputChannels < kMaxDeviceChannels
                                 ? static_cast<int32_t>(info.inputChannels) : kMaxDeviceChannels;
      device.outputChannels = info.outputChannels < kMaxDeviceChannels
                                  ? static_cast<int32_t>(info.outputChannels) : kMaxDeviceChannels;
      device.bufferFrames = 0;
      device.minFrames = 1;
      device.maxFrames = kMaxDeviceFrames;
      device.fixedFrames = 0;
      // Raised only once the entry is complete, so after an exception the returned count covers
      // just the finished entries.
      ++count;
    }
  } catch (const RtAudioError&) {
  } catch (const std::exception&) {
  }
  return count;
}

void StopSide(RtSide& side) noexcept {
  // The running mark keeps the counter balanced when a side is stopped twice or was never started.
  // It falls before the close, so with no other stream running an error during teardown does not
  // count as a lost device.
  if (side.running) gRtStreamsRunning.fetch_sub(1, std::memory_order_acq_rel);
  side.running = false;
  CloseStream(side);
}

int32_t OpenSide(RtSide& side, AudioStreamSetup& setup, AudioIOProc proc) noexcept {
  if (!MakeAudio(side)) return ENODEV;
  // The former stream has to be closed before the fields below change, because its callback reads
  // them without a lock.
  CloseStream(side);
  side.proc = proc;
  // A direction that is not opened gets 0 channels, matching the null buffer the callback will
  // receive for it.
  side.inputChannels = setup.inputNumber >= 0 ? setup.inputChannels : 0;
  side.outputChannels = setup.outputNumber >= 0 ? setup.outputChannels : 0;
  unsigned int frames = setup.frames > 0 ? static_cast<unsigned int>(setup.frames) : 512;
  if (!OpenStream(side, setup.inputNumber, side.inputChannels, setup.outputNumber,
                  side.outputChannels, frames)) {
    CloseStream(side);
    return EIO;
  }
  // Worked out from the size RtAudio settled on, not the one requested.
  side.chunk = EngineChunkFrames(static_cast<int32_t>(frames));
  // Zero means no usable chunk for this device size, so the stream just opened is given up.
  if (side.chunk == 0) {
    CloseStream(side);
    return EINVAL;
  }
  // The caller learns the chunk size, which need not be the device's own buffer size.
  setup.frames = side.chunk;
  return 0;
}

int32_t StartSide(RtSide& side) noexcept {
  if (!side.audio || !side.audio->isStreamOpen()) return EIO;
  // Counted before startStream, so that an error reported by the stream's thread during the start
  // already marks the device as lost. Both failure paths go through StopSide, which takes the
  // count back.
  gRtStreamsRunning.fetch_add(1, std::memory_order_acq_rel);
  side.running = true;
  try {
    side.audio->startStream();
  } catch (const RtAudioError&) {
    StopSide(side);
    return EIO;
  }
  // Catches a start that threw nothing and still left the stream stopped.
  if (!side.audio->isStreamRunning()) {
    StopSide(side);
    return EIO;
  }
  return 0;
}


int32_t SideAlive(RtSide& side) noexcept {
  // Tells whether the stream is open, not whether it runs: an opened stream that has not been
  // started counts as alive.
  return side.audio && side.audio->isStreamOpen() ? 1 : 0;
}

void ForgetSide(RtSide& side) noexcept {
  CloseStream(side);
  // Destroying the object drops its tie to the sound system; the next listing or opening builds a
  // fresh one through MakeAudio.
  side.audio.reset();
}

// The function table passes no side, so each entry needs a small function of its own that binds
// one.
int32_t PulseList(AudioDeviceInfo* devices, int32_t room) noexcept {
  return ListSide(gPulse, devices, room);
}
int32_t PulseOpen(AudioStreamSetup& setup, AudioIOProc proc) noexcept {
  return OpenSide(gPulse, setup, proc);
}
int32_t PulseStart() noexcept { return StartSide(gPulse); }
void PulseStop() noexcept { StopSide(gPulse); }
int32_t PulseAlive() noexcept { return SideAlive(gPulse); }
void PulseForget() noexcept { ForgetSide(gPulse); }

int32_t AlsaList(AudioDeviceInfo* devices, int32_t room) noexcept {
  return ListSide(gAlsa, devices, room);
}
int32_t AlsaOpen(AudioStreamSetup& setup, AudioIOProc proc) noexcept {
  return OpenSide(gAlsa, setup, proc);
}
int32_t AlsaStart() noexcept { return StartSide(gAlsa); }
void AlsaStop() noexcept { StopSide(gAlsa); }
int32_t AlsaAlive() noexcept { return SideAlive(gAlsa); }
void AlsaForget() noexcept { ForgetSide(gAlsa); }

}  // namespace

const AudioBackend gPulseBackend{"pulse", 1, PulseList, PulseOpen, PulseStart, PulseStop, PulseAlive,
                                 PulseForget};
const AudioBackend gAlsaBackend{"alsa", 1, AlsaList, AlsaOpen, AlsaStart, AlsaStop, AlsaAlive, AlsaForget};
