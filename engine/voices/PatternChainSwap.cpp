// The publication of a changed Pattern: chain made aside, put in place in one hold, freed after.
#include "engine/voices/PatternChainSwap.h"

#include <cstring>

#include "data/records/Memory.h"
#include "data/records/PatternDefaults.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"

namespace {

// The chain as it stands, at most ten elements; returns how many.
int CurrentChain(PatternRecord& pattern, PatternElement* (&chain)[kMaxPatternElements]) {
  int count = 0;
  for (PatternElement* e = &pattern.firstElement; e && count < kMaxPatternElements; e = e->next) {
    chain[count++] = e;
    if (e->last) break;
  }
  return count;
}

// The place (0-based) of `e` in the chain, -1 when it is none of its elements.
int PlaceOf(PatternElement* e, PatternElement* const* chain, int count) {
  for (int i = 0; i < count; ++i)
    if (chain[i] == e) return i;
  return -1;
}

// An element made from its image at chain place i of `count`, linked into `chain`.
void Link(PatternElement& e, const PatternElement& image, int i, PatternElement* const* chain, int count) {
  e = image;
  e.number = i + 1;
  e.last = i == count - 1 ? 1 : 0;
  e.next = i + 1 < count ? chain[i + 1] : nullptr;
  const int32_t f = image.followerNumber;
  e.follower = f >= 1 && f <= count ? chain[f - 1] : chain[0];
  e.followerNumber = e.follower == chain[0] ? 1 : f;
}

// The new element for a link into the old chain, or `gone` (1-based, 0 for none) when the
// element it led to was let go.
PatternElement* Moved(PatternElement* link, PatternElement* const* oldChain, int oldCount,
                      PatternElement* const* chain, int count, const ChainRemap& remap, int gone) {
  const int q = PlaceOf(link, oldChain, oldCount);
  if (q < 0) return link;
  const int to = remap.place[q] >= 1 && remap.place[q] <= count ? remap.place[q] : gone;
  return to >= 1 && to <= count ? chain[to - 1] : nullptr;
}

// Re-aims every voice's element copy that leads into the old chain. Under the lock, after the
// first element was written.
void ReaimVoices(PatternElement* const* oldChain, int oldCount, PatternElement* const* chain, int count,
                 const ChainRemap& remap) {
  for (Voice& voice : gVoices) {
    PatternElement& copy = voice.CurrentElement;
    if (PlaceOf(copy.follower, oldChain, oldCount) < 0 && PlaceOf(copy.next, oldChain, oldCount) < 0) continue;
    const int own = copy.number >= 1 && copy.number <= oldCount ? remap.place[copy.number - 1] : 0;
    if (own >= 1 && own <= count) {
      const PatternElement& now = *chain[own - 1];
      copy.number = now.number;
      copy.followerNumber = now.followerNumber;
      copy.last = now.last;
      copy.follower = now.follower;
      copy.next = now.next;
      continue;
    }
    copy.follower = Moved(copy.follower, oldChain, oldCount, chain, count, remap, remap.goneFollower);
    if (!copy.follower) copy.follower = chain[0];
    copy.next = Moved(copy.next, oldChain, oldCount, chain, count, remap, remap.goneNext);
  }
}

}  // namespace

void TakePatternImage(const PatternRecord& pattern, PatternImage& image) {
  // The audio thread writes current values and playback state into the elements and maps.
  LockEngine();
  int count = 0;
  for (const PatternElement* e = &pattern.firstElement; e && count < kMaxPatternElements; e = e->next) {
    std::memcpy(&image.elements[count++], e, sizeof(PatternElement));
    if (e->last) break;
  }
  image.count = count;
  std::memcpy(image.maps, pattern.controllerMaps, sizeof image.maps);
  UnlockEngine();
}

ChainRemap RemapByNumber(int newCount) {
  ChainRemap remap{};
  for (int p = 0; p < kMaxPatternElements; ++p) remap.place[p] = static_cast<int8_t>(p < newCount ? p + 1 : 0);
  remap.goneFollower = 1;
  remap.goneNext = 0;
  return remap;
}

bool PublishPatternImage(PatternRecord& pattern, const PatternImage& image, const ChainRemap& remap) {
  const int count = image.count;
  if (count < 1 || count > kMaxPatternElements) return false;
  PatternElement* chain[kMaxPatternElements] = {&pattern.firstElement};
  for (int i = 1; i < count; ++i) {
    chain[i] = static_cast<PatternElement*>(AllocTemporary(sizeof(PatternElement)));
    if (chain[i]) continue;
    for (int j = 1; j < i; ++j) FreeMemory(chain[j]);
    return false;
  }
  PatternElement* oldChain[kMaxPatternElements];
  const int oldCount = CurrentChain(pattern, oldChain);

  // Aside: the further elements, the first element's new contents and the maps.
  for (int i = 1; i < count; ++i) Link(*chain[i], image.elements[i], i, chain, count);
  PatternElement first;
  Link(first, image.elements[0], 0, chain, count);
  PatternControllerMap maps[kPatternMapCount];
  std::memcpy(maps, image.maps, sizeof maps);
  for (PatternControllerMap& map : maps) AimControllerMap(map, chain, count);

  LockEngine();
  std::memcpy(&pattern.firstElement, &first, sizeof first);
  std::memcpy(pattern.controllerMaps, maps, sizeof maps);
  pattern.elementCount = count;
  ReaimVoices(oldChain, oldCount, chain, count, remap);
  UnlockEngine();

  for (int i = 1; i < oldCount; ++i) FreeMemory(oldChain[i]);
  return true;
}

void WriteElementPair(int32_t& current, int32_t& setting, int32_t value) {
  LockEngine();
  current = setting = value;
  UnlockEngine();
}

void WriteElementPair(float& current, float& setting, float value) {
  LockEngine();
  current = setting = value;
  UnlockEngine();
}

void PublishControllerMap(PatternRecord& pattern, int k, const PatternControllerMap& map) {
  if (k < 0 || k >= kPatternMapCount) return;
  LockEngine();
  std::memcpy(&pattern.controllerMaps[k], &map, sizeof map);
  UnlockEngine();
}
