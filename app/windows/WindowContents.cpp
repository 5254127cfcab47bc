// The contents of the 22 window slots: titles, resource ids, pane counts, layout functions and
// draw callbacks, and the storage of the click-handler tables.
#include <cstdio>

#include "app/placeholders/EditorWindowsPlaceholder.h"
#include "app/placeholders/LibraryWindowsPlaceholder.h"
#include "app/placeholders/SampleWindowsPlaceholder.h"
#include "app/placeholders/SetupWindowsPlaceholder.h"
#include "app/windows/PaneHandlers.h"
#include "app/windows/WindowCodeSeam.h"
#include "app/windows/WindowRegistry.h"
#include "data/records/Memory.h"

// Turns a constant table into the live window slots. FillWindowSlots copies each row into
// gWindows, gives the slot its part of the shared handler storage and picks its layout function
// and draw callback. SetWindowContents has to run before that, because the slot copies the
// function pointers at fill time. Panes are allocated later, by AllocateWindowPanes, and until
// then PaneOf returns null for the window.
WindowSlot gWindows[kWindowCount];
Rect gScreenLimits;
Point gClickPoint;
int16_t gClickedPane = -1;
int16_t gClickModifiers = 0;
int16_t gMouseDownModifiers = 0;
int16_t gDoubleClick = 0;
uint32_t gLastMouseUpTime = 0;

namespace {

struct WindowContents {
  WindowNumber number;
  const char* title;
  int16_t windId;
  int16_t pictId;
  int16_t paneCount;
  WindowLayoutProc layout;
  WindowDrawProc draw;
};

// In fill order: the Midi Processor editor (18) comes before the Midi Processor Library (17).
constexpr WindowContents kContents[kWindowCount] = {
    {0, "Untitled Setup", 128, 145, kSetupPaneCount, LayoutSetupPlaceholder, DrawSetupPlaceholder},
    {1, "Zone Editor", 130, 128, 128, LayoutZoneEditorPlaceholder, DrawZoneEditorPlaceholder},
    {2, "Zone Library", 131, 135, 16, LayoutZoneLibraryPanes, DrawNothingInZoneLibrary},
    {3, "Status", 129, 140, 64, LayoutStatusPlaceholder, DrawStatusPlaceholder},
    {4, "Envelope Editor", 132, 146, 16, LayoutEnvelopeEditorPanes, DrawNothingInEnvelopeEditor},
    {5, "Pattern Editor", 133, 147, 128, LayoutPatternEditorPanes, DrawNothingInPatternEditor},
    {6, "Pattern Library", 134, 148, 16, LayoutPatternLibraryPanes, DrawNothingInPatternLibrary},
    {7, "Mouse Control", 135, 149, 64, LayoutMouseControlPlaceholder, DrawMouseControlPlaceholder},
    {8, "Presets", 136, 141, 32, LayoutPresetListPanes, DrawNothingInPresetList},
    {9, "Envelope Library", 137, 136, 16, LayoutEnvelopeLibraryPanes, DrawNothingInEnvelopeLibrary},
    {10, "Table Editor", 138, 137, 160, LayoutTableEditorPanes, DrawNothingInTableEditor},
    {11, "Table Library", 139, 138, 16, LayoutTableLibraryPanes, DrawNothingInTableLibrary},
    {12, "Sample Library", 141, 139, 16, LayoutSampleLibraryPanes, DrawNothingInSampleLibrary},
    {13, "Sample Editor", 142, 0, 48, LayoutSampleEditorPanes, DrawNothingInSampleEditor},
    {14, "Controller Library", 143, 182, 16, LayoutControllerLibraryPanes, DrawNothingInControllerLibrary},
    {15, "Controller Editor", 144, 181, 32, LayoutControllerEditorPanes, DrawNothingInControllerEditor},
    {16, "Parameter Library", 145, 183, 16, LayoutParameterLibraryPanes, DrawNothingInParameterLibrary},
    {18, "Midi Process Edit", 146, 201, 32, LayoutMidiProcessorEditorPanes, DrawNothingInMidiProcessorEditor},
    {17, "Midi Processor Lib", 147, 202, 16, LayoutMidiProcessorLibraryPanes, DrawNothingInMidiProcessorLibrary},
    {19, "Meta Control", 148, 203, 16, LayoutMetaControlPanes, DrawNothingInMetaControl},
    {20, "Midi Snapshot Editor", 149, 204, 96, LayoutMidiSnapshotEditorPanes, DrawNothingInMidiSnapshotEditor},
    {21, "Midi Snapshot Library", 150, 205, 16, LayoutMidiSnapshotLibraryPanes, DrawNothingInMidiSnapshotLibrary},
};

// Runs at compile time, because its result sizes gHandlerStore. A changed pane count in the table
// therefore resizes the store by itself. Windows 1..21 add up to 960 entries.
constexpr int TotalPanes() {
  int total = 0;
  for (const WindowContents& c : kContents) total += c.paneCount;
  return total;
}

// The layout and draw callback each window gets, the placeholders unless its own code replaced them.
struct InstalledContents {
  WindowLayoutProc layout = nullptr;
  WindowDrawProc draw = nullptr;
};
// Indexed by window number, unlike kContents, whose rows stand in fill order.
InstalledContents gInstalled[kWindowCount];

// The handler tables of windows 1..21, one after the other; window 0 has gSetupPaneHandlers.
PaneClickHandler gHandlerStore[TotalPanes() - kSetupPaneCount];

}  // namespace

