// The one shape every MIDI back end has (ALSA sequencer, JACK MIDI, none): a client "Vorn X"
// with a writable "Vorn Input" and a readable "Vorn Output", the other clients' ports listed
// once as sources and destinations, the chosen source connected, a sender for outgoing MIDI.
#pragma once

#include <cstdint>
#include <span>

#include "platform/midi/MidiPacket.h"

constexpr int32_t kMaxMidiEndpoints = 128;
constexpr int32_t kMidiEndpointBytes = 256;  // a port's full name, NUL-terminated UTF-8

// The sources or destinations a back end found when it opened, in its own order.
struct MidiEndpointList {
  int32_t count;  // 0..kMaxMidiEndpoints
  char names[kMaxMidiEndpoints][kMidiEndpointBytes];
};

// How the read procedure forwards the received list unchanged (MIDI thru).
struct MidiThru {
  void (*forward)(void* context) noexcept;
  void* context;
};

// The program's side, installed when a back end opens.
struct MidiHooks {
  // The back end's input thread (the JACK process thread, the ALSA MIDI thread): one packet
  // list received from the chosen source; `thru.forward` sends it on unchanged.
  void (*read)(std::span<const MidiPacket> packets, const MidiThru& thru) noexcept;
  // The back end's sender (the same thread): the oldest outgoing message; false when none.
  bool (*take)(MidiOutMessage& message) noexcept;
};

struct MidiBackend {
  const char* name;  // "alsa", "jack", "none"
  // Main thread: creates the client and its two ports, lists the other clients' ports and
  // starts input and sender. 0 on success; otherwise an error number and nothing is open.
  int32_t (*open)(const MidiHooks& hooks, MidiEndpointList& sources,
                  MidiEndpointList& destinations) noexcept;
  // Main thread: connects source `index` of the list to "Vorn Input" and lets go of the
  // source it connected before. 0 on success; otherwise an error number and the source
  // connected before stays.
  int32_t (*connectSource)(int32_t index) noexcept;
  // Main thread: "Vorn Output" sends to destination `index` from now on, no longer to the
  // one chosen before. 0 on success; otherwise an error number and the old choice stays.
  int32_t (*chooseDestination)(int32_t index) noexcept;
  // Any thread that is not real-time: an outgoing message waits. Real-time producers do not
  // call it; the sender finds their messages on its next round.
  void (*wake)() noexcept;
  // Main thread: stops input and sender and closes what open made.
  void (*close)() noexcept;
};
