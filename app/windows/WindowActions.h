// What the user and the program do to registry windows: show in front, clicks in the content,
// title-bar drags, the Sample Editor's grow box, close boxes, File menu Close and hiding all.
// Every operation keeps the z-rank invariant (ZRanks.h).
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/controls/Dialogs.h"

// Main thread, every function below. Numbers outside 0..21 do nothing.

// Shows the window when closed, selects it, makes it the current port and the front window;
// the Edit menu and the toolbar follow.
void ShowWindowInFront(WindowNumber n);

// A mouse-down in the content (point in gClickPoint): a background window comes to the front
// first, then the same click acts on the pane under the point. Hidden windows ignore it.
void ClickInWindowContent(WindowNumber n, int16_t modifiers);

// A mouse-down on the title bar: the window follows once the pointer moves away from
// gClickPoint, its title bar kept inside gScreenLimits; a click without movement only brings
// the window to the front.
void DragWindowByTitle(WindowNumber n);

// A mouse-down in the Sample Editor's grow box: comes to the front, then grows between
// 560 x 384 and the room left on the desktop, at most kSampleEditorMaxWidth wide; the Sample
// Editor's resize hook follows a change.
void GrowSampleEditorWindow(WindowNumber n);

// A mouse-down in the close box at a global point: when the release is inside, the window is
// hidden and closed in the ranks; the new front window gets the Edit menu and the toolbar.
void TrackCloseBox(WindowNumber n, Point global);

// File menu Close: closes the front registry window as its close box does; a front window
// outside the registry gets its close request (SetCloseRequestProc). The toolbar then shows
// the new front registry window, or none.
void CloseFrontWindow();

// Hides every open registry window and clears its open flag; ranks are kept.
void HideAllWindows();

// How a window outside the registry (made by another part of the program) is asked to close
// when it is in front for File menu Close; null removes the entry.
using CloseRequestProc = void (*)(WindowRef w);
void SetCloseRequestProc(WindowRef w, CloseRequestProc proc);

// The modal filter of the menu bar's dialogs: a mouse-down inside item 5 returns item 5,
// inside item 2, 3 or 4 returns item 1; every other event is left to the dialog.
bool DialogClickFilter(DialogRef d, EventRecord& event, int16_t* itemHit);

// Reads the desktop area into gScreenLimits (at start-up and whenever the desktop may have
// been resized).
void RefreshScreenLimits();
