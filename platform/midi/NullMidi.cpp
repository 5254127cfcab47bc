// The MIDI back end that has nothing to connect.
#include "platform/midi/NullMidi.h"

#include <cerrno>

namespace {

int32_t NullOpen(const MidiHooks&, MidiEndpointList& sources,
                 MidiEndpointList& destinations) noexcept {
  sources.count = 0;
  destinations.count = 0;
  return 0;
}

int32_t NullConnect(int32_t) noexcept { return ENODEV; }
void NullWake() noexcept {}
void NullClose() noexcept {}

}  // namespace

const MidiBackend gNullMidiBackend{"none", NullOpen, NullConnect, NullConnect, NullWake, NullClose};
