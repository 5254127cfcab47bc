// The JACK client: its ports, its process callback and its server notifications.
//
// The server's notifications (shutdown, xrun, buffer size) arrive on its notification
// thread and only raise the device flags; the main thread acts on them.
#include "platform/audio/JackBackend.h"

#include <jack/jack.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/audio/DeviceCallback.h"
#include "platform/audio/DeviceFlags.h"
#include "platform/audio/DeviceText.h"
#include "platform/audio/JackConnections.h"

namespace {

constexpr const char* kClientName = "Vorn X";
constexpr int32_t kJackChannels = 2 * kJackPairs;
constexpr int32_t kJackPorts = 2 * kJackChannels;  // slots: the inputs, then the outputs
constexpr int32_t kJackMaxPeriod = 16384;  // larger server periods are refused

jack_client_t* gJackClient = nullptr;  // main thread opens and closes it
jack_port_t* gJackInputs[kJackChannels] = {};
jack_port_t* gJackOutputs[kJackChannels] = {};
// Written by the main thread while the client is inactive, read by the process callback.
std::atomic<AudioIOProc> gJackProc{nullptr};
std::atomic<int32_t> gJackUseInput{0};
std::atomic<int32_t> gJackPeriod{0};      // the period the running stream was started with
std::atomic<int32_t> gJackServerGone{0};  // written by the notification thread
bool gJackActive = false;                 // main thread: the client is activated
bool gJackStreamRunning = false;          // main thread: an audio stream started
// The MIDI side's hold on the client: written by the main thread, read by the process and
// notification threads.
std::atomic<void (*)(jack_nframes_t) noexcept> gJackMidiCycle{nullptr};
std::atomic<void (*)() noexcept> gJackMidiGone{nullptr};
bool gJackMidiHeld = false;  // main thread
// 1 while the process callback runs the MIDI cycle or the audio; with the hooks stored and
// read sequentially consistent, the main thread sees it once it has removed a hook.
std::atomic<int32_t> gJackInCycle{0};
bool gJackNameTakenSaid = false;          // main thread: the clash is said once
// Main thread: the slots whose connections from before the last stop were made again; they
// get no automatic connection.
bool gJackKept[kJackPorts] = {};

// The process callback's interleaved buffers, allocated with the program.
float gJackIn[kJackChannels * kJackMaxPeriod];
float gJackOut[kJackChannels * kJackMaxPeriod];

void Quiet(const char*) {}

const char* ServerName() noexcept {
  const char* name = std::getenv("JACK_DEFAULT_SERVER");
  return name && *name ? name : "default";
}

// The server's process thread: ports to interleaved buffers, the program, and back.
int Process(jack_nframes_t nframes, void*) noexcept {
  gJackInCycle.store(1, std::memory_order_seq_cst);
  if (const auto cycle = gJackMidiCycle.load(std::memory_order_seq_cst)) cycle(nframes);
  const int32_t frames = static_cast<int32_t>(nframes);
  const AudioIOProc proc = gJackProc.load(std::memory_order_seq_cst);
  float* outs[kJackChannels];
  for (int32_t c = 0; c < kJackChannels; ++c) {
    outs[c] = static_cast<float*>(jack_port_get_buffer(gJackOutputs[c], nframes));
  }
  if (!proc || frames > kJackMaxPeriod) {
    for (int32_t c = 0; c < kJackChannels; ++c) std::memset(outs[c], 0, sizeof(float) * nframes);
    gJackInCycle.store(0, std::memory_order_release);
    return 0;
  }
  const bool useInput = gJackUseInput.load(std::memory_order_acquire) != 0;
  if (useInput) {
    for (int32_t c = 0; c < kJackChannels; ++c) {
      const float* in = static_cast<const float*>(jack_port_get_buffer(gJackInputs[c], nframes));
      for (int32_t i = 0; i < frames; ++i) gJackIn[i * kJackChannels + c] = in[i];
    }
  }
  RunDeviceBuffers(proc, useInput ? gJackIn : nullptr, kJackChannels, gJackOut, kJackChannels,
                   frames, EngineChunkFrames(frames));
  for (int32_t c = 0; c < kJackChannels; ++c) {
    for (int32_t i = 0; i < frames; ++i) outs[c][i] = gJackOut[i * kJackChannels + c];
  }
  gJackInCycle.store(0, std::memory_order_release);
  return 0;
}

// Main thread, after a hook was removed: returns once a cycle that may still use it ended.
void WaitForCycleEnd() noexcept {
  while (gJackInCycle.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
}

void TellMidiGone() noexcept {
  if (const auto gone = gJackMidiGone.exchange(nullptr, std::memory_order_acq_rel)) gone();
}

int Xrun(void*) noexcept {
  gDeviceXruns.fetch_add(1, std::memory_order_acq_rel);
  return 0;
}

int BufferSize(jack_nframes_t nframes, void*) noexcept {
  const int32_t period = gJackPeriod.load(std::memory_order_acquire);
  if (period != 0 && static_cast<int32_t>(nframes) != period) {
    gDeviceResized.store(static_cast<int32_t>(nframes), std::memory_order_release);
  }
  return 0;
}

void Shutdown(jack_status_t, const char*, void*) noexcept {
  gJackServerGone.store(1, std::memory_order_release);
  gDeviceDied.store(1, std::memory_order_release);
  TellMidiGone();
}

bool RegisterPorts() noexcept {
  char name[16];
  for (int32_t c = 0; c < kJackChannels; ++c) {
    std::snprintf(name, sizeof name, "in %d", static_cast<int>(c + 1));
    gJackInputs[c] = jack_port_register(gJackClient, name, JACK_DEFAULT_AUDIO_TYPE,
                                        JackPortIsInput, 0);
    std::snprintf(name, sizeof name, "out %d", static_cast<int>(c + 1));
    gJackOutputs[c] = jack_port_register(gJackClient, name, JACK_DEFAULT_AUDIO_TYPE,
                                         JackPortIsOutput, 0);
    if (!gJackInputs[c] || !gJackOutputs[c]) return false;
  }
  return true;
}

void OurPorts(jack_port_t* (&ports)[kJackPorts]) noexcept {
  for (int32_t c = 0; c < kJackChannels; ++c) {
    ports[c] = gJackInputs[c];
    ports[kJackChannels + c] = gJackOutputs[c];
  }
}

// Closing an active client drops every connection of its ports, those made in a patchbay
// too: they are noted first while its server lives, and made again at the next activation.
void CloseClient() noexcept {
  if (gJackServerGone.load(std::memory_order_acquire)) {
    ForgetJackConnections();
  } else if (gJackClient && gJackActive) {
    jack_port_t* ports[kJackPorts];
    OurPorts(ports);
    NoteJackConnections(gJackClient, ServerName(), ports, kJackPorts);
  }
  if (gJackMidiHeld) {
    gJackMidiCycle.store(nullptr, std::memory_order_seq_cst);
    TellMidiGone();
    gJackMidiHeld = false;
  }
  if (gJackClient) jack_client_close(gJackClient);
  gJackClient = nullptr;
  gJackActive = false;
  gJackStreamRunning = false;
  for (bool& kept : gJackKept) kept = false;
  for (auto& port : gJackInputs) port = nullptr;
  for (auto& port : gJackOutputs) port = nullptr;
}

// Only an active client hears of its server's death (the shutdown callback). An inactive
// one may belong to a server that is gone or was restarted, and while it stays open libjack
// keeps that server's state for every client of the process; so no client is kept inactive
// beyond the call that opened it. It carries no connections: closing it loses nothing.
void CloseIdleClient() noexcept {
  if (!gJackActive) CloseClient();
}

// Opens the one client afresh unless an active one is held; false when no server runs or
// the name is taken.
bool OpenClient() noexcept {
  if (gJackClient && gJackActive && !gJackServerGone.load(std::memory_order_acquire)) {
    return true;
  }
  CloseClient();
  gJackServerGone.store(0, std::memory_order_release);
  jack_set_error_function(Quiet);
  jack_set_info_function(Quiet);
  jack_status_t status{};
  gJackClient = jack_client_open(
      kClientName, static_cast<jack_options_t>(JackUseExactName | JackNoStartServer), &status);
  if (!gJackClient) {
    // A server that answered but refused the exact name (libjack does not always set
    // JackNameNotUnique for it) means another client holds the name.
    const bool serverAnswered = (status & JackServerFailed) == 0;
    if ((serverAnswered || (status & JackNameNotUnique)) && !gJackNameTakenSaid) {
      std::fprintf(stderr,
                   "Vorn X: the JACK client \"%s\" could not be opened; the name is taken (is "
                   "Vorn X running already?). JACK is not used.\n",
                   kClientName);
      gJackNameTakenSaid = true;
      gDeviceWarning.store(1, std::memory_order_release);
    }
    return false;
  }
  if (jack_set_process_callback(gJackClient, Process, nullptr) != 0 ||
      jack_set_xrun_callback(gJackClient, Xrun, nullptr) != 0 ||
      jack_set_buffer_size_callback(gJackClient, BufferSize, nullptr) != 0 || !RegisterPorts()) {
    CloseClient();
    return false;
  }
  jack_on_info_shutdown(gJackClient, Shutdown, nullptr);
  return true;
}

// Activates the client and makes the connections noted when it last closed again.
bool ActivateClient() noexcept {
  if (jack_activate(gJackClient) != 0) return false;
  gJackActive = true;
  jack_port_t* ports[kJackPorts];
  OurPorts(ports);
  RestoreJackConnections(gJackClient, ServerName(), ports, kJackPorts, gJackKept);
  return true;
}

// Connects each of our ports that has no connection yet, and had none made again, to the
// physical port of its number.
void ConnectUnconnected(jack_port_t* const* ports, const bool* kept, unsigned long physicalFlags,
                        bool ours_are_sources) noexcept {
  const char** physical =
      jack_get_ports(gJackClient, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | physicalFlags);
  if (!physical) return;
  for (int32_t c = 0; c < kJackChannels && physical[c]; ++c) {
    if (kept[c] || jack_port_connected(ports[c]) > 0) continue;
    const char* ours = jack_port_name(ports[c]);
    if (ours_are_sources) {
      jack_connect(gJackClient, ours, physical[c]);
    } else {
      jack_connect(gJackClient, physical[c], ours);
    }
  }
  jack_free(physical);
}

int32_t JackList(AudioDeviceInfo* devices, int32_t room) noexcept {
  if (room < 1 || !OpenClient()) return 0;
  AudioDeviceInfo& info = devices[0];
  info = AudioDeviceInfo{};
  const int32_t rate = static_cast<int32_t>(jack_get_sample_rate(gJackClient));
  const int32_t period = static_cast<int32_t>(jack_get_buffer_size(gJackClient));
  char name[kDeviceIdBytes];
  JoinDeviceText(name, "JACK (", ServerName(), ")");
  JoinDeviceText(info.id, "jack:", name);
  if (rate == kEngineSampleRate) {
    JoinDeviceText(info.name, name);
  } else {
    NameWithRate(info.name, name, rate);
  }
  info.number = 0;
  info.inputChannels = kJackChannels;
  info.outputChannels = kJackChannels;
  info.sampleRate = rate;
  info.bufferFrames = period;
  info.minFrames = period;
  info.maxFrames = period;
  info.fixedFrames = 1;
  CloseIdleClient();
  return 1;
}

int32_t JackOpen(AudioStreamSetup& setup, AudioIOProc proc) noexcept {
  if (!OpenClient()) return ENODEV;
  const int32_t rate = static_cast<int32_t>(jack_get_sample_rate(gJackClient));
  const int32_t period = static_cast<int32_t>(jack_get_buffer_size(gJackClient));
  const int32_t chunk = period <= kJackMaxPeriod ? EngineChunkFrames(period) : 0;
  if (rate != kEngineSampleRate || chunk == 0) {
    CloseIdleClient();
    return EINVAL;
  }
  gJackPeriod.store(period, std::memory_order_release);
  gJackUseInput.store(setup.inputNumber >= 0 ? 1 : 0, std::memory_order_release);
  gJackProc.store(proc, std::memory_order_release);
  setup.frames = chunk;
  return 0;
}

int32_t JackStart() noexcept {
  if (!gJackClient || (!gJackActive && !ActivateClient())) {
    gJackProc.store(nullptr, std::memory_order_release);
    gJackPeriod.store(0, std::memory_order_release);
    CloseIdleClient();
    return EIO;
  }
  gJackStreamRunning = true;
  ConnectUnconnected(gJackOutputs, gJackKept + kJackChannels, JackPortIsInput, true);
  ConnectUnconnected(gJackInputs, gJackKept, JackPortIsOutput, false);
  return 0;
}

void JackStop() noexcept {
  if (gJackMidiHeld) {
    // MIDI keeps the client active (deactivating would drop its connections): the audio
    // stream ends with the callback removed.
    gJackProc.store(nullptr, std::memory_order_seq_cst);
    WaitForCycleEnd();
  } else {
    // Closing deactivates first, which returns once the process callback has finished.
    CloseClient();
  }
  gJackStreamRunning = false;
  gJackProc.store(nullptr, std::memory_order_release);
  gJackPeriod.store(0, std::memory_order_release);
}

int32_t JackAlive() noexcept { return gJackServerGone.load(std::memory_order_acquire) ? 0 : 1; }

void JackForget() noexcept {
  // A client that MIDI holds on a live server stays; the next list uses it as it is.
  if (gJackMidiHeld && !gJackServerGone.load(std::memory_order_acquire)) return;
  CloseClient();
}

}  // namespace

jack_client_t* HoldJackClient(const JackMidiHold& hold) noexcept {
  if (!OpenClient()) return nullptr;
  if (!gJackActive && !ActivateClient()) {
    CloseClient();
    return nullptr;
  }
  gJackMidiGone.store(hold.gone, std::memory_order_release);
  gJackMidiCycle.store(hold.cycle, std::memory_order_seq_cst);
  gJackMidiHeld = true;
  return gJackClient;
}

void ReleaseJackClient(jack_port_t* const* ports, int32_t count) noexcept {
  if (!gJackMidiHeld) return;
  gJackMidiCycle.store(nullptr, std::memory_order_seq_cst);
  gJackMidiGone.store(nullptr, std::memory_order_release);
  WaitForCycleEnd();
  gJackMidiHeld = false;
  if (!gJackServerGone.load(std::memory_order_acquire)) {
    for (int32_t p = 0; p < count; ++p) {
      if (ports[p]) jack_port_unregister(gJackClient, ports[p]);
    }
  }
  // Without an audio stream the client goes: the next list or stream opens it afresh, on
  // whatever server then runs.
  if (!gJackStreamRunning) CloseClient();
}

const AudioBackend gJackBackend{"jack", 0, JackList, JackOpen, JackStart, JackStop, JackAlive, JackForget};
