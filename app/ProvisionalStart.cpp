// Start of the window framework on its own: the order of the program's start-up, without
// menus, audio or MIDI, and a loop that routes mouse-downs and updates to the registry.
#include "app/ProvisionalStart.h"

#include "app/WindowServices.h"
#include "app/placeholders/PlaceholderPictures.h"
#include "app/windows/PaneHandlers.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowCreation.h"
#include "app/windows/WindowRegistry.h"
#include "data/setup/Preferences.h"
#include "data/setup/SetupSession.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ports.h"
#include "platform/ui/Windows.h"

namespace {

// The layouts run in this order; the first failure stops start-up.
constexpr WindowNumber kLayoutOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 17, 19, 20, 21};
// Without preferences (first run) these come up, the last one in front.
constexpr WindowNumber kFirstRunWindows[] = {kSetupWindow, kPresetsWindow, kStatusWindow, kZoneLibraryWindow,
                                             kZoneEditorWindow};

void MouseDown(const EventRecord& event) {
  gClickPoint = event.where;
  gMouseDownModifiers = static_cast<int16_t>(event.modifiers);
  WindowRef w = kNoWindow;
  const int16_t part = FindWindow(event.where, &w);
  const WindowNumber n = WindowNumberOf(w);
  if (!IsRegistryWindow(n)) return;
  switch (part) {
    case kInContent:
      ClickInWindowContent(n, static_cast<int16_t>(event.modifiers));
      break;
    case kInDrag:
      DragWindowByTitle(n);
      break;
    case kInGrow:
      if (n == kSampleEditorWindow) GrowSampleEditorWindow(n);
      break;
    case kInGoAway:
      TrackCloseBox(n, event.where);
      break;
    default:
      break;
  }
}

}  // namespace

bool StartWindowFramework() {
  SetWatchCursor();
  InstallWindowServices();
  FillWindowSlots();
  RegisterPlaceholderPictures();
  for (WindowNumber n : kLayoutOrder)
    if (!gWindows[n].layout()) return false;
  InstallPaneHandlers();
  ReadPreferences();
  CreateAllWindows();
  if (gPreferencesLoaded == 0)
    for (WindowNumber n : kFirstRunWindows) ShowWindowInFront(n);
  gAppReady = 1;
  InitCursor();
  return true;
}

void RunProvisionalLoop() {
  for (;;) {
    EventRecord event;
    if (!WaitNextEvent(event, 30)) continue;
    switch (event.what) {
      case kMouseDown:
        MouseDown(event);
        break;
      case kMouseUp:
        gLastMouseUpTime = event.when;
        break;
      case kUpdateEvent:
        if (!UpdateWindowContents(event)) {
          BeginUpdate(static_cast<WindowRef>(event.message));
          EndUpdate(static_cast<WindowRef>(event.message));
        }
        break;
      case kHighLevelEvent:
        if (event.message == kQuitMessage) return;
        break;
      default:
        break;
    }
  }
}
