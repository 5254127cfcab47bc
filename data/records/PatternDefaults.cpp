// New Patterns and the rebuilding of a Pattern's links after it was read or changed.
#include "data/records/PatternDefaults.h"

#include <cstdio>

#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"

// Builds new Patterns and turns the numbers stored in a Pattern into the pointers used at run
// time. FillPattern sets up the one-element Pattern behind both InitNewPattern and
// CreateDefaultPattern. LinkPatternChain joins separately allocated elements and hands over to
// RebuildPatternLinks, which resolves followers, renumbers the chain and finally has
// RebuildControllerMapTargets aim the maps, since those find elements by position. Repairs are
// reported as field names in a DecodeResult. A map with no field to write is aimed at
// gPatternMapNoTarget, so its target pointer is not null.
int32_t gPatternMapNoTarget;

namespace {

// Notes a mended field once, however many elements or maps it was mended in.
void NoteOnce(DecodeResult& result, const char* field) {
  if (!result.WasClamped(field)) result.NoteClamp(field);
}

// The elements of the chain in order, at most kMaxPatternElements; returns how many. A chain
// that runs on past the last one allowed is cut there.
int CollectChain(PatternRecord& pattern, PatternElement* (&chain)[kMaxPatternElements]) {
  int count = 0;
  for (PatternElement* e = &pattern.firstElement; e && count < kMaxPatternElements; e = e->next)
    chain[count++] = e;
  // The walk starts at the embedded first element, so count is at least 1 and this index is valid.
  // The write means that collecting a chain can also shorten it.
  chain[count - 1]->next = nullptr;
  return count;
}

void FillPattern(PatternRecord& pattern, const char* name) {
  pattern = PatternRecord{};
  SetField(pattern.name, name);
  pattern.elementCount = 1;

  PatternElement& e = pattern.firstElement;
  e.length = e.lengthSetting = 441;
  e.repeats = e.repeatsSetting = 3;
  e.pitch = e.pitchSetting = 1.0f;
  e.amplitude = e.amplitudeSetting = 1.0f;
  e.pan = e.panSetting = 0.5f;
  e.number = 1;
  e.followerNumber = 1;
  e.last = 1;
  // This pointer and the maps' targetElement lead back into the record itself. A Pattern copied by
  // value keeps pointing into its source until RebuildPatternLinks has run on the copy.
  e.follower = &e;

  for (int k = 0; k < kPatternMapCount; ++k) {
    PatternControllerMap& map = pattern.controllerMaps[k];
    map.target = &gPatternMapNoTarget;
    map.targetElement = &e;
    for (int x = 0; x < kPatternMapValueCount; ++x) map.values[x] = NewPatternMapValue(k, x);
  }
}

}  // namespace

// The result is untyped: cases 4 to 6 are float fields, the others int32_t. AimControllerMap
// repeats that split for targetIsFloat, so the two must change together.
void* ParameterField(PatternElement& e, int32_t parameter) {
  switch (parameter) {
    case 1: return &e.offset;
    case 2: return &e.length;
    case 3: return &e.repeats;
    case 4: return &e.pitch;
    case 5: return &e.amplitude;
    case 6: return &e.pan;
    case 7: return &e.direction;
    default: return nullptr;
  }
}

// Slot 0 is signed around the middle of the control range: x = 0 gives -256, 64 gives 0 and 127
// gives 252. The default slot ends at exactly 1.
float NewPatternMapValue(int slot, int x) {
  switch (slot) {
    case 0: return static_cast<float>(4 * x - 256);
    case 1: return static_cast<float>(4 * x);
    case 2: return static_cast<float>(x);
    default: return static_cast<float>(x) / 127.0f;
  }
}

void InitNewPattern(PatternRecord& pattern, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Pattern Nr %3d", number);
  FillPattern(pattern, name);
}

bool CreateDefaultPattern() {
  auto* pattern = static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord)));
  if (!pattern) return false;
  FillPattern(*pattern, "Simple Pattern");
  gPatterns[0] = pattern;
  gPatternCount = 1;
  ++gPatternLibraryChanges;
  AppendLibraryMenuItem(LibraryMenu::Patterns, BoundedField(pattern->name));
  FillElementMenu(0);
  return true;
}

DecodeResult LinkPatternChain(PatternRecord& pattern, std::span<PatternElement* const> further) {
  PatternElement* tail = &pattern.firstElement;
  int count = 1;
  bool dropped = false;
  for (PatternElement* e : further) {
    if (!e) continue;
    // The embedded first element is already counted, so nine further ones fit. Of twelve non-null
    // entries, nine are linked and three freed.
    if (count == kMaxPatternElements) {
      FreeMemory(e);
      dropped = true;
      continue;
    }
    tail->next = e;
    tail = e;
    ++count;
  }
  tail->next = nullptr;

  DecodeResult result = RebuildPatternLinks(pattern);
  // RebuildPatternLinks sees only the elements that were linked, so the loss is added afterwards.
  // It may already have noted elementCount because the stored count differed, hence NoteOnce.
  if (dropped) NoteOnce(result, "elementCount");
  return result;
}

