// FilterGroup: the gathering of a group and its flush, filters interleaved, mixes in order.
#include "engine/render/FilterGroup.h"

#include <cstring>
#include <utility>

#include "engine/devices/AudioDevices.h"
#include "engine/render/FilterDispatch.h"

// Delays the filters of neighbouring voices so that they can share one loop. OfferFilterGroup
// opens a place, the voice's renderer leaves its levelled frames and mix set-up there, and
// FlushFilterGroup filters all the scratch buffers, stores the histories and only then mixes.
// Until the flush the buses lack these voices and the entries point at them, so it must come
// before the buses are read or the voices are reused.
FilterGroup gFilterGroup{};

namespace {

// The filters of voices 0 .. sizeof...(k) − 1 of the group, frame by frame, each frame of
// every voice before the next frame: the voices' recursions are independent, so the
// processor overlaps them where one voice alone waits on its own last output.
template <typename Filter, int32_t... k>
void FilterTogether(int32_t frames, std::integer_sequence<int32_t, k...>) noexcept {
  // Each filter loads its voice's history here and writes it back after the loop; in between, the
  // voice's stored history is out of date.
  Filter filters[] = {Filter(*gFilterGroup.entries[k].voice)...};
  float* const scratch[] = {gFilterGroupScratch[k]...};
  // Counts floats, not frames: frame 3 is i = 6, with left at 6 and right at 7.
  for (int32_t i = 0; i < 2 * frames; i += 2) {
    ((scratch[k][i] = filters[k].Step(0, scratch[k][i]),
      scratch[k][i + 1] = filters[k].Step(1, scratch[k][i + 1])),
     ...);
  }
  (filters[k].Store(*gFilterGroup.entries[k].voice), ...);
}

// Lane 0 is the left channel and lane 1 the right throughout.
typedef double Double2 __attribute__((vector_size(16)));
typedef float Float2 __attribute__((vector_size(8)));

inline Double2 Widen(float left, float right) noexcept { return Double2{left, right}; }
// A value as the history keeps it: rounded to single and read back.
inline Double2 Kept(Double2 v) noexcept {
  // FilterHistory stores floats, so the scalar filter feeds rounded outputs back. Without this
  // rounding the lanes would carry extra precision and drift away from its results.
  return __builtin_convertvector(__builtin_convertvector(v, Float2), Double2);
}

// One voice's biquad with both channels in the two lanes of each value: lane by lane the
// same operations in the same order as BiquadStep::Step, so the same bits.
struct BiquadLanes {
  // Adding a scalar to a zero vector copies the coefficient into both lanes.
  explicit BiquadLanes(const BiquadStep& f) noexcept
      : a0(Double2{} + f.a0), a1(Double2{} + f.a1), a2(Double2{} + f.a2), b1(Double2{} + f.b1),
        b2(Double2{} + f.b2) {
    const FilterHistory& l = f.history[0];
    const FilterHistory& r = f.history[1];
    u0 = Widen(l.u[0], r.u[0]), u1 = Widen(l.u[1], r.u[1]), u2 = Widen(l.u[2], r.u[2]);
    y0 = Widen(l.y[0], r.y[0]), y1 = Widen(l.y[1], r.y[1]), y2 = Widen(l.y[2], r.y[2]);
  }
  void Step(float* at) noexcept {
    Float2 in;
    // memcpy asks for no 8-byte alignment, which a plain Float2 access would assume.
    std::memcpy(&in, at, sizeof in);
    const Double2 x = __builtin_convertvector(in, Double2);
    // u2 and y2 are the newest values, u1 and y1 the ones before. Keep the order of the terms:
    // regrouping them changes the rounding.
    const Double2 y = a0 * x + a1 * u2 + a2 * u1 - b1 * y2 - b2 * y1;
    // u0 and y0 take no part in the sum; they are shifted along so that Keep can return the full
    // three-entry history. x came from floats and needs no rounding.
    u0 = u1, u1 = u2, u2 = x;
    y0 = y1, y1 = y2, y2 = Kept(y);
    const Float2 out = __builtin_convertvector(y, Float2);
    std::memcpy(at, &out, sizeof out);
  }
  void Keep(BiquadStep& f) const noexcept {
    // Inputs fill places 0 to 2 and outputs 3 to 5, hence 3 + i below; the right channel's newest
    // output is lane 1 of values[5].
    const Double2* values[] = {&u0, &u1, &u2, &y0, &y1, &y2};
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < 3; ++i) {
        f.history[c].u[i] = static_cast<float>((*values[i])[c]);
        f.history[c].y[i] = static_cast<float>((*values[3 + i])[c]);
      }
    }
  }
  Double2 a0, a1, a2, b1, b2;
  Double2 u0, u1, u2, y0, y1, y2;
};

