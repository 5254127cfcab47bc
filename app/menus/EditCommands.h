// The Edit commands, Backspace and the left and right arrows, each routed to the front
// non-floating window's own routine; a window without one ignores the command. Main thread.
#pragma once

#include <cstdint>

void UndoCommand();
void CutCommand();
void CopyCommand();
void PasteCommand();
void ClearCommand();
void DuplicateCommand();
void SelectAllCommand();
// Backspace: Clear, but Command-Backspace in the Sample Editor clears the whole Sample Buffer.
void DeleteKeyCommand(uint16_t modifiers);
// Right and left arrows: the front editor steps through its library, doing nothing at the ends.
void NextItemCommand();
void PreviousItemCommand();
