// The chain edits, each worked out on an image of the Pattern and published in one hold.
#include "ui/editors/PatternChainEdits.h"

#include <cstring>

#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"

namespace {

// Makes structural changes to a Pattern's chain on a PatternImage, where elements lie in an array
// and refer to each other by 1-based number. The finished image goes to PublishPatternImage with a
// ChainRemap relating the old places to the new numbers. SetElementFollower is the exception: no
// element moves, so it changes the live chain under the engine lock. A new element starts zeroed,
// so a field not set here is 0.
PatternElement NewElement() {
  PatternElement e;
  std::memset(&e, 0, sizeof e);
  e.length = e.lengthSetting = 441;
  e.pitch = e.pitchSetting = 1.0f;
  e.amplitude = e.amplitudeSetting = 1.0f;
  e.pan = e.panSetting = 0.5f;
  e.followerNumber = 1;
  return e;
}

ChainEdit Published(bool published) { return published ? ChainEdit::kDone : ChainEdit::kMemoryRanOut; }

}  // namespace

PatternElement* ElementAtPlace(PatternRecord& pattern, int place) {
  if (place < 0 || place >= kMaxPatternElements || place >= pattern.elementCount) return nullptr;
  PatternElement* e = &pattern.firstElement;
  // The walk ends at the element marked last, whatever its next link holds.
  for (int i = 0; i < place && e; ++i) e = e->last ? nullptr : e->next;
  return e;
}

ChainEdit AddPatternElement(PatternRecord& pattern) {
  PatternImage image;
  TakePatternImage(pattern, image);
  const int n = image.count;
  if (n >= kMaxPatternElements) return ChainEdit::kUnchanged;
  image.elements[n] = NewElement();
  // Index n holds number n + 1: with three elements, the new one is number 4 and the old last one
  // now leads to it.
  image.elements[n - 1].followerNumber = n + 1;
  image.count = n + 1;
  return Published(PublishPatternImage(pattern, image, RemapByNumber(n + 1)));
}

ChainEdit DeletePatternElement(PatternRecord& pattern, int place) {
  PatternImage image;
  TakePatternImage(pattern, image);
  const int n = image.count;
  if (place < 1 || place >= n) return ChainEdit::kUnchanged;
  const int32_t gone = place + 1;  // the number of the element deleted
  const int32_t own = image.elements[place].followerNumber;
  if (own == gone && gPlayingVoiceCount.load(std::memory_order_acquire) != 0) return ChainEdit::kVoicesSounding;
  // Whoever followed it continues with its follower; a self-follower hands on to its successor.
  const int32_t heir = own != gone ? own : (gone < n ? gone + 1 : 1);
  auto renumbered = [gone](int32_t number) { return number > gone ? number - 1 : number; };
  for (int i = 0; i < n; ++i) {
    int32_t& f = image.elements[i].followerNumber;
    // The heir is still an old number, so renumbering comes second. Deleting number 3, which
    // followed 5, sends its followers first to 5 and then to 4.
    if (f == gone) f = heir;
    f = renumbered(f);
  }
  for (PatternControllerMap& map : image.maps) {
    // 0 means no target and stays 0 through the renumbering.
    if (map.targetElementNumber == gone) map.targetElementNumber = 0;
    map.targetElementNumber = renumbered(map.targetElementNumber);
  }
  std::memmove(&image.elements[place], &image.elements[place + 1],
               sizeof(PatternElement) * static_cast<size_t>(n - 1 - place));
  image.count = n - 1;

  ChainRemap remap{};
  // Indexed by old place, holding the new number or 0 for the deleted element: deleting place 2 of
  // five gives 1, 2, 0, 3, 4.
  for (int p = 0; p < n; ++p) remap.place[p] = static_cast<int8_t>(p < place ? p + 1 : p == place ? 0 : p);
  remap.goneFollower = static_cast<int8_t>(renumbered(heir));
  // The successor moves up and takes over the deleted element's number; 0 says there was none.
  remap.goneNext = static_cast<int8_t>(gone < n ? gone : 0);
  return Published(PublishPatternImage(pattern, image, remap));
}

void SetElementFollower(PatternRecord& pattern, int place, int32_t number) {
  PatternElement* e = ElementAtPlace(pattern, place);
  PatternElement* follower = ElementAtPlace(pattern, number - 1);
  if (!e || !follower) return;
  // Pointer and number change in one hold, so that the engine does not meet one without the other.
  LockEngine();
  e->follower = follower;
  e->followerNumber = follower->number;
  UnlockEngine();
}

ChainEdit RebuildPatternFromImage(PatternRecord& pattern, const PatternImage& image) {
  if (image.count < 1 || image.count > kMaxPatternElements) return ChainEdit::kUnchanged;
  return Published(PublishPatternImage(pattern, image, RemapByNumber(image.count)));
}
