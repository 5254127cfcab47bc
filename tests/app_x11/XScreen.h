// The X display as the test sees it: vornx's desktop window found by its title, pixels of the
// screen, the window manager's close request, and xdotool's real pointer and key input.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

class XScreen {
 public:
  XScreen();
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;
  bool Open() const { return display_ != nullptr; }

  // Waits up to `deadlineMs` for a mapped top-level window titled `title`; true when found.
  bool WaitForWindow(const char* title, int deadlineMs);
  // The screen point of the found window's top-left (its own coordinates' origin).
  ScreenPoint Origin() const;
  // The colour at a screen point as 0xRRGGBB.
  uint32_t Pixel(ScreenPoint p) const;
  // The colours of a screen area, row by row, as 0xRRGGBB; empty when it cannot be read.
  std::vector<uint32_t> Area(ScreenPoint topLeft, int width, int height) const;
  // Waits up to `deadlineMs` until the found window's pixels stay the same for a while: the
  // program has drawn what its start-up or last input made it draw. True when they did.
  bool WaitUntilStill(int deadlineMs) const;
  // Asks the found window to close, as a window manager's close button does.
  void RequestClose() const;
  bool WindowStillThere() const;

 private:
  void* display_ = nullptr;
  unsigned long window_ = 0;
};

// Makes Xlib safe for connections used on several threads (a driver thread beside the
// program's own); call before any display is opened.
void EnableXlibThreads();

// Runs xdotool with the arguments; true on success.
bool Xdotool(const std::string& arguments);

// Checks `condition` again and again until it holds or `deadlineMs` passed; true when it held.
bool WaitUntil(const std::function<bool()>& condition, int deadlineMs);
