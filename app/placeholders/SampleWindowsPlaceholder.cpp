// Placeholder layouts and draw callbacks of the Sample Editor, Status, Meta Control and the MIDI editor windows.
#include "app/placeholders/SampleWindowsPlaceholder.h"

#include "app/windows/WindowRegistry.h"

bool LayoutStatusPlaceholder() { return AllocateWindowPanes(3); }
void DrawStatusPlaceholder(RgnHandle) {}

// Allocates the panes; both layout rectangles are 640 x 480, the default size.
bool LayoutSampleEditorPanes() {
  if (!AllocateWindowPanes(13)) return false;
  gWindows[kSampleEditorWindow].layoutRects[0] = MakeRect(0, 0, 640, 480);
  gWindows[kSampleEditorWindow].layoutRects[1] = MakeRect(0, 0, 640, 480);
  return true;
}
void DrawNothingInSampleEditor(RgnHandle) {}

bool LayoutMidiProcessorEditorPanes() { return AllocateWindowPanes(18); }
void DrawNothingInMidiProcessorEditor(RgnHandle) {}

bool LayoutMetaControlPanes() { return AllocateWindowPanes(19); }
void DrawNothingInMetaControl(RgnHandle) {}

bool LayoutMidiSnapshotEditorPanes() { return AllocateWindowPanes(20); }
void DrawNothingInMidiSnapshotEditor(RgnHandle) {}
