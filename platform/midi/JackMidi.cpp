// The JACK MIDI back end. Each cycle takes the events received on "Vorn Input" as one packet
// list for the read procedure, whose thru copies go straight into the output buffer, then
// writes the posted messages after them. JACK events carry no sender: whatever is connected
// to "Vorn Input", by the program or by the user in a patchbay, is taken as the source.
#include "platform/midi/JackMidi.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/audio/JackBackend.h"
#include "platform/midi/MidiFlags.h"
#include "platform/realtime/RealtimeThread.h"

namespace {

constexpr int32_t kCyclePackets = 256;  // events handed to the read procedure at once

jack_client_t* gMidiClient = nullptr;  // main thread
jack_port_t* gMidiIn = nullptr;        // written by the main thread while no cycle runs
jack_port_t* gMidiOut = nullptr;
MidiHooks gMidiHooks{};
// The listed ports' full names, and the names of the source and destination the program
// connected ("" when none). Main thread.
MidiEndpointList* gJackSources = nullptr;
MidiEndpointList* gJackDestinations = nullptr;
char gConnectedSource[kMidiEndpointBytes] = "";
char gConnectedDestination[kMidiEndpointBytes] = "";

// The process thread's state for one cycle.
struct CycleBatch {
  void* out;
  jack_midi_event_t events[kCyclePackets];
  int32_t count;
  jack_nframes_t lastTime;  // JACK takes a buffer's events in time order
};
CycleBatch gBatch;
MidiOutMessage gHeld{};  // a posted message that found the output buffer full
bool gHolding = false;

void Forward(void* context) noexcept {
  auto& batch = *static_cast<CycleBatch*>(context);
  for (int32_t e = 0; e < batch.count; ++e) {
    const jack_midi_event_t& event = batch.events[e];
    const jack_nframes_t time = event.time > batch.lastTime ? event.time : batch.lastTime;
    if (jack_midi_event_write(batch.out, time, event.buffer, event.size) != 0) {
      gMidiSendsDropped.fetch_add(1, std::memory_order_relaxed);
      continue;
    }
    batch.lastTime = time;
  }
}

void WritePosted(CycleBatch& batch) noexcept {
  for (;;) {
    if (!gHolding) {
      if (!gMidiHooks.take(gHeld)) return;
      gHolding = true;
    }
    if (gHeld.length < 1 || gHeld.length > 3) {
      gHolding = false;
      continue;
    }
    if (jack_midi_event_write(batch.out, batch.lastTime, gHeld.bytes, gHeld.length) != 0) return;
    gHolding = false;
  }
}

void Cycle(jack_nframes_t frames) noexcept {
  const bool wasRealtime = IsRealtimeThread();
  MarkRealtimeThread(true);
  void* in = jack_port_get_buffer(gMidiIn, frames);
  CycleBatch& batch = gBatch;
  batch.out = jack_port_get_buffer(gMidiOut, frames);
  jack_midi_clear_buffer(batch.out);
  batch.lastTime = 0;
  const uint32_t received = jack_midi_get_event_count(in);
  MidiPacket packets[kCyclePackets];
  uint32_t next = 0;
  while (next < received) {
    batch.count = 0;
    while (next < received && batch.count < kCyclePackets) {
      jack_midi_event_t& event = batch.events[batch.count];
      ++next;
      if (jack_midi_event_get(&event, in, next - 1) != 0) continue;
      packets[batch.count] = MidiPacket(event.buffer, event.size);
      ++batch.count;
    }
    gMidiHooks.read(std::span<const MidiPacket>(packets, static_cast<size_t>(batch.count)),
                    MidiThru{Forward, &batch});
  }
  WritePosted(batch);
  MarkRealtimeThread(wasRealtime);
}

void Gone() noexcept { gMidiServerGone.store(1, std::memory_order_release); }

bool Usable() noexcept {
  return gMidiClient && gMidiServerGone.load(std::memory_order_acquire) == 0;
}

void ListPorts(MidiEndpointList& list, unsigned long flags) noexcept {
  list.count = 0;
  const char** ports = jack_get_ports(gMidiClient, nullptr, JACK_DEFAULT_MIDI_TYPE, flags);
  if (!ports) return;
  for (int32_t p = 0; ports[p] && list.count < kMaxMidiEndpoints; ++p) {
    jack_port_t* port = jack_port_by_name(gMidiClient, ports[p]);
    if (port && jack_port_is_mine(gMidiClient, port)) continue;
    std::strncpy(list.names[list.count], ports[p], kMidiEndpointBytes - 1);
    list.names[list.count][kMidiEndpointBytes - 1] = 0;
    ++list.count;
  }
  jack_free(ports);
}

void JackMidiClose() noexcept {
  if (!gMidiClient) return;
  jack_port_t* const ports[2] = {gMidiIn, gMidiOut};
  ReleaseJackClient(ports, 2);
  gMidiIn = gMidiOut = nullptr;
  gMidiClient = nullptr;
  gHolding = false;
  gConnectedSource[0] = gConnectedDestination[0] = 0;
}

int32_t JackMidiOpen(const MidiHooks& hooks, MidiEndpointList& sources,
                     MidiEndpointList& destinations) noexcept {
  JackMidiClose();
  gMidiHooks = hooks;
  // The ports exist before the cycle is installed, which happens as the client is held.
  jack_client_t* client = HoldJackClient(JackMidiHold{nullptr, Gone});
  if (!client) return ENODEV;
  gMidiClient = client;
  gMidiIn = jack_port_register(client, "Vorn Input", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  gMidiOut =
      jack_port_register(client, "Vorn Output", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  if (!gMidiIn || !gMidiOut) {
    JackMidiClose();
    return EBUSY;
  }
  HoldJackClient(JackMidiHold{Cycle, Gone});
  ListPorts(sources, JackPortIsOutput);
  ListPorts(destinations, JackPortIsInput);
  gJackSources = &sources;
  gJackDestinations = &destinations;
  return 0;
}

// Connects `ours` with the listed port `index`, then lets go of the one connected before.
int32_t Reconnect(const MidiEndpointList* list, int32_t index, char* connected,
                  bool toInput) noexcept {
  if (!Usable() || !list || index < 0 || index >= list->count) return ENODEV;
  const char* ours = jack_port_name(toInput ? gMidiIn : gMidiOut);
  const char* theirs = list->names[index];
  if (std::strcmp(connected, theirs) == 0) return 0;
  const int result = toInput ? jack_connect(gMidiClient, theirs, ours)
                             : jack_connect(gMidiClient, ours, theirs);
  if (result != 0 && result != EEXIST) return ENODEV;
  if (connected[0]) {
    if (toInput) {
      jack_disconnect(gMidiClient, connected, ours);
    } else {
      jack_disconnect(gMidiClient, ours, connected);
    }
  }
  std::strncpy(connected, theirs, kMidiEndpointBytes - 1);
  connected[kMidiEndpointBytes - 1] = 0;
  return 0;
}

int32_t JackMidiConnectSource(int32_t index) noexcept {
  return Reconnect(gJackSources, index, gConnectedSource, true);
}

int32_t JackMidiChooseDestination(int32_t index) noexcept {
  return Reconnect(gJackDestinations, index, gConnectedDestination, false);
}

// The process callback takes posted messages every cycle; there is nothing to wake.
void JackMidiWake() noexcept {}

}  // namespace

const MidiBackend gJackMidiBackend{"jack", JackMidiOpen, JackMidiConnectSource,
                                   JackMidiChooseDestination, JackMidiWake, JackMidiClose};
