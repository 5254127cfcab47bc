// The kernels of the clamp-free read and its mix, included by ReadInside.h once for each
// vector path inside that path's namespace; hence no include guard and no includes here.

typedef float Float4 __attribute__((vector_size(16)));
typedef int32_t Int4 __attribute__((vector_size(16)));
typedef int16_t Short8 __attribute__((vector_size(16)));
typedef int64_t Long2 __attribute__((vector_size(16)));

// SampleValue of the four samples at `at` (frame k and frame k + 1). Each sample is moved to
// the upper half of a 32-bit lane and shifted down, which extends its sign.
inline Float4 SampleValues(const int16_t* at) noexcept {
  int64_t bits;
  std::memcpy(&bits, at, sizeof bits);
  const Short8 s = reinterpret_cast<Short8>(Long2{bits, 0});
  const Int4 high = reinterpret_cast<Int4>(__builtin_shufflevector(s, s, 0, 0, 1, 1, 2, 2, 3, 3));
  const Float4 f = __builtin_convertvector(high >> 16, Float4);
  return f * 0x1p-15f + f * kSampleTail;
}

// Two frames' reads `v0` and `v1`, each the left/right pair of frame k then of frame k + 1,
// interpolated with the weights in `w` (each given for both lanes of its frame).
inline Float4 InterpolatePairs(Float4 v0, Float4 v1, Float4 w) noexcept {
  const Float4 at = __builtin_shufflevector(v0, v1, 0, 1, 4, 5);
  const Float4 next = __builtin_shufflevector(v0, v1, 2, 3, 6, 7);
  return at + (next - at) * w;
}

// The whole frames (towards minus infinity) of four fractions, and the weights left over.
// A fraction with a part below one is under 2^23, where its whole frame converts exactly,
// so taking 1 from the converted truncation gives the converted floor.
inline Float4 FloorWeights(Float4 f, Int4& whole) noexcept {
  const Int4 t = __builtin_convertvector(f, Int4);
  const Float4 tf = __builtin_convertvector(t, Float4);
  const Int4 below = tf > f;  // true is −1
  whole = t + below;
  return f - (tf - reinterpret_cast<Float4>(below & reinterpret_cast<Int4>(Float4{} + 1.0f)));
}

// Audio thread: the interpolated reads of `count` frames from `position` + `fraction`,
// stepping the fraction by `step`, handed on in order: `pair(i, m)` with frames i and i + 1
// as left/right pairs, then, for an odd count, `single(i, value)` with the last frame.
// Returns the fraction after them. Only for read points ReadsStayInside has cleared: the
// whole frames then fit 32 bits and k + 1 is inside.
template <typename Pair, typename Single>
inline float ReadFramesInside(int32_t position, float fraction, float step, int32_t count, Pair&& pair,
                              Single&& single) noexcept {
  const int16_t* base = gSampleBuffer + 2 * int64_t{position};
  int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const float f1 = fraction + step;
    const float f2 = f1 + step;
    const float f3 = f2 + step;
    Int4 whole;
    const Float4 w = FloorWeights(Float4{fraction, f1, f2, f3}, whole);
    fraction = f3 + step;
    pair(i, InterpolatePairs(SampleValues(base + 2 * whole[0]), SampleValues(base + 2 * whole[1]),
                             __builtin_shufflevector(w, w, 0, 0, 1, 1)));
    pair(i + 2, InterpolatePairs(SampleValues(base + 2 * whole[2]), SampleValues(base + 2 * whole[3]),
                                 __builtin_shufflevector(w, w, 2, 2, 3, 3)));
  }
  for (; i + 2 <= count; i += 2) {
    const float next = fraction + step;
    Int4 whole;
    const Float4 w = FloorWeights(Float4{fraction, next, fraction, next}, whole);
    fraction = next + step;
    pair(i, InterpolatePairs(SampleValues(base + 2 * whole[0]), SampleValues(base + 2 * whole[1]),
                             __builtin_shufflevector(w, w, 0, 0, 1, 1)));
  }
  if (i < count) {
    single(i, ReadInterpolated(position, fraction));
    fraction += step;
  }
  return fraction;
}

// The same into `run` as left/right pairs.
inline float ReadFramesInside(int32_t position, float fraction, float step, int32_t count,
                              float* run) noexcept {
  return ReadFramesInside(
      position, fraction, step, count, [run](int32_t i, Float4 m) { std::memcpy(run + 2 * i, &m, sizeof m); },
      [run](int32_t i, StereoValue m) {
        run[2 * i] = m.left;
        run[2 * i + 1] = m.right;
      });
}

// Drive and level of every frame as it is read, then filter and mix.
template <bool Driven, typename Filter>
inline float ReadRunInside(const RenderSetup& s, Filter& filter, int32_t position, float fraction, float step,
                           int32_t first, int32_t count, float* run) noexcept {
  const PairSetup c = SpreadSetup(s);
  fraction = ReadFramesInside(
      position, fraction, step, count,
      [c, run, first](int32_t i, Float4 m) {
        StorePair(run + 2 * i, DriveAndLevel<Driven>(c, m, LaneFrames(first + i)));
      },
      [&](int32_t i, StereoValue m) {
        const float at = static_cast<float>(first + i);
        run[2 * i] = DriveAndLevel<Driven>(s, m.left, at);
        run[2 * i + 1] = DriveAndLevel<Driven>(s, m.right, at);
      });
  FilterAndMixRun(s, filter, first, count, run);
  return fraction;
}

// Without a filter each frame goes from the read straight into the bus.
template <bool Driven>
inline float ReadRunInside(const RenderSetup& s, NoFilterStep&, int32_t position, float fraction, float step,
                           int32_t first, int32_t count, float*) noexcept {
  const PairSetup c = SpreadSetup(s);
  float* bus = s.bus + 2 * int64_t{first};
  // The lambda holds its own copies and works out each ramp position from the frame number
  // (exact, as frame numbers are small): no store into the bus can then touch what it reads.
  return ReadFramesInside(
      position, fraction, step, count,
      [c, bus, first](int32_t i, Float4 m) {
        const FramePair fi = LaneFrames(first + i);
        MixPair(c, bus + 2 * i, DriveAndLevel<Driven>(c, m, fi), fi);
      },
      [&](int32_t i, StereoValue m) {
        const float at = static_cast<float>(first + i);
        MixFrame(s, bus + 2 * i, DriveAndLevel<Driven>(s, m.left, at), DriveAndLevel<Driven>(s, m.right, at),
                 first + i);
      });
}

// This path's ReadAndMixInside (see ReadInside.h).
template <typename Filter>
inline float ReadAndMixInside(const RenderSetup& s, Filter& filter, int32_t position, float fraction, float step,
                              int32_t first, int32_t count, float* run) noexcept {
  if (s.driven) return ReadRunInside<true>(s, filter, position, fraction, step, first, count, run);
  return ReadRunInside<false>(s, filter, position, fraction, step, first, count, run);
}
