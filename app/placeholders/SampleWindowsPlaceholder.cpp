// Placeholder layouts and draw callbacks of the Sample Editor, Status, Meta Control and the MIDI editor windows.
#include "app/placeholders/SampleWindowsPlaceholder.h"

#include <string>

#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/WindowRegistry.h"

bool LayoutStatusWindow() { return AllocateWindowPanes(3); }
void DrawStatusWindow(RgnHandle) {}

// Allocates the panes; both layout rectangles are 640 x 480, the default size.
bool LayoutSampleEditor() {
  if (!AllocateWindowPanes(13)) return false;
  gWindows[kSampleEditorWindow].layoutRects[0] = MakeRect(0, 0, 640, 480);
  gWindows[kSampleEditorWindow].layoutRects[1] = MakeRect(0, 0, 640, 480);
  return true;
}
void DrawSampleEditor(RgnHandle) {}

bool LayoutMidiProcessorEditor() { return AllocateWindowPanes(18); }
void DrawMidiProcessorEditor(RgnHandle) {}

bool LayoutMetaControl() { return AllocateWindowPanes(19); }
void DrawMetaControl(RgnHandle) {}

bool LayoutMidiSnapshotEditor() { return AllocateWindowPanes(20); }
void DrawMidiSnapshotEditor(RgnHandle) {}

void ResizeSampleEditor() {}

void ComputeStatusGeometry() { RecordPlaceholderCall("ComputeStatusGeometry"); }
void InitSampleEditor() { RecordPlaceholderCall("InitSampleEditor"); }
void CreateMidiSnapshotEventList() { RecordPlaceholderCall("CreateMidiSnapshotEventList"); }

bool gStatusPaneRectsFail = false;
bool CacheStatusPaneRects() {
  RecordPlaceholderCall("CacheStatusPaneRects");
  return !gStatusPaneRectsFail;
}

void SetSampleEditorViewLength(int32_t) { RecordPlaceholderCall("SetSampleEditorViewLength"); }
void StoreViewMemory(int) { RecordPlaceholderCall("StoreViewMemory"); }
void ResetViewMemories(int32_t) { RecordPlaceholderCall("ResetViewMemories"); }
void RecallViewMemory(int32_t) { RecordPlaceholderCall("RecallViewMemory"); }
int16_t gStatusStripWidth = 360;
int16_t gStatusViewWidth = 360;
float gStatusStripFramesPerPixel = 0.0f;
float gStatusViewFramesPerPixel = 0.0f;
void RefreshStatusWindow() { RecordPlaceholderCall("RefreshStatusWindow"); }
void InterpolateSnapSetByMidi(uint8_t, uint8_t) { RecordPlaceholderCall("InterpolateSnapSetByMidi"); }
void SelectSnapSet(uint8_t) { RecordPlaceholderCall("SelectSnapSet"); }
void RecallSnapSetCorner() { RecordPlaceholderCall("RecallSnapSetCorner " + std::to_string(gClickedPane)); }
