// The tests' audio client. The sequence runs from the client's first cycle; a capture is
// started through an atomic flag and its frames are appended by the process thread alone.
#include "JackAudioPeer.h"

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// Plays a computed stereo sequence and records two inputs, both from one JACK process callback.
// OpenJackAudioPeer must succeed before the other calls that talk to the server. A capture request
// travels to the process thread through a flag; that thread restarts the frame count, fills the
// buffer over several cycles and publishes the count after the samples. Readers take the count
// first and then read only frames below it.
jack_client_t* gAudioPeer = nullptr;
jack_port_t* gAudioPeerOut[2] = {};
jack_port_t* gAudioPeerIn[2] = {};
int64_t gAudioPeerPlayed = 0;  // process thread: frames of the sequence played
// 1 while a request waits, 0 once the process thread has taken it.
std::atomic<int32_t> gAudioPeerCaptureAsked{0};
float gAudioPeerCapture[2][kAudioPeerFrames];
// Doubles as the write position; at kAudioPeerFrames the buffer is full and recording stops.
std::atomic<int32_t> gAudioPeerCapturedCount{0};

int AudioPeerProcess(jack_nframes_t nframes, void*) {
  const int32_t frames = static_cast<int32_t>(nframes);
  for (int32_t c = 0; c < 2; ++c) {
    float* out = static_cast<float*>(jack_port_get_buffer(gAudioPeerOut[c], nframes));
    // The index runs on from the previous cycle, so the sequence has no seam between buffers.
    for (int32_t i = 0; i < frames; ++i) out[i] = AudioPeerSignal(gAudioPeerPlayed + i, c);
  }
  gAudioPeerPlayed += frames;
  // Only this thread restarts the count while the client runs, so a restart cannot collide with a
  // copy in progress. Recording begins in this same cycle.
  if (gAudioPeerCaptureAsked.exchange(0, std::memory_order_acq_rel)) {
    gAudioPeerCapturedCount.store(0, std::memory_order_release);
  }
  const int32_t at = gAudioPeerCapturedCount.load(std::memory_order_relaxed);
  // Takes only what still fits: with 16000 frames held and a cycle of 1000, 384 are taken; with a
  // full buffer, none.
  const int32_t taken = frames < kAudioPeerFrames - at ? frames : kAudioPeerFrames - at;
  for (int32_t c = 0; c < 2; ++c) {
    const float* in = static_cast<const float*>(jack_port_get_buffer(gAudioPeerIn[c], nframes));
    for (int32_t i = 0; i < taken; ++i) gAudioPeerCapture[c][at + i] = in[i];
  }
  // Stored after the samples with release order, so a reader that sees the new count also sees the
  // frames it covers.
  gAudioPeerCapturedCount.store(at + taken, std::memory_order_release);
  return 0;
}

}  // namespace

bool OpenJackAudioPeer(const char* name) {
  jack_status_t status{};
  // The exact-name option makes opening fail when the name is taken, instead of letting JACK
  // change it, which would also change the full port names. No server is started if none is
  // running.
  gAudioPeer = jack_client_open(
      name, static_cast<jack_options_t>(JackNoStartServer | JackUseExactName), &status);
  if (!gAudioPeer) return false;
  // The state is reset before activation, while the callback cannot run yet.
  gAudioPeerPlayed = 0;
  // No capture until one is asked for: the capture counts as full.
  gAudioPeerCapturedCount = kAudioPeerFrames;
  gAudioPeerCaptureAsked = 0;
  const char* outNames[2] = {"out 1", "out 2"};
  const char* inNames[2] = {"in 1", "in 2"};
  for (int32_t c = 0; c < 2; ++c) {
    gAudioPeerOut[c] =
        jack_port_register(gAudioPeer, outNames[c], JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    gAudioPeerIn[c] =
        jack_port_register(gAudioPeer, inNames[c], JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    if (!gAudioPeerOut[c] || !gAudioPeerIn[c]) return false;
  }
  // The callback has to be in place before the client is activated.
  return jack_set_process_callback(gAudioPeer, AudioPeerProcess, nullptr) == 0 &&
         jack_activate(gAudioPeer) == 0;
}

bool AudioPeerConnect(const char* from, const char* to) {
  const int result = jack_connect(gAudioPeer, from, to);
  return result == 0 || result == EEXIST;
}

bool AudioPeerDisconnect(const char* from, const char* to) {
  return jack_disconnect(gAudioPeer, from, to) == 0;
}

std::vector<std::string> AudioPeerConnections(const char* port) {
  std::vector<std::string> names;
  jack_port_t* found = jack_port_by_name(gAudioPeer, port);
  // An unknown port gives the same empty list as a port without connections.
  if (!found) return names;
  // The result is null when nothing is connected; otherwise it is a null-terminated array that
  // must be released with jack_free.
  if (const char** peers = jack_port_get_all_connections(gAudioPeer, found)) {
    for (int32_t p = 0; peers[p]; ++p) names.push_back(peers[p]);
    jack_free(peers);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool AudioPeerCapture() {
  gAudioPeerCaptureAsked.store(1, std::memory_order_release);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // A cleared flag means that the capture has begun, not that it is full; the caller still has to
  // watch AudioPeerCapturedFrames.
  while (gAudioPeerCaptureAsked.load(std::memory_order_acquire)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // polling the server's cycle
  }
  return true;
}

int32_t AudioPeerCapturedFrames() {
  return gAudioPeerCapturedCount.load(std::memory_order_acquire);
}

float AudioPeerCaptured(int32_t frame, int32_t channel) {
  // There is no range check: `frame` must be below the captured count and `channel` 0 or 1.
  return gAudioPeerCapture[channel][frame];
}

void CloseJackAudioPeer() {
  if (gAudioPeer) jack_client_close(gAudioPeer);
  // Cleared so that a second close does nothing.
  gAudioPeer = nullptr;
}
