// Switching the current Preset from the Setup window's number field, and question 43, which
// the Presets window asks the same way before it switches.
#pragma once

#include <cstdint>

// Makes stored Preset n (0..127) the current one: the whole slot, its activity block pointer
// included (the working copy and the slot share it), copied into the working copy with the
// numbers and gEditedPreset set, in one short hold of gEngineLock, as a program change copies
// it. An empty slot is read from not at all: the working copy only takes its number. Main
// thread, never under gEngineLock; a number outside 0..127 does nothing.
void MakePresetCurrent(int32_t n);

// While the working copy has unstored edits, asks question 43 ("Store Preset"): "Yes" stores
// the working copy into its slot, "Cancel" drops the edits (gPresetModified only: recorded
// audio is still offered for saving). Nothing is stored when a program change replaced the
// working copy while the question was up. Main thread; never under gEngineLock.
void AskToStoreWorkingCopy();

// Click handler of pane 1: a number typed or stepped to another slot that holds a Preset
// makes it the current Preset; an empty slot puts the old number back.
void SelectPresetByNumber();
