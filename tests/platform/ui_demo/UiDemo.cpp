// The window layer by hand: a window with text and a box that follows clicks, an XOR line while
// the button is held, and the periodic task counting ticks in the title. Quit with Command-Q.
#include <cstdio>
#include <string>

#include "platform/ui/windows/Desktop.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/windows/Windows.h"

namespace {

// Opens one window and runs a classic event loop over it: update events redraw it, presses are
// sorted by FindWindow into line tracking, dragging or closing, and Command-Q or a quit message
// ends the loop. The periodic task runs beside this and writes to the title through gDemoWindow,
// so the window is created before the task is installed. Given a file name, the program draws
// once, saves the desktop image and exits without entering the loop.
WindowRef gDemoWindow = kNoWindow;
uint32_t gTicks = 0;

void DemoTask() {
  // The title changes on every 200th run only; run 400 shows "Demo 2 s".
  if (++gTicks % 200 == 0) SetWindowTitle(gDemoWindow, ("Demo " + std::to_string(gTicks / 200) + " s").c_str());
}

void DrawDemo() {
  SetPort(gDemoWindow);
  RGBBackColor({52428, 52428, 65535});
  EraseRect(GetPortBounds());
  TextFont(kHelveticaFont);
  TextSize(12);
  TextBox("Click and drag: an XOR line follows the pointer.", MakeRect(10, 10, 290, 50), kTextCentre);
  FrameRect(MakeRect(10, 60, 290, 190));
}

void TrackLine(Point start) {
  SetPort(gDemoWindow);
  GlobalToLocal(&start);
  // Drawing the same line twice in XOR mode restores the pixels beneath, so the line can move
  // without a redraw of the window.
  PenMode(kPatXor);
  Point last = start;
  // This first line, of no length, gives the loop something to erase on its first move.
  MoveTo(start.h, start.v);
  LineTo(last.h, last.v);
  while (StillDown()) {
    Point now;
    GetMouse(&now);
    // Without this test a still pointer would make the line flicker, erased and redrawn on each
    // pass.
    if (now.h == last.h && now.v == last.v) continue;
    MoveTo(start.h, start.v);
    LineTo(last.h, last.v);
    MoveTo(start.h, start.v);
    LineTo(now.h, now.v);
    last = now;
  }
  // Erases the last line, and PenNormal then ends XOR mode so that later drawing is not inverted.
  MoveTo(start.h, start.v);
  LineTo(last.h, last.v);
  PenNormal();
}

}  // namespace

int main(int argc, char** argv) {
  if (!OpenDesktop(800, 600)) {
    std::fputs("ui_demo: no display\n", stderr);
    return 1;
  }
  WindowDefinition definition;
  definition.title = "Demo";
  definition.content = MakeRect(40, 60, 340, 260);
  gDemoWindow = NewWindow(definition);
  ShowWindow(gDemoWindow);
  InstallPeriodicTask(DemoTask, 5000);
  if (argc > 1) {
    DrawDemo();
    const bool saved = SaveDesktopImage(argv[1]);
    CloseDesktop();
    // The exit code tells a calling script whether the image was written.
    return saved ? 0 : 1;
  }
  for (;;) {
    EventRecord event;
    if (!WaitNextEvent(event, 60)) continue;
    if (event.what == kUpdateEvent) {
      BeginUpdate(static_cast<WindowRef>(event.message));
      DrawDemo();
      EndUpdate(static_cast<WindowRef>(event.message));
    } else if (event.what == kMouseDown) {
      WindowRef w = kNoWindow;
      const int16_t part = FindWindow(event.where, &w);
      if (part == kInContent && w == gDemoWindow) TrackLine(event.where);
      if (part == kInDrag) DragWindow(w, event.where, ScreenLimits());
      // Leaves the loop only if the button was released inside the close box.
      if (part == kInGoAway && TrackGoAway(w, event.where)) break;
    } else if ((event.what == kKeyDown && (event.modifiers & kCommandKey) != 0 &&
                (event.message & kCharCodeMask) == 'q') ||
               (event.what == kHighLevelEvent && event.message == kQuitMessage)) {
      break;
    }
  }
  CloseDesktop();
  return 0;
}