PaneClickHandler gSetupPaneHandlers[kSetupPaneCount];

void SetWindowContents(WindowNumber n, WindowLayoutProc layout, WindowDrawProc draw) {
  // Both functions are replaced together, so a second call for the same window with a null
  // function brings that placeholder back.
  if (IsRegistryWindow(n)) gInstalled[n] = {layout, draw};
}

void FillWindowSlots() {
  for (WindowSlot& slot : gWindows) slot.zRank = kClosedRank;
  // Moves through the store in table order: window 1 gets entries 0..127, window 2 gets 128..143.
  // Window 18 comes before 17 in the table, so its part also comes first.
  PaneClickHandler* next = gHandlerStore;
  for (const WindowContents& c : kContents) {
    WindowSlot& slot = gWindows[c.number];
    // snprintf cuts a title that is too long and still ends it with a zero byte.
    std::snprintf(slot.title, sizeof slot.title, "%s", c.title);
    slot.windId = c.windId;
    slot.pictId = c.pictId;
    slot.paneCount = c.paneCount;
    slot.window = kNoWindow;
    slot.open = 0;
    if (c.number == kSetupWindow) {
      slot.handlers = gSetupPaneHandlers;
    } else {
      slot.handlers = next;
      next += c.paneCount;
    }
    // Looked up by number, not by row. Layout and draw are chosen separately, so a window can have
    // its own layout with the placeholder draw callback.
    const InstalledContents& own = gInstalled[c.number];
    slot.layout = own.layout != nullptr ? own.layout : c.layout;
    slot.draw = own.draw != nullptr ? own.draw : c.draw;
  }
}

Pane* PaneOf(WindowNumber n, int16_t pane) {
  if (!IsRegistryWindow(n)) return nullptr;
  const WindowSlot& slot = gWindows[n];
  // The panes test covers the time before the window's layout has allocated them.
  if (slot.panes == nullptr || pane < 0 || pane >= slot.paneCount) return nullptr;
  return slot.panes[pane];
}

WindowNumber WindowNumberOf(WindowRef w) {
  // Has to come before the search: slots whose window was not created hold kNoWindow too, and the
  // first of them would match.
  if (w == kNoWindow) return kNoWindowNumber;
  for (WindowNumber n = 0; n < kWindowCount; ++n)
    if (gWindows[n].window == w) return n;
  return kNoWindowNumber;
}

bool AllocateWindowPanes(WindowNumber n) {
  if (!IsRegistryWindow(n)) return false;
  WindowSlot& slot = gWindows[n];
  // A repeated call keeps the existing panes and their contents.
  if (slot.panes != nullptr) return true;
  auto** panes = static_cast<Pane**>(AllocClear(sizeof(Pane*) * static_cast<size_t>(slot.paneCount)));
  if (panes == nullptr) return false;
  for (int16_t i = 0; i < slot.paneCount; ++i) {
    panes[i] = static_cast<Pane*>(AllocClear(sizeof(Pane)));
    if (panes[i] != nullptr) continue;
    // Undoes a partial allocation: when pane 3 fails, panes 0..2 are freed, then the table.
    // slot.panes is still null, so a later call can try again.
    for (int16_t j = 0; j < i; ++j) FreeMemory(panes[j]);
    FreeMemory(panes);
    return false;
  }
  // Set only once every pane exists, so PaneOf never reads a half-filled table.
  slot.panes = panes;
  return true;
}
