// The frame loops of the renderers: for the modes that move a read point through the Sample
// Buffer, the buffer in runs, each either the clamp-free read or the mode's own step frame by
// frame, then the rest of each frame's work; for the others, the set-up and filter choice.
#pragma once

#include "engine/render/FilterDispatch.h"
#include "engine/render/FilterGroup.h"
#include "engine/render/ReadInside.h"
#include "engine/render/RenderShared.h"

// A mode's step is built once per buffer as Step(voice, copy, setup), where it takes the
// fields it reads once per buffer and may adjust the set-up (a mode without drive clears
// `driven`). It answers:
//   bool Inside(const ReadPoint&) const: the whole buffer may take the clamp-free read;
//   float Advance() const: the read point's step per frame on that path;
//   StereoValue Frame(ReadPoint&): one frame's end test, read, crossfade and advance;
//   void Finish(Voice&) const: what the mode keeps in the voice at the buffer's end.
// A step with `kKeepsOffset` keeps its whole read offset in Fraction from buffer to buffer
// (the pattern modes): its read point is then never normalised.
template <typename Step>
constexpr bool kKeepsOffset = requires { Step::kKeepsOffset; };

template <typename Filter, typename Step>
void DriveFrames(Voice& voice, VoiceZoneCopy& copy, RenderSetup& setup) noexcept {
  Step step(voice, copy, setup);
  const RenderSetup s = setup;  // a local copy: stores into the bus cannot change it
  Filter filter(voice);
  ReadPoint p = LoadReadPoint(voice);
  const bool inside = step.Inside(p);
  float run[2 * kRunFrames];
  for (int32_t first = 0; first < s.frames; first += kRunFrames) {
    const int32_t count = s.frames - first < kRunFrames ? s.frames - first : kRunFrames;
    if (inside) {
      p.fraction = ReadAndMixInside(s, filter, p.position, p.fraction, step.Advance(), first, count, run);
      continue;
    }
    for (int32_t i = 0; i < count; ++i) {
      const StereoValue m = step.Frame(p);
      run[2 * i] = m.left;
      run[2 * i + 1] = m.right;
    }
    MixRun(s, filter, first, count, run);
  }
  step.Finish(voice);
  filter.Store(voice);
  if constexpr (kKeepsOffset<Step>) {
    voice.Position = p.position;
    voice.Fraction = p.fraction;
    FinishRamps(copy);
  } else {
    FinishBuffer(voice, copy, p);
  }
}

// Audio thread: one buffer of the mode whose step is `Step`, with the zone's filter step, or
// into the filter group when the voice may join it.
template <typename Step>
void RenderStream(Voice& voice, VoiceZoneCopy& copy) noexcept {
  RenderSetup setup;
  SetUpBuffer(voice, copy, setup);
  if constexpr (!kKeepsOffset<Step>) NormaliseReadPoint(voice);
  if (TakeFilterGroupOffer()) {
    DriveFrames<DeferredFilterStep, Step>(voice, copy, setup);
    return;
  }
  WithFilterStep(copy.filterType, [&]<typename Filter>() { DriveFrames<Filter, Step>(voice, copy, setup); });
}

// Audio thread: one buffer of a mode that works frame by frame without the runs above: the
// set-up, then Frames<Filter>::Run(voice, copy, setup) with the zone's filter step.
// A mode whose Frames have `kJoinsFilterGroups` mixes each frame through LevelFilterMix and
// may join the filter group; any other mixes as it goes, after the waiting group.
template <template <typename> class Frames>
void RenderFrameByFrame(Voice& voice, VoiceZoneCopy& copy) noexcept {
  const bool joins = TakeFilterGroupOffer() && requires { Frames<NoFilterStep>::kJoinsFilterGroups; };
  if (!joins) FlushFilterGroup();
  RenderSetup setup;
  SetUpBuffer(voice, copy, setup);
  if constexpr (requires { Frames<NoFilterStep>::kJoinsFilterGroups; }) {
    if (joins) {
      Frames<DeferredFilterStep>::Run(voice, copy, setup);
      return;
    }
  }
  WithFilterStep(copy.filterType, [&]<typename Filter>() { Frames<Filter>::Run(voice, copy, setup); });
}
