// The program's windows on the desktop: created hidden, shown, hidden, brought to front, moved and
// sized only by the program; user clicks on frames come back as mouse-downs that FindWindow names.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

enum class WindowKind : uint8_t {
  kDocument,  // an ordinary program window
  kFloating,  // always in front of the document windows (the toolbar)
};

struct WindowDefinition {
  const char* title = "";
  Rect content;  // global coordinates of the content area
  WindowKind kind = WindowKind::kDocument;
  bool resizable = false;
  int16_t minWidth = 0;  // resizable windows only
  int16_t minHeight = 0;
  int16_t maxWidth = 0;  // resizable windows only; 0: no limit
  int16_t maxHeight = 0;
};

// Window parts returned by FindWindow.
constexpr int16_t kInDesk = 0;
constexpr int16_t kInMenuBar = 1;
constexpr int16_t kInContent = 3;
constexpr int16_t kInDrag = 4;
constexpr int16_t kInGrow = 5;
constexpr int16_t kInGoAway = 6;

// Creates a hidden window; kNoWindow when the table is full or the desktop is not open
// (main thread; so is every function below).
WindowRef NewWindow(const WindowDefinition& definition);
void DisposeWindow(WindowRef w);

void SetWindowTitle(WindowRef w, const char* utf8Title);

// Shows a hidden window in front of the windows of its kind, like
// SelectWindow, and invalidates its whole content so an update event follows.
void ShowWindow(WindowRef w);
void HideWindow(WindowRef w);
void SelectWindow(WindowRef w);
bool IsWindowVisible(WindowRef w);

// Moves the content's top-left corner to a global point.
void MoveWindow(WindowRef w, int16_t h, int16_t v);
// Sets the content size; a resizable window keeps at least its minimum.
void SizeWindow(WindowRef w, int16_t width, int16_t height);
// The content rectangle in global coordinates.
Rect WindowContentRect(WindowRef w);

// The front visible window of any kind, and the front document window.
WindowRef FrontWindow();
WindowRef FrontNonFloatingWindow();
// The visible windows front to back; returns how many were written.
int WindowOrder(WindowRef* out, int capacity);

// The part of the desktop at a global point, and the window there (or kNoWindow).
int16_t FindWindow(Point global, WindowRef* window);

// Tracking of the frame parts, for the program's own routines: the close box returns whether
// the release was inside it; a drag moves the window with the pointer inside `limits`; a grow
// returns the new content size (height << 16 | width) between the minimum and maximum, 0
// when it did not change. Each runs its own StillDown loop.
bool TrackGoAway(WindowRef w, Point start);
void DragWindow(WindowRef w, Point start, const Rect& limits);
int32_t GrowWindow(WindowRef w, Point start, const Rect& sizeLimits);
