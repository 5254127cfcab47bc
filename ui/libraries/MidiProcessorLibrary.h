// The Midi Processor Library (window 17): the list window of gMidiProcessors, whose rows carry
// a bullet while the processor is on, whose Cut keeps away from a processor that is on, and
// whose copies start off; the entry points the registry, the Edit menu and the editor call.
// Main thread, every function.
#pragma once

#include <cstdint>

#include "platform/ui/drawing/Regions.h"
#include "ui/libraries/ListWindow.h"

extern const ListWindowKind kMidiProcessorLibrary;
extern int32_t gSelectedMidiProcessor;
// The processor the Midi Processor editor (window 18) shows.
extern int32_t gEditedMidiProcessor;
// Moved by every Cut: an undo image taken before it may name another processor now.
extern uint32_t gMidiProcessorLibraryChanges;

bool LayoutMidiProcessorLibrary();
void CreateMidiProcessorLibraryList();
void DrawMidiProcessorLibrary(RgnHandle visible);
// The list's click loop: a click selects the row first clicked and ends; nothing is dragged out.
bool MidiProcessorLibraryClickLoop();
// Pane 2: a double click shows the row in the editor.
void MidiProcessorLibraryClick();
// Pane 1: a new processor, switched on, shown in the editor.
void MidiProcessorLibraryNew();
void MidiProcessorLibraryCut();
void MidiProcessorLibraryCopy();
void MidiProcessorLibraryPaste();
void MidiProcessorLibraryDuplicate();
