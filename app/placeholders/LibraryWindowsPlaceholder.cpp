// Placeholder layouts and draw callbacks of the library list windows.
#include "app/placeholders/LibraryWindowsPlaceholder.h"

#include <string>

#include "app/placeholders/PlaceholderCalls.h"
#include "app/placeholders/PlaceholderCursors.h"
#include "app/windows/WindowRegistry.h"

// Allocates the panes and registers the drop cursors 133 (can drop) and 132 (cannot).
bool LayoutZoneLibrary() {
  RegisterDropCursors();
  return AllocateWindowPanes(2);
}
void DrawZoneLibrary(RgnHandle) {}

bool LayoutPatternLibrary() { return AllocateWindowPanes(6); }
void DrawPatternLibrary(RgnHandle) {}

bool LayoutPresetListPanes() { return AllocateWindowPanes(8); }
void DrawNothingInPresetList(RgnHandle) {}

bool LayoutEnvelopeLibraryPanes() { return AllocateWindowPanes(9); }
void DrawNothingInEnvelopeLibrary(RgnHandle) {}

bool LayoutTableLibrary() { return AllocateWindowPanes(11); }
void DrawTableLibrary(RgnHandle) {}

bool LayoutSampleLibrary() { return AllocateWindowPanes(12); }
void DrawSampleLibrary(RgnHandle) {}

bool LayoutControllerLibraryPanes() { return AllocateWindowPanes(14); }
void DrawNothingInControllerLibrary(RgnHandle) {}

bool LayoutParameterLibraryPanes() { return AllocateWindowPanes(16); }
void DrawNothingInParameterLibrary(RgnHandle) {}

bool LayoutMidiProcessorLibrary() { return AllocateWindowPanes(17); }
void DrawMidiProcessorLibrary(RgnHandle) {}

bool LayoutMidiSnapshotLibrary() { return AllocateWindowPanes(21); }
void DrawMidiSnapshotLibrary(RgnHandle) {}

void CreateZoneLibraryList() { RecordPlaceholderCall("CreateZoneLibraryList"); }
void CreatePatternLibraryList() { RecordPlaceholderCall("CreatePatternLibraryList"); }
void CreateTableLibraryList() { RecordPlaceholderCall("CreateTableLibraryList"); }
void CreateMidiSnapshotLibraryList() { RecordPlaceholderCall("CreateMidiSnapshotLibraryList"); }
void CreateSampleLibraryList() { RecordPlaceholderCall("CreateSampleLibraryList"); }
void CreateMidiProcessorLibraryList() { RecordPlaceholderCall("CreateMidiProcessorLibraryList"); }

void SetZoneLibraryRow(int32_t row, std::string_view bytes) {
  RecordPlaceholderCall("SetZoneLibraryRow " + std::to_string(row) + " " + std::string(bytes));
}

void SelectZoneLibraryRow(int32_t row) { RecordPlaceholderCall("SelectZoneLibraryRow " + std::to_string(row)); }

