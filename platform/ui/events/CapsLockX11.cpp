// The X server's Caps Lock state through XKB, kept apart from every Qt header.
#include <X11/XKBlib.h>

bool ReadX11CapsLock(void* display, bool* down) {
  XkbStateRec state;
  if (XkbGetState(static_cast<Display*>(display), XkbUseCoreKbd, &state) != Success) return false;
  *down = (state.locked_mods & LockMask) != 0;
  return true;
}