// The unnamed pointer only selects this overload, which is more specialized than the general one
// below. The lanes go back through BiquadStep so that its Store still replaces a history that is
// not finite with zeros.
template <int32_t... k>
void FilterTogether(int32_t frames, std::integer_sequence<int32_t, k...>, BiquadStep*) noexcept {
  BiquadStep filters[] = {BiquadStep(*gFilterGroup.entries[k].voice)...};
  BiquadLanes lanes[] = {BiquadLanes(filters[k])...};
  float* const scratch[] = {gFilterGroupScratch[k]...};
  for (int32_t i = 0; i < 2 * frames; i += 2) (lanes[k].Step(scratch[k] + i), ...);
  (lanes[k].Keep(filters[k]), ...);
  (filters[k].Store(*gFilterGroup.entries[k].voice), ...);
}

template <typename Filter, int32_t... k>
void FilterTogether(int32_t frames, std::integer_sequence<int32_t, k...> voices, Filter*) noexcept {
  FilterTogether<Filter>(frames, voices);
}

template <typename Filter>
void FilterGroupVoices(int32_t count, int32_t frames) noexcept {
  // Turns the run-time count into a compile-time one, so the folds expand to a fixed number of
  // voices. The default handles exactly four; an empty group must not get here.
  switch (count) {
    case 1: FilterTogether(frames, std::make_integer_sequence<int32_t, 1>(), static_cast<Filter*>(nullptr)); break;
    case 2: FilterTogether(frames, std::make_integer_sequence<int32_t, 2>(), static_cast<Filter*>(nullptr)); break;
    case 3: FilterTogether(frames, std::make_integer_sequence<int32_t, 3>(), static_cast<Filter*>(nullptr)); break;
    default: FilterTogether(frames, std::make_integer_sequence<int32_t, 4>(), static_cast<Filter*>(nullptr)); break;
  }
}

}  // namespace

void OfferFilterGroup(int32_t filterType) noexcept {
  const bool filters = filterType >= kFilterResonator && filterType <= kFilterFormants;
  // Also flushes ahead of a voice that has no filter: it mixes directly, and the waiting voices
  // come before it in the list. A fifth voice of the same type likewise flushes the first four.
  if (gFilterGroup.count > 0 &&
      (!filters || filterType != gFilterGroup.filterType || gFilterGroup.count == kFilterGroupSize)) {
    FlushFilterGroup();
  }
  if (!filters || gOutputFrames > kFilterGroupFrames) return;
  gFilterGroup.filterType = filterType;
  gFilterGroup.offered = true;
}

void FlushFilterGroup() noexcept {
  gFilterGroup.offered = false;
  const int32_t count = gFilterGroup.count;
  if (count == 0) return;
  // Emptied early, but the entries and scratch stay intact and are read through the local count
  // below.
  gFilterGroup.count = 0;
  const int32_t frames = gFilterGroup.entries[0].setup.frames;
  WithFilterStep(gFilterGroup.filterType,
                 [&]<typename Filter>() { FilterGroupVoices<Filter>(count, frames); });
  // Mixing voice by voice in joining order keeps the order of the float additions in the buses, on
  // which their rounding depends.
  for (int32_t g = 0; g < count; ++g) {
    const RenderSetup& s = gFilterGroup.entries[g].setup;
    const float* frames = gFilterGroupScratch[g];
    if (gFilterGroup.entries[g].framewise) {
      // Three floats per frame: offset, left factor, right factor. Frame 5 uses mix[15] to
      // mix[17].
      const float* mix = gFilterGroupMixScratch[g];
      for (int32_t i = 0; i < s.frames; ++i) {
        MixFrame(s, s.bus + 2 * int64_t{i}, frames[2 * i], frames[2 * i + 1], i, mix[3 * i],
                 {mix[3 * i + 1], mix[3 * i + 2]});
      }
      continue;
    }
    for (int32_t first = 0; first < s.frames; first += kRunFrames) {
      const int32_t n = s.frames - first < kRunFrames ? s.frames - first : kRunFrames;
      MixFilteredRun(s, first, n, frames + 2 * int64_t{first});
    }
  }
}
