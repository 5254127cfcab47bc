// Placeholder layouts and draw callbacks of the library list windows.
#include "app/placeholders/LibraryWindowsPlaceholder.h"

#include "app/drags/DragCursors.h"
#include "app/windows/WindowRegistry.h"

// Gives each library list window its panes by passing that window's number to AllocateWindowPanes,
// and hands the result back unchanged so that a failed allocation reaches the caller. The draw
// callbacks leave the window untouched. The layouts share no state in this code, and none depends
// on another having run.
bool LayoutZoneLibraryPanes() {
  // Comes before the allocation, so the drag cursors are registered even when the panes fail and
  // this returns false.
  RegisterDragCursors();
  return AllocateWindowPanes(2);
}
void DrawNothingInZoneLibrary(RgnHandle) {}

bool LayoutPatternLibraryPanes() { return AllocateWindowPanes(6); }
void DrawNothingInPatternLibrary(RgnHandle) {}

bool LayoutPresetListPanes() { return AllocateWindowPanes(8); }
void DrawNothingInPresetList(RgnHandle) {}

bool LayoutEnvelopeLibraryPanes() { return AllocateWindowPanes(9); }
void DrawNothingInEnvelopeLibrary(RgnHandle) {}

bool LayoutTableLibraryPanes() { return AllocateWindowPanes(11); }
void DrawNothingInTableLibrary(RgnHandle) {}

bool LayoutSampleLibraryPanes() { return AllocateWindowPanes(12); }
void DrawNothingInSampleLibrary(RgnHandle) {}

bool LayoutControllerLibraryPanes() { return AllocateWindowPanes(14); }
void DrawNothingInControllerLibrary(RgnHandle) {}

bool LayoutParameterLibraryPanes() { return AllocateWindowPanes(16); }
void DrawNothingInParameterLibrary(RgnHandle) {}

bool LayoutMidiProcessorLibraryPanes() { return AllocateWindowPanes(17); }
void DrawNothingInMidiProcessorLibrary(RgnHandle) {}

bool LayoutMidiSnapshotLibraryPanes() { return AllocateWindowPanes(21); }
void DrawNothingInMidiSnapshotLibrary(RgnHandle) {}
