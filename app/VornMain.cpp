// The vornx program: opens the desktop "Vorn X" with its 22 windows and runs until the
// desktop is closed. The program's full start-up (menus, audio, MIDI) replaces this start.
#include <cstdio>

#include "app/ProvisionalStart.h"
#include "data/setup/Preferences.h"
#include "platform/ui/Desktop.h"

int main() {
  if (!OpenDesktop(1280, 900)) {
    std::fputs("Vorn X: the window system cannot be started.\n", stderr);
    return 1;
  }
  if (!StartWindowFramework()) {
    CloseDesktop();
    return 1;
  }
  RunProvisionalLoop();
  WritePreferences();
  CloseDesktop();
  return 0;
}
