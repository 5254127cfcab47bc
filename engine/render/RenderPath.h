// The vector path of the renderer's clamp-free read and mix: baseline x86-64, or AVX2 on
// processors that have it. Chosen once at start-up; every path gives the same buses.
#pragma once

#include <cstdint>

enum class RenderPath : int32_t { kBaseline, kAvx2 };

// The path the renderers take: the best one this processor runs, set when the program
// starts. Read by the audio thread; written only by UseRenderPath.
extern RenderPath gRenderPath;

// Any thread: whether this processor runs `path`.
bool RenderPathAvailable(RenderPath path) noexcept;
// Engine stopped only (tests and benchmarks compare the paths): the renderers take `path`
// when it is available; false, and nothing changed, when it is not.
bool UseRenderPath(RenderPath path) noexcept;
// Any thread: the best available path.
RenderPath BestRenderPath() noexcept;
