// Caps Lock from Qt's own X connection on X11, from the key events elsewhere.
#include "platform/ui/events/CapsLock.h"

#include <QGuiApplication>

#include "platform/ui/windows/QtDesktop.h"

// CapsLockX11.cpp: X headers clash with Qt's, so the server query has its own file.
bool ReadX11CapsLock(void* display, bool* down);

namespace {

bool gTrackedDown = false;
bool gLastSeen = false;
uint32_t gChangeCount = 0;

// The X11 lock bit in the native modifiers of an xcb key event.
constexpr uint32_t kX11LockMask = 0x2;

void* X11Display() {
  if (QGuiApplication::platformName() != "xcb") return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

}  // namespace

void NoteCapsLockKey(bool pressed, uint32_t nativeModifiers) {
  if (pressed) {
    gTrackedDown = !gTrackedDown;
  } else if (QGuiApplication::platformName() == "xcb") {
    gTrackedDown = (nativeModifiers & kX11LockMask) != 0;
  }
}

bool CapsLockDown() {
  bool down = gTrackedDown;
  if (void* display = X11Display()) ReadX11CapsLock(display, &down);
  if (down != gLastSeen) {
    gLastSeen = down;
    ++gChangeCount;
  }
  return down;
}

uint32_t CapsLockChangeCount() {
  CapsLockDown();
  return gChangeCount;
}
