// Stand-ins for the commands the menus reach in windows and dialogs not built yet: each records
// its call (PlaceholderCalls.h) under its own name. Main thread, every function here.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"

void NormaliseShownZone();
void ReverseSelection();
void FadeInSelection();
void FadeOutSelection();

// A window's own Edit or stepping routine, named as the window will define it.
void RunWindowRoutine(const char* name);

// The editors' undo states (1: a redo is available); tests set them.
extern int32_t gPlaceholderUndoStates[kWindowCount];
int32_t EditorUndoState(WindowNumber n);
