// The Midi Processor editor's pane clicks: every field of the edited processor set by clicks,
// drags, type-ins and pop-ups, each write in one hold of gEngineLock so that it acts on the next
// MIDI that arrives. Main thread.
#pragma once

#include <cstdint>

// The registry's handler of panes 1..11 and 13..24: the pane's own click below.
void EditMidiProcessorField(int16_t pane);

void MidiProcessorNumberPane();
void RenameMidiProcessorPane();
void ToggleMidiProcessorOn();
void SelectNoteSide();
void SelectControllerSide();
void TogglePolyPressureTrigger();
void ToggleProcessorWrap();
// Panes 5, 9, 17 and 18.
void EditProcessorChannel(int16_t pane);
// Panes 6 and 7.
void EditTriggerKey(int16_t pane);
void EditAutoStepDelay();
void EditOutputPolyKey();
void ChooseNoteSideTable();
void EditThresholdOrTable();
void TogglePassThrough();
void ChooseProcessorMode();
void EditHoldTime();
// The next (+1) or previous (-1) processor, at the ends nothing.
void StepMidiProcessor(int32_t step);
