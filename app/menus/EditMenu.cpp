// The Edit menu's state per front window, as one table of enabled and disabled items.
#include "app/menus/EditMenu.h"

#include <initializer_list>

#include "app/menus/MenuBar.h"
#include "app/placeholders/CommandPlaceholders.h"
#include "app/windows/MidiProcessorEditorHooks.h"
#include "app/windows/MidiSnapshotEditorHooks.h"
#include "app/windows/ModulationEditorHooks.h"
#include "app/windows/PatternEditorHooks.h"
#include "app/windows/SetupWindowHooks.h"
#include "app/windows/TableEditorHooks.h"
#include "data/samples/SampleEditorState.h"
#include "app/windows/ZoneEditorHooks.h"
#include "platform/ui/controls/Menus.h"

namespace {

enum class UndoText { Unchanged, ByUndoState };

struct EditMenuState {
  std::initializer_list<WindowNumber> windows;
  std::initializer_list<int16_t> enabled;
  std::initializer_list<int16_t> disabled;
  UndoText undo;
};

// Items 11, 20 and 22 are never changed here; the Sample Editor's 16 and 17 follow its selection.
const EditMenuState kStates[] = {
    {{kSetupWindow, kMidiSnapshotEditorWindow}, {1, 4, 5, 6}, {3, 8, 9, 12, 13, 14, 15, 16, 17},
     UndoText::ByUndoState},
    {{kZoneEditorWindow}, {1, 4, 5, 14}, {3, 6, 8, 9, 12, 13, 15, 16, 17}, UndoText::ByUndoState},
    {{kEnvelopeEditorWindow, kPatternEditorWindow, kTableEditorWindow, kControllerEditorWindow,
      kMidiProcessorEditorWindow},
     {1, 4, 5},
     {3, 6, 8, 9, 12, 13, 14, 15, 16, 17},
     UndoText::ByUndoState},
    {{kZoneLibraryWindow, kPatternLibraryWindow, kEnvelopeLibraryWindow, kTableLibraryWindow,
      kControllerLibraryWindow, kMidiProcessorLibraryWindow, kMidiSnapshotLibraryWindow},
     {3, 4, 5, 8},
     {1, 6, 9, 12, 13, 14, 15, 16, 17},
     UndoText::Unchanged},
    {{kSampleLibraryWindow}, {6, 9}, {1, 3, 4, 5, 8, 12, 13, 14, 15, 16, 17}, UndoText::Unchanged},
    {{kSampleEditorWindow}, {1, 3, 4, 5, 6, 9, 12, 13, 15}, {8, 14}, UndoText::ByUndoState},
    {{kStatusWindow, kMouseControlWindow, kMetaControlWindow, kParameterLibraryWindow},
     {},
     {1, 3, 4, 5, 6, 8, 9, 12, 13, 14, 15, 16, 17},
     UndoText::Unchanged},
};

int32_t UndoStateOf(WindowNumber front) {
  if (front == kSampleEditorWindow) return gSampleUndo.state;
  int32_t (*hook)() = front == kPatternEditorWindow ? gPatternEditorHooks.undoState
                      : front == kTableEditorWindow ? gTableEditorHooks.undoState
                      : front == kSetupWindow       ? gSetupWindowHooks.undoState
                      : front == kZoneEditorWindow  ? gZoneEditorHooks.undoState
                      : front == kControllerEditorWindow ? gControllerEditorHooks.undoState
                      : front == kEnvelopeEditorWindow ? gEnvelopeEditorHooks.undoState
                      : front == kMidiSnapshotEditorWindow ? gMidiSnapshotEditorHooks.undoState
                      : front == kMidiProcessorEditorWindow ? gMidiProcessorEditorHooks.undoState
                                                    : nullptr;
  if (front != kPatternEditorWindow && front != kTableEditorWindow && front != kSetupWindow &&
      front != kZoneEditorWindow && front != kControllerEditorWindow && front != kEnvelopeEditorWindow &&
      front != kMidiSnapshotEditorWindow && front != kMidiProcessorEditorWindow)
    return EditorUndoState(front);
  return hook != nullptr ? hook() : 0;
}

bool Holds(std::initializer_list<WindowNumber> windows, WindowNumber n) {
  for (WindowNumber w : windows)
    if (w == n) return true;
  return false;
}

}  // namespace

void AdjustEditMenu(WindowNumber front) {
  for (const EditMenuState& state : kStates) {
    if (!Holds(state.windows, front)) continue;
    for (int16_t item : state.enabled) EnableMenuItem(kEditMenuId, item);
    for (int16_t item : state.disabled) DisableMenuItem(kEditMenuId, item);
    if (front == kSampleEditorWindow) {
      const bool selection = gSampleSelection.exists != 0;
      for (int16_t item : {16, 17}) {
        if (selection) EnableMenuItem(kEditMenuId, item);
        else DisableMenuItem(kEditMenuId, item);
      }
    }
    if (state.undo == UndoText::ByUndoState)
      SetMenuItemText(kEditMenuId, 1, UndoStateOf(front) == 1 ? "Redo" : "Undo");
    return;
  }
}
