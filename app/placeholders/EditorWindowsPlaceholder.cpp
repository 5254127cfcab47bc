// Placeholder layouts and draw callbacks of the Zone, Pattern and Table editors.
#include "app/placeholders/EditorWindowsPlaceholder.h"

#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/WindowRegistry.h"

bool LayoutZoneEditorPlaceholder() { return AllocateWindowPanes(1); }
void DrawZoneEditorPlaceholder(RgnHandle) {}

bool LayoutPatternEditorPanes() { return AllocateWindowPanes(5); }
void DrawNothingInPatternEditor(RgnHandle) {}

bool LayoutTableEditorPanes() { return AllocateWindowPanes(10); }
void DrawNothingInTableEditor(RgnHandle) {}
