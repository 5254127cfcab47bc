// A hidden port that pictures drawn by code are drawn in: the current port while it lives; the
// port current before is current again once it is gone (main thread).
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

class ScratchPort {
 public:
  ScratchPort(int16_t width, int16_t height);
  ~ScratchPort();
  ScratchPort(const ScratchPort&) = delete;
  ScratchPort& operator=(const ScratchPort&) = delete;

  // False when no port could be made: nothing can be drawn or kept.
  bool Open() const;
  // Keeps what the port holds in `r` as picture `id`; false when nothing was kept.
  bool Keep(int16_t id, const Rect& r) const;

 private:
  WindowRef window_;
  WindowRef previous_;
};
