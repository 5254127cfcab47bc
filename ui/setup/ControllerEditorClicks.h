// The Controller editor's pane handlers. Each reads gClickedPane's record, gEditedController;
// a handler whose pane does not apply to the Controller does nothing, and every other one takes
// the undo image before it changes the record. Each record write is one short hold of
// gEngineLock. Main thread.
#pragma once

void SelectControllerByNumber();
void EditControllerName();
void PickControllerColour();
void SetControllerKindMidi();
void SetControllerKindModulator();
void ChooseControllerSource();
void ChooseControllerWaveform();
void EditControllerRate();
void ToggleControllerOneShot();
void EditControllerStartDelay();
