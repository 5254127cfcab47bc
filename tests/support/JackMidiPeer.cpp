// The tests' MIDI client. One pending event per output port is handed over through an
// atomic flag; received events are appended by the process thread alone.
#include "JackMidiPeer.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Sends and records MIDI events from one JACK process callback. Each output has a single slot that
// PeerSend fills and the callback empties, with a flag telling which side owns it. Incoming events
// are appended to a fixed array whose count is published after each entry. The client must be open
// before anything is sent or connected.
jack_client_t* gPeer = nullptr;
jack_port_t* gPeerOut[2] = {};
jack_port_t* gPeerIn = nullptr;
PeerEvent gPeerSend[2];
// While 0, the main thread may write the slot; while 1, it belongs to the process thread.
std::atomic<int32_t> gPeerSendReady[2];
PeerEvent gPeerReceived[kPeerMaxEvents];
std::atomic<int32_t> gPeerReceivedCount{0};

int PeerProcess(jack_nframes_t frames, void*) {
  for (int32_t p = 0; p < 2; ++p) {
    void* out = jack_port_get_buffer(gPeerOut[p], frames);
    // JACK requires an output MIDI buffer to be cleared in each cycle before events are written,
    // even when there is nothing to send.
    jack_midi_clear_buffer(out);
    if (gPeerSendReady[p].load(std::memory_order_acquire)) {
      jack_midi_event_write(out, 0, gPeerSend[p].bytes, static_cast<size_t>(gPeerSend[p].length));
      // Released only after the write, as PeerSend may overwrite the slot as soon as it sees 0.
      gPeerSendReady[p].store(0, std::memory_order_release);
    }
  }
  void* in = jack_port_get_buffer(gPeerIn, frames);
  const uint32_t count = jack_midi_get_event_count(in);
  for (uint32_t e = 0; e < count; ++e) {
    jack_midi_event_t event;
    const int32_t at = gPeerReceivedCount.load(std::memory_order_relaxed);
    // Once 1024 events are held, further ones are dropped and the earlier ones stay untouched.
    if (at >= kPeerMaxEvents || jack_midi_event_get(&event, in, e) != 0) continue;
    PeerEvent& kept = gPeerReceived[at];
    // A longer event is cut: one of 20 bytes is kept as its first 16 with length 16.
    kept.length = static_cast<int32_t>(event.size < kPeerEventBytes ? event.size : kPeerEventBytes);
    std::memcpy(kept.bytes, event.buffer, static_cast<size_t>(kept.length));
    // Published after the copy, so an index below the count refers to a complete event.
    gPeerReceivedCount.store(at + 1, std::memory_order_release);
  }
  return 0;
}

}  // namespace

bool OpenJackMidiPeer(const char* name) {
  jack_status_t status{};
  gPeer = jack_client_open(name, static_cast<jack_options_t>(JackNoStartServer | JackUseExactName),
                           &status);
  if (!gPeer) return false;
  gPeerReceivedCount = 0;
  gPeerSendReady[0] = gPeerSendReady[1] = 0;
  gPeerOut[0] = jack_port_register(gPeer, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  gPeerOut[1] = jack_port_register(gPeer, "out 2", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  gPeerIn = jack_port_register(gPeer, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  return gPeerOut[0] && gPeerOut[1] && gPeerIn &&
         jack_set_process_callback(gPeer, PeerProcess, nullptr) == 0 && jack_activate(gPeer) == 0;
}

bool PeerSend(int32_t port, const uint8_t* bytes, int32_t length) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits for the slot to be free; on a timeout nothing has been changed and the new event is not
  // queued.
  while (gPeerSendReady[port].load(std::memory_order_acquire)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // polling the server's cycle
  }
  gPeerSend[port].length = length;
  // `length` must not exceed kPeerEventBytes, the size of the slot.
  std::memcpy(gPeerSend[port].bytes, bytes, static_cast<size_t>(length));
  // Hands the slot over; returning true means queued, not yet sent.
  gPeerSendReady[port].store(1, std::memory_order_release);
  return true;
}

bool PeerConnect(int32_t port, const char* to) {
  // An existing connection gives false here, because jack_connect then returns EEXIST, unlike in
  // AudioPeerConnect.
  return jack_connect(gPeer, jack_port_name(gPeerOut[port]), to) == 0;
}

int32_t PeerReceivedCount() { return gPeerReceivedCount.load(std::memory_order_acquire); }

// The reference points into the static array; `index` must be below PeerReceivedCount.
const PeerEvent& PeerReceived(int32_t index) { return gPeerReceived[index]; }

void CloseJackMidiPeer() {
  if (gPeer) jack_client_close(gPeer);
  gPeer = nullptr;
}
