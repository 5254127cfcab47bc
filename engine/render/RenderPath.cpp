// RenderPath: which vector paths the processor runs, and the one chosen at start-up.
#include "engine/render/RenderPath.h"

bool RenderPathAvailable(RenderPath path) noexcept {
  switch (path) {
    case RenderPath::kBaseline: return true;
    case RenderPath::kAvx2: return __builtin_cpu_supports("avx2");
  }
  return false;
}

RenderPath BestRenderPath() noexcept {
  return RenderPathAvailable(RenderPath::kAvx2) ? RenderPath::kAvx2 : RenderPath::kBaseline;
}

RenderPath gRenderPath = BestRenderPath();

bool UseRenderPath(RenderPath path) noexcept {
  if (!RenderPathAvailable(path)) return false;
  gRenderPath = path;
  return true;
}
