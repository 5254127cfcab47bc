// The zones, voices and records a Pattern Cut touches.
#include "ui/libraries/PatternCut.h"

#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "engine/voices/RetiredRecords.h"
#include "engine/voices/VoicePool.h"

namespace {

bool IsPatternMode(int32_t mode) { return mode == kPlayModePattern || mode == kPlayModePatternCrossfade; }

// Moves the zone's sounding voices to the Pattern the zone now holds. It reads zone.play, so the
// caller must store the new Pattern and element pointers first. The visit budget ends the walk
// even if the list does not.
void TakePatternVoices(const ZoneRecord& zone) noexcept {
  int32_t visits = kVoiceCount;
  for (Voice* voice = gActiveVoices; voice != nullptr && visits-- > 0; voice = voice->Next) {
    if (voice->Zone != &zone) continue;
    voice->CurrentElement = *zone.play.patternElements;
    voice->ZoneCopy.pattern = zone.play.pattern;
    voice->ZoneCopy.patternElements = zone.play.patternElements;
    voice->PatternStart = voice->Position;
  }
}

}  // namespace

bool ZonesPlayPattern(int32_t pattern) {
  for (int32_t z = 0; z < gZoneCount && z < kMaxZones; ++z) {
    const ZoneRecord* zone = gZones[z];
    // patternSetting counts from 1 and the argument from 0, hence the + 1.
    if (zone != nullptr && IsPatternMode(zone->play.playMode) && zone->patternSetting == pattern + 1) return true;
  }
  return false;
}

void RenumberAfterPatternCutHeld(int32_t cut) noexcept {
  const int32_t number = cut + 1;
  const int32_t count = gPatternCount < kMaxPatterns ? gPatternCount : kMaxPatterns;
  for (int32_t z = 0; z < gZoneCount && z < kMaxZones; ++z) {
    ZoneRecord* zone = gZones[z];
    if (zone == nullptr) continue;
    int32_t n = 1;
    const bool moved = IsPatternMode(zone->play.playMode) && zone->patternSetting == number;
    // The count is already the lowered one. Cutting index 2 of five gives number 3 and count 4, so
    // the zone keeps 3, now the former fourth; cutting index 4 gives 5 > 4, so it takes 4.
    if (moved) n = number > count ? number - 1 : number;
    else if (IsPatternMode(zone->play.playMode)) n = zone->patternSetting > number ? zone->patternSetting - 1 : zone->patternSetting;
    // A number out of range or an empty slot falls back to Pattern 1.
    if (n < 1 || n > count || gPatterns[n - 1] == nullptr) n = 1;
    if (gPatterns[n - 1] == nullptr) continue;
    zone->patternSetting = n;
    zone->play.pattern = gPatterns[n - 1];
    zone->play.patternElements = &gPatterns[n - 1]->firstElement;
    // A zone whose number merely dropped by one keeps the same record, so its voices need no
    // change.
    if (moved) TakePatternVoices(*zone);
  }
}

void RetirePattern(void* record) {
  auto* pattern = static_cast<PatternRecord*>(record);
  // Block 0 also covers the first element, which is embedded in the record, so the walk starts at
  // its next link.
  void* blocks[kMaxPatternElements] = {pattern};
  size_t bytes[kMaxPatternElements] = {sizeof(PatternRecord)};
  int n = 1;
  for (PatternElement* e = pattern->firstElement.next; e != nullptr && n < kMaxPatternElements; e = e->next) {
    blocks[n] = e;
    bytes[n++] = sizeof(PatternElement);
  }
  RetireRecordGroup(blocks, bytes);
}
