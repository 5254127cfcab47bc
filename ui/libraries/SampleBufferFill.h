// A sample file's frames written into the live Sample Buffer chunk by chunk: each chunk is
// converted to native samples in scratch and copied under one short hold of gEngineLock, so a
// voice playing those frames never meets file bytes. Main thread only.
#pragma once

#include <cstdint>

// The longest crossfade, in frames, and the save areas' size.
constexpr int32_t kMaxLoadFadeFrames = 512;

// Reads up to `frames` frames (a mono file doubled to both channels) from the file's current
// position into the buffer from frame `frame`, cut at the buffer's end; `read` frames came.
// 0, -39 when the file ended first, or the read's error.
int FillSampleFrames(int fd, int32_t channels, int32_t frame, int64_t frames, int32_t& read);

// The same with both edges crossfaded into the old sound over `fadeFrames` (at most 512): at
// the start the old frames fade out while the file fades in, at the end of what was read the
// file fades back into the old sound. A fade spans at most half the frames read and is left
// out below 2 frames. With `fadeAfterError` false a read error other than -39 leaves the
// frames read without fades.
int FillSampleFramesCrossfaded(int fd, int32_t channels, int32_t frame, int64_t frames,
                               int32_t fadeFrames, bool fadeAfterError, int32_t& read);
