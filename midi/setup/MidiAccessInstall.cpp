// The MIDI state and monitor behind the data layer's hooks.
#include "midi/setup/MidiAccessInstall.h"

#include "data/hooks/MidiAccess.h"
#include "midi/queues/MidiMonitor.h"
#include "midi/queues/MidiState.h"

namespace {

// Gives the data layer hooks to clear and copy gMidiState and to restart the monitor offsets.
// CopyState loads cell by cell, so a copy made while producers write can mix older and newer
// values.
void CopyState(uint8_t (*out)[128]) noexcept {
  for (int row = 0; row < kMidiStateRows; ++row)
    for (int column = 0; column < kMidiStateColumns; ++column)
      out[row][column] = gMidiState.value[row][column].load(std::memory_order_relaxed);
}

}  // namespace

void InstallMidiAccess() noexcept {
  MidiAccessHooks hooks;
  hooks.clearMidiState = ClearMidiState;
  hooks.copyMidiState = CopyState;
  hooks.restartMidiMonitor = RestartMidiMonitorOffsets;
  SetMidiAccessHooks(hooks);
}
