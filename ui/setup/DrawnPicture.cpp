// RegisterDrawnPicture.
#include "ui/setup/DrawnPicture.h"

#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/Windows.h"

// Makes a picture by running draw in a temporary window and registering that window's pixels under
// the id. The previous port is put back before the scratch window is disposed of, so the current
// port does not name a window that is gone.
bool RegisterDrawnPicture(int16_t id, int16_t width, int16_t height, void (*draw)()) {
  WindowDefinition definition;
  definition.title = "";
  definition.content = MakeRect(0, 0, width, height);
  const WindowRef scratch = NewWindow(definition);
  if (scratch == kNoWindow) return false;
  const WindowRef previous = GetPort();
  SetPort(scratch);
  PenNormal();
  draw();
  const bool made = RegisterPictureFromPort(id, scratch, MakeRect(0, 0, width, height));
  RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  RGBForeColor(RGBColor{0, 0, 0});
  SetPort(previous);
  DisposeWindow(scratch);
  return made;
}
