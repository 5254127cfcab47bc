// The MIDI back end choice.
#include "platform/midi/MidiBackends.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/midi/AlsaMidi.h"
#include "platform/midi/JackMidi.h"
#include "platform/midi/MidiFlags.h"
#include "platform/midi/NullMidi.h"

namespace {

// Opens one MIDI back end and returns its table, falling back to the null one. A choice stored by
// SetMidiBackendChoice comes first and leaves the environment unread; a back end named in
// VORNX_MIDI comes next. When either of these fails, no other real back end is tried: None reports
// it and opens the null one. Each attempt passes through Opens, which resets the shared flag and
// both lists.
const MidiBackend* gMidiBackendChoice = nullptr;  // main thread

bool Opens(const MidiBackend& backend, const MidiHooks& hooks, MidiEndpointList& sources,
           MidiEndpointList& destinations) noexcept {
  // Cleared before the open, so that a loss the new back end reports while it starts is not wiped
  // out.
  gMidiServerGone.store(0, std::memory_order_release);
  // An attempt that failed may have listed ports; with both counts at zero the next back end
  // starts from empty lists.
  sources.count = 0;
  destinations.count = 0;
  return backend.open(hooks, sources, destinations) == 0;
}

const MidiBackend* None(const MidiHooks& hooks, MidiEndpointList& sources,
                        MidiEndpointList& destinations, const char* why) noexcept {
  std::fprintf(stderr, "Vorn X: %s; MIDI input and output are off.\n", why);
  // The result can be ignored because the null back end's open returns 0 in every case.
  Opens(gNullMidiBackend, hooks, sources, destinations);
  return &gNullMidiBackend;
}

}  // namespace

const MidiBackend* OpenMidiBackend(const MidiHooks& hooks, MidiEndpointList& sources,
                                   MidiEndpointList& destinations) noexcept {
  if (gMidiBackendChoice) {
    if (Opens(*gMidiBackendChoice, hooks, sources, destinations)) return gMidiBackendChoice;
    return None(hooks, sources, destinations, "the MIDI back end did not open");
  }
  const char* asked = std::getenv("VORNX_MIDI");
  // An empty variable counts as unset. The names are compared exactly, so "ALSA" matches nothing
  // and ends in None.
  if (asked && *asked) {
    const MidiBackend* named = nullptr;
    if (std::strcmp(asked, "alsa") == 0) named = &gAlsaMidiBackend;
    if (std::strcmp(asked, "jack") == 0) named = &gJackMidiBackend;
    // Asked for by name, so it opens without the line on stderr.
    if (std::strcmp(asked, "none") == 0) {
      Opens(gNullMidiBackend, hooks, sources, destinations);
      return &gNullMidiBackend;
    }
    if (!named) return None(hooks, sources, destinations, "VORNX_MIDI names no MIDI back end");
    if (Opens(*named, hooks, sources, destinations)) return named;
    return None(hooks, sources, destinations, "the MIDI back end VORNX_MIDI names did not open");
  }
  if (Opens(gAlsaMidiBackend, hooks, sources, destinations)) return &gAlsaMidiBackend;
  if (Opens(gJackMidiBackend, hooks, sources, destinations)) return &gJackMidiBackend;
  return None(hooks, sources, destinations, "neither the ALSA sequencer nor a JACK server answers");
}

void SetMidiBackendChoice(const MidiBackend* backend) noexcept { gMidiBackendChoice = backend; }
