// The flags that whoever changes the Sample Buffer sets: the views redraw it, and the Setup
// is marked as needing its buffer saved. Set by any thread, cleared by the main thread.
#pragma once

#include <atomic>
#include <cstdint>

extern std::atomic<int32_t> gRedrawBufferOverview;  // the Status window's buffer views
extern std::atomic<int32_t> gRedrawSampleEditor;    // the Sample editor's waveform and overview
extern std::atomic<int32_t> gSampleBufferModified;  // the Sample Buffer changed since saved
