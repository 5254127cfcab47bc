// Xlib for the screen and the close request; xdotool for the input.
#include "tests/app_x11/XScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

// Finds a program's window on the X display, reads pixels back from the screen and sends input or
// a close request. WaitForWindow stores the window it finds in window_, and Origin,
// WaitUntilStill, RequestClose and WindowStillThere work on that window, so it has to succeed
// before them. Pixel and Area read the root window in screen coordinates, so they see whatever is
// on top at that place. The waits here poll through WaitUntil, while input goes through a separate
// xdotool process.
Display* D(void* d) { return static_cast<Display*>(d); }

// A window that went away between two requests is an answer, not a failure of the test.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The pause between two checks of a condition.
constexpr int kRecheckMs = 20;

bool Titled(Display* d, Window w, const char* title) {
  XTextProperty name;
  if (XGetWMName(d, w, &name) == 0 || name.value == nullptr) return false;
  const bool same = std::strcmp(reinterpret_cast<const char*>(name.value), title) == 0;
  XFree(name.value);
  return same;
}

}  // namespace

// The null name takes the display from DISPLAY. The handler holds for the whole process; Xlib's
// default one would end the process on the first error, such as a query on a window just
// destroyed.
XScreen::XScreen() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(IgnoreErrors); }

XScreen::~XScreen() {
  if (display_ != nullptr) XCloseDisplay(D(display_));
}

bool XScreen::WaitForWindow(const char* title, int deadlineMs) {
  Display* d = D(display_);
  return WaitUntil(
      [&] {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) return false;
        // Cleared on each poll, so a window found earlier does not count; zero also keeps the loop
        // going until the first match. Only direct children of the root are searched.
        window_ = 0;
        for (unsigned i = 0; i < count && window_ == 0; ++i) {
          XWindowAttributes a;
          if (XGetWindowAttributes(d, children[i], &a) != 0 && a.map_state == IsViewable &&
              Titled(d, children[i], title))
            window_ = children[i];
        }
        if (children != nullptr) XFree(children);
        return window_ != 0;
      },
      deadlineMs);
}

ScreenPoint XScreen::Origin() const {
  Display* d = D(display_);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(d, window_, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  return {x, y};
}

uint32_t XScreen::Pixel(ScreenPoint p) const {
  Display* d = D(display_);
  XImage* image = XGetImage(d, DefaultRootWindow(d), p.x, p.y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0;
  // Keeps the low 24 bits, so a pixel compares directly with a colour such as 0x606878.
  const uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
  XDestroyImage(image);
  return pixel;
}

// Has to run before the process's other Xlib calls if several threads use Xlib.
void EnableXlibThreads() { XInitThreads(); }

std::vector<uint32_t> XScreen::Area(ScreenPoint topLeft, int width, int height) const {
  Display* d = D(display_);
  XImage* image = XGetImage(d, DefaultRootWindow(d), topLeft.x, topLeft.y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
  XDestroyImage(image);
  return pixels;
}

bool XScreen::WaitUntilStill(int deadlineMs) const {
  XWindowAttributes a;
  if (XGetWindowAttributes(D(display_), window_, &a) == 0) return false;
  // A program busy drawing draws again well within this; one that has drawn everything stays.
  constexpr auto kStill = std::chrono::milliseconds(300);
  std::vector<uint32_t> last = Area(Origin(), a.width, a.height);
  auto since = std::chrono::steady_clock::now();
  return WaitUntil([&] {
    std::vector<uint32_t> now = Area(Origin(), a.width, a.height);
    const auto at = std::chrono::steady_clock::now();
    // Any changed pixel restarts the 300 ms: a change seen at 200 ms means stillness at 500 ms at
    // the earliest.
    if (now != last) {
      last = std::move(now);
      since = at;
      return false;
    }
    return at - since >= kStill;
  }, deadlineMs);
}

void XScreen::RequestClose() const {
  Display* d = D(display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  // Format 32 makes the server read the data as longs, hence data.l below.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window_, False, NoEventMask, &event);
  // No reply is awaited, so without the flush the event could stay in Xlib's output buffer.
  XFlush(d);
}

bool XScreen::WindowStillThere() const {
  XWindowAttributes a;
  return XGetWindowAttributes(D(display_), window_, &a) != 0 && a.map_state == IsViewable;
}

bool Xdotool(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()) == 0; }

bool WaitUntil(const std::function<bool()>& condition, int deadlineMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  for (;;) {
    // Checked before the deadline, so even a deadline of 0 tests the condition once.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    ::poll(nullptr, 0, kRecheckMs);
  }
}
