// The MIDI learn capture. The dispatcher stores the message first and then claims the
// capture with a compare-exchange from 1 to -1, so a field that closes in between leaves
// learning idle and the message is played as usual.
#include "midi/dispatch/MidiLearn.h"

std::atomic<int32_t> gMidiLearn{0};
std::atomic<MidiEvent> gMidiLearnEvent{MidiEvent{0, 0, 0, 0}};

void ArmMidiLearn() noexcept { gMidiLearn.store(1, std::memory_order_release); }

bool TakeMidiLearnEvent(MidiEvent& event) noexcept {
  if (gMidiLearn.load(std::memory_order_acquire) != -1) return false;
  event = gMidiLearnEvent.load(std::memory_order_acquire);
  gMidiLearn.store(0, std::memory_order_release);
  return true;
}

void CancelMidiLearn() noexcept { gMidiLearn.store(0, std::memory_order_release); }

bool CaptureMidiLearn(const MidiEvent& event) noexcept {
  if (gMidiLearn.load(std::memory_order_acquire) != 1) return false;
  gMidiLearnEvent.store(MidiEvent{MessageKind(event.status), event.data1, event.data2, 0},
                        std::memory_order_release);
  int32_t armed = 1;
  return gMidiLearn.compare_exchange_strong(armed, -1, std::memory_order_acq_rel);
}
