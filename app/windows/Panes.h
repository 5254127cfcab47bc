// The operations every registry window does on its panes: hit testing, pane text, pane states,
// pane buttons tracked while the mouse is held, and the drawing of update events.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/events/Events.h"

// Every function below runs on the main thread (the periodic task included). A window number
// outside 0..21 or a pane outside 0..count - 1 does nothing.

// The first pane, in pane order, whose area is not null, holds the global point and is not
// inactive; -1 when none does or the window is closed. A found pane leaves its window as the
// current port (its handler draws there); otherwise the previous port is restored.
int16_t FindPaneAt(Point global, WindowNumber window);

// Makes the window the current port, sets the pane's face, size and font, erases the pane's
// bounds and draws the text (Mac Roman bytes) centred in them; the port stays on the window.
void DrawPaneText(WindowNumber window, int16_t pane, const char* text);

// Redraws the background under the pane only (the picture clipped to the pane, or without a
// picture the draw callback clipped to it), inverts the pane when `state` is not 0 and stores
// the state. Other pending updates stay pending; the previous port is restored.
void SetPaneState(WindowNumber window, int16_t pane, int16_t state);

// Redraws the pane's background as SetPaneState does; with `hilite`, inverts it and, until the
// button is released, inverts it again each time the pointer leaves or re-enters it. True
// when the last pointer position is over the pane. Without `hilite` there is no tracking.
bool TrackPaneButton(WindowNumber window, int16_t pane, bool hilite);

// An update event of a registry window: erase, background picture, draw callback with the
// visible region, all between BeginUpdate and EndUpdate; the previous port is restored. False,
// and nothing done, for a window outside the registry.
bool UpdateWindowContents(const EventRecord& event);
