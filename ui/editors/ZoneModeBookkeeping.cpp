// The library rows' bullets and the Pattern of pattern modes.
#include "ui/editors/ZoneModeBookkeeping.h"

#include <string>

#include "data/codecs/MacRoman.h"
#include "data/libraries/Libraries.h"
#include "data/records/EnvelopeRecord.h"
#include "data/records/PatternRecord.h"
#include "data/records/ZoneRecord.h"
#include "engine/voices/ZoneLiveEdit.h"
#include "platform/ui/services/SystemServices.h"
#include "ui/libraries/EnvelopeLibrary.h"
#include "ui/libraries/PatternLibrary.h"

namespace {

// Keeps the library bullets and a zone's Pattern pointers in step with its type and play mode. The
// record holds a 1-based Pattern number beside pointers to the Pattern and its elements, so both
// writers set all three in one WriteZoneLive edit. Rows are marked only after the zone has
// changed, because IsEnvelopeUsed and IsPatternUsed must see the new state.
std::string Row(const char (&name)[16], bool used) {
  return std::string(used ? "\xa5 " : "  ") + std::string(BoundedField(name));
}

bool IsPatternMode(int32_t mode) { return mode == kPlayModePattern || mode == kPlayModePatternCrossfade; }

bool PatternExists(int32_t number) {
  return number >= 1 && number <= gPatternCount && number <= kMaxPatterns && gPatterns[number - 1] != nullptr;
}

}  // namespace

ZoneEnvelopeIndexes EnvelopeIndexesOf(const ZoneRecord& zone) {
  return {{zone.ampEnvelopeIndex, zone.frequencyEnvelopeIndex, zone.qEnvelopeIndex, zone.waveEnvelopeIndex}};
}

void MarkEnvelopeRows(const ZoneEnvelopeIndexes& envelopes, bool play) {
  for (int32_t e : envelopes.index) {
    if (e < 0 || e >= gEnvelopeCount || e >= kMaxEnvelopes || gEnvelopes[e] == nullptr) continue;
    const bool used = IsEnvelopeUsed(e);
    // Only rows whose use now matches the change are rewritten: when a zone stops being a Play
    // zone, an Envelope still used elsewhere keeps its bullet.
    if (play == used) SetEnvelopeLibraryRow(e, Row(gEnvelopes[e]->name, used));
  }
}

void MarkPatternRow(int32_t pattern, bool used) {
  if (pattern < 0 || pattern >= gPatternCount || pattern >= kMaxPatterns || gPatterns[pattern] == nullptr) return;
  SetPatternLibraryRow(pattern, Row(gPatterns[pattern]->name, used));
}

void WriteZonePattern(ZoneRecord& zone, int32_t number, bool live) {
  // `number` is not checked here, and the edit takes an address inside the record, so the caller
  // must pass an existing Pattern.
  PatternRecord* pattern = gPatterns[number - 1];
  WriteZoneLive(zone, live ? ZoneLiveEdit::PatternElement : ZoneLiveEdit::None, [number, pattern](ZoneRecord& z) {
    z.patternSetting = number;
    z.play.pattern = pattern;
    z.play.patternElements = &pattern->firstElement;
  });
}

bool ChangePlayMode(ZoneRecord& zone, int32_t old, int32_t mode) {
  const bool entering = IsPatternMode(mode);
  // Refused before anything is written, so the zone keeps its old mode.
  if (entering && !PatternExists(1)) {
    SysBeep(2);
    return false;
  }
  // Read before the edit, which may clear the setting. Patterns are counted from 1 in the zone and
  // from 0 in the library calls.
  const int32_t oldPattern = zone.patternSetting - 1;
  PatternRecord* first = entering ? gPatterns[0] : nullptr;
  const bool leaving = IsPatternMode(old);
  WriteZoneLive(zone, ZoneLiveEdit::None, [=](ZoneRecord& z) {
    z.playModeSetting = mode;
    z.play.playMode = mode;
    // Leaving comes before entering: going from one pattern mode to the other with Pattern 4 set
    // gives 0 and then 1, so the zone ends on Pattern 1.
    if (leaving) z.patternSetting = 0;
    if (!entering) return;
    z.patternSetting = 1;
    z.play.pattern = first;
    z.play.patternElements = &first->firstElement;
  });
  // Another zone may still play the old Pattern, in which case its bullet stays.
  if (leaving && !IsPatternUsed(oldPattern)) MarkPatternRow(oldPattern, false);
  if (entering) MarkPatternRow(0, true);
  return true;
}
