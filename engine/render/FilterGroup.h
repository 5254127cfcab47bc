// Filter groups: up to four voices of one filter type leave their levelled frames in scratch,
// then their filters run together in one loop and the voices mix into the buses in list order.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/render/RenderShared.h"
#include "engine/voices/VoicePool.h"

struct FilterGroupEntry {
  Voice* voice;
  RenderSetup setup;  // what the voice's mix uses, as its renderer had it
  bool framewise;     // mixed frame by frame with the offsets and factors kept
};

// The group being gathered. Audio thread (render cycle) only.
struct FilterGroup {
  int32_t filterType;
  int32_t count;
  bool offered;  // the voice being rendered may join
  FilterGroupEntry entries[kFilterGroupSize];
};
extern FilterGroup gFilterGroup;

// Audio thread (RenderVoices), before a playing voice renders: lets it join the group when
// its filter type has a filter and the buffer fits the scratch. The group is flushed first
// when it holds another filter type or is full, and when the voice cannot join.
void OfferFilterGroup(int32_t filterType) noexcept;
// Audio thread: the group's filters over the whole buffer, each voice its own arithmetic;
// then each voice's mix in the order they joined, and their histories stored. Empties it.
void FlushFilterGroup() noexcept;

// Audio thread (a stream renderer): true, once, when the voice may join the offered group.
inline bool TakeFilterGroupOffer() noexcept {
  const bool offered = gFilterGroup.offered;
  gFilterGroup.offered = false;
  return offered;
}

// The filter step of a voice that joined: each run it is handed waits in the voice's scratch
// with the voice's set-up; the group's flush filters and mixes it.
struct DeferredFilterStep {
  explicit DeferredFilterStep(Voice& voice) noexcept
      : entry(gFilterGroup.entries[gFilterGroup.count]), scratch(gFilterGroupScratch[gFilterGroup.count]),
        mix(gFilterGroupMixScratch[gFilterGroup.count]) {
    entry.voice = &voice;
    entry.framewise = false;
    ++gFilterGroup.count;
  }
  void TakeRun(const RenderSetup& s, int32_t first, int32_t count, const float* run) noexcept {
    entry.setup = s;
    std::memcpy(scratch + 2 * int64_t{first}, run, sizeof(float) * 2 * static_cast<size_t>(count));
  }
  // Frame i of a renderer that mixes frame by frame: its levelled values, and the offset and
  // factors its mix takes.
  void TakeFrame(const RenderSetup& s, int32_t i, float left, float right, float offset,
                 StereoValue factor) noexcept {
    entry.setup = s;
    entry.framewise = true;
    scratch[2 * i] = left;
    scratch[2 * i + 1] = right;
    mix[3 * i] = offset;
    mix[3 * i + 1] = factor.left;
    mix[3 * i + 2] = factor.right;
  }
  void Store(Voice&) const noexcept {}
  FilterGroupEntry& entry;
  float* scratch;
  float* mix;
};