DecodeResult RebuildPatternLinks(PatternRecord& pattern) {
  DecodeResult result;
  PatternElement* chain[kMaxPatternElements];
  const int count = CollectChain(pattern, chain);

  // Followers by the numbers as stored, searched from the first element each time.
  bool followerMissing = false;
  for (int i = 0; i < count; ++i) {
    PatternElement* follower = nullptr;
    // If several elements carry the same number, the earliest in the chain becomes the follower.
    for (int j = 0; j < count && !follower; ++j)
      if (chain[j]->number == chain[i]->followerNumber) follower = chain[j];
    if (!follower) {
      follower = chain[0];
      followerMissing = true;
    }
    chain[i]->follower = follower;
  }
  if (followerMissing) result.NoteClamp("followerNumber");

  bool renumbered = false;
  bool lastMoved = false;
  // Renumbering must wait until the followers are resolved, because that search needs the stored
  // numbers. Two elements stored as 2 and 5 that follow each other become 1 and 2, and their
  // followerNumber values are then rewritten to 2 and 1.
  for (int i = 0; i < count; ++i) {
    renumbered = renumbered || chain[i]->number != i + 1;
    chain[i]->number = i + 1;
    const int32_t last = i == count - 1 ? 1 : 0;
    lastMoved = lastMoved || chain[i]->last != last;
    chain[i]->last = last;
  }
  if (renumbered) result.NoteClamp("number");
  if (lastMoved) result.NoteClamp("last");
  for (int i = 0; i < count; ++i) chain[i]->followerNumber = chain[i]->follower->number;

  if (pattern.elementCount != count) result.NoteClamp("elementCount");
  pattern.elementCount = count;

  const DecodeResult maps = RebuildControllerMapTargets(pattern);
  // The second bound keeps the index within the names kept, should more changes have been counted
  // than that.
  for (int i = 0; i < maps.clampCount && i < DecodeResult::kNamesKept; ++i)
    NoteOnce(result, maps.clamped[i]);
  return result;
}

DecodeResult RebuildControllerMapTargets(PatternRecord& pattern) {
  DecodeResult result;
  PatternElement* chain[kMaxPatternElements];
  const int count = CollectChain(pattern, chain);

  for (PatternControllerMap& map : pattern.controllerMaps) {
    // Both flags are read first because AimControllerMap zeroes the fields when it fails. A map
    // that had neither is not reported as changed.
    const bool hadTarget = map.targetElementNumber != 0;
    const bool hadParameter = map.parameter != 0;
    if (!AimControllerMap(map, chain, count)) {
      if (hadTarget) NoteOnce(result, "targetElementNumber");
      if (hadParameter) NoteOnce(result, "parameter");
    }
  }
  return result;
}

bool AimControllerMap(PatternControllerMap& map, PatternElement* const* chain, int count) {
  const int32_t number = map.targetElementNumber;
  PatternElement* element = number >= 1 && number <= count ? chain[number - 1] : nullptr;
  void* field = element ? ParameterField(*element, map.parameter) : nullptr;
  // Only a bad element number clears the map. A valid number with parameter 0 keeps its values,
  // and the function still returns true.
  if (!element) {
    map.targetElementNumber = 0;
    map.parameter = 0;
  }
  map.targetElement = element ? element : chain[0];
  map.target = field ? field : &gPatternMapNoTarget;
  map.targetIsFloat = field && map.parameter >= 4 && map.parameter <= 6 ? 1 : 0;
  return element != nullptr;
}

void ResetPatternToSettings(PatternRecord& pattern) noexcept {
  ResetElementsToSettings(&pattern.firstElement);
}

void ResetElementsToSettings(PatternElement* first) noexcept {
  int count = 0;
  // The limit also ends the walk if the links run in a circle.
  for (PatternElement* e = first; e && count < kMaxPatternElements;
       e = e->next, ++count) {
    e->offset = e->offsetSetting;
    e->length = e->lengthSetting;
    e->repeats = e->repeatsSetting;
    e->pitch = e->pitchSetting;
    e->amplitude = e->amplitudeSetting;
    e->pan = e->panSetting;
    e->direction = e->directionSetting;
    if (e->last) break;  // the chain ends here even if a stale link follows
  }
}

void FreePattern(PatternRecord* pattern) {
  if (!pattern) return;
  // The first element is part of the Pattern's own block, so only those after it are freed singly.
  PatternElement* e = pattern->firstElement.next;
  while (e) {
    PatternElement* next = e->next;
    FreeMemory(e);
    e = next;
  }
  FreeMemory(pattern);
}
