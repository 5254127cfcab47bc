// The scratch port of pictures drawn by code.
#include "platform/ui/drawing/ScratchPort.h"

#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/Windows.h"

namespace {

// Uses a window of its own as a drawing surface for as long as the object lives. The constructor
// makes it current and remembers the port before it, Keep copies from its image into the picture
// store, and the destructor puts the old port back. Without a window, nothing is switched or
// restored.
WindowRef MakeScratch(int16_t width, int16_t height) {
  WindowDefinition definition;
  definition.title = "";
  definition.content = MakeRect(0, 0, width, height);
  return NewWindow(definition);
}

}  // namespace

ScratchPort::ScratchPort(int16_t width, int16_t height) : window_(MakeScratch(width, height)), previous_(GetPort()) {
  if (window_ != kNoWindow) SetPort(window_);
}

ScratchPort::~ScratchPort() {
  if (window_ == kNoWindow) return;
  // The old port comes back before the window goes, so that drawing does not stay directed at a
  // disposed window.
  SetPort(previous_);
  DisposeWindow(window_);
}

bool ScratchPort::Open() const { return window_ != kNoWindow; }

bool ScratchPort::Keep(int16_t id, const Rect& r) const {
  return window_ != kNoWindow && RegisterPictureFromPort(id, window_, r);
}
