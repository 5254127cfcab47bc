// RenderForward: play mode 0, forward through the region, looping with a crossfade or, when
// playing once, released a buffer before the end and replaying the buffer before it.
#include "engine/FilterDispatch.h"
#include "engine/RenderShared.h"
#include "engine/Saturate.h"
#include "engine/StartVoice.h"
#include "engine/StreamRenderers.h"

namespace {

// Renders one buffer of forward play. The setup is computed first, then the zone copy's filter
// type picks the instantiation of the frame loop; the read point stays in a local until
// FinishBuffer writes it back.
template <typename Filter>
void ForwardFrames(Voice& voice, VoiceZoneCopy& copy, const RenderSetup& s) noexcept {
  Filter filter(voice);
  ReadPoint p = LoadReadPoint(voice);
  const bool once = copy.endMode != 0;
  const int64_t threshold = once ? int64_t{copy.end} - s.frames : int64_t{copy.end};
  const int64_t length = WrapLength(copy.length);
  const float speed = s.speed;
  for (int32_t i = 0; i < s.frames; ++i) {
    const int64_t at = p.position + TruncFrames(p.fraction);
    if (at >= threshold) {
      if (once) {
        ReleaseVoice(voice);
        SetPlayPosition(voice, copy, copy.start);
        // With end 1000 and 64 frames the threshold is 936: a read point there steps back to 872
        // and plays those frames again.
        p.fraction -= static_cast<float>(s.frames);
      } else {
        // The tail carries on from the frame just reached while the main read goes back: end 1000
        // and length 400 fade from 1000 into 600.
        p.fadePosition = ClampToInt32(at);
        p.fadeFraction = 0.0f;
        p.fadeFactor = gCrossfadeStart;
        p.fraction = WrapBack(p.position, p.fraction, threshold, length);
      }
    }
    StereoValue m = ReadInterpolated(p.position, p.fraction);
    CrossfadeStep(p, speed, speed, m);
    MixFrame(s, filter, i, m);
    p.fraction += speed;
  }
  filter.Store(voice);
  FinishBuffer(voice, copy, p);
}

}  // namespace

void RenderForward(Voice& voice, VoiceZoneCopy& copy) noexcept {
  RenderSetup setup;
  SetUpBuffer(voice, copy, setup);
  WithFilterStep(copy.filterType, [&]<typename Filter>() { ForwardFrames<Filter>(voice, copy, setup); });
}
