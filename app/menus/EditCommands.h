// The Edit commands, Backspace, Return and the left and right arrows, each routed to the front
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
// Edit item 11, whatever window is in front: the whole Sample Buffer cleared, and the Edit
// menu's selection items following the cleared selection.
void ClearSampleBufferCommand();
// Edit items 12 and 13 and the Return and Enter keys, whatever window is in front: the Sample
// Editor's selection commands.
void SetZoneFromSelectionCommand();
void ResyncZoneRegionCommand();
void ReturnKeyCommand();
// Edit items 14 to 17, whatever window is in front: the Sample Editor's processing commands.
void NormaliseShownZoneCommand();
void ReverseSelectionCommand();
void FadeInSelectionCommand();
void FadeOutSelectionCommand();
// Option with an arrow key, whatever window is in front: 0 left, 1 right, 2 up, 3 down step the
// edited zone's start back or forward, or its length up or down.
void OptionArrowCommand(int arrow);
// Right and left arrows: the front editor steps through its library, doing nothing at the ends.
void NextItemCommand();
void PreviousItemCommand();
