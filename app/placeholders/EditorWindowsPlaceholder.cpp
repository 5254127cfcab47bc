// Placeholder layouts and draw callbacks of the Zone, Pattern and Table editors.
#include "app/placeholders/EditorWindowsPlaceholder.h"

#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/WindowRegistry.h"

bool LayoutZoneEditor() { return AllocateWindowPanes(1); }
void DrawZoneEditorPlay(RgnHandle) {}

bool LayoutPatternEditorPanes() { return AllocateWindowPanes(5); }
void DrawNothingInPatternEditor(RgnHandle) {}

bool LayoutTableEditor() { return AllocateWindowPanes(10); }
void DrawTableEditorWindow(RgnHandle) {}

void InitZoneEditor() { RecordPlaceholderCall("InitZoneEditor"); }
