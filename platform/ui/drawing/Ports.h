// Ports: each window draws into its own backing image through the current port, with an origin
// and a clip; invalidation makes update events, drawn between BeginUpdate and EndUpdate.
#pragma once

#include "platform/ui/drawing/Regions.h"
#include "platform/ui/UiTypes.h"

// The current port; drawing goes there. An invalid window leaves the port unchanged
// (main thread; so is every function below).
void SetPort(WindowRef w);
WindowRef GetPort();

void SetOrigin(int16_t h, int16_t v);
Point GetOrigin();
void ClipRect(const Rect& r);
void SetClip(RgnHandle rgn);
void GetClip(RgnHandle rgn);
// The port's bounds in local coordinates.
Rect GetPortBounds();

void LocalToGlobal(Point* p);
void GlobalToLocal(Point* p);

// Adds to or removes from the current port's update region (local coordinates).
void InvalRect(const Rect& r);
void InvalRgn(RgnHandle rgn);
void ValidRect(const Rect& r);
// Invalidates the whole content of a window.
void InvalWindow(WindowRef w);

// Between these two, drawing in the window reaches only its update region, which is the
// visible region; EndUpdate empties it.
void BeginUpdate(WindowRef w);
void EndUpdate(WindowRef w);
void GetPortVisibleRegion(RgnHandle rgn);

// While set, update events are made for this window only; the others' invalid areas stay
// pending until kNoWindow ends the hold (a modal alert before the program is ready).
void OfferUpdatesOnlyFor(WindowRef w);

// Saves a window's backing image as a PNG file; false on failure.
bool SaveWindowImage(WindowRef w, const char* path);
