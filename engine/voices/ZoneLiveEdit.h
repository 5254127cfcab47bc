// The Zone editor's edits that sounding voices hear at once: the zone's fields written and the
// voices playing the zone given what changed, in one short hold of gEngineLock, so that the
// callback never renders a half-written voice or starts one from a half-written zone.
#pragma once

#include "data/records/ZoneRecord.h"
#include "platform/realtime/EngineLock.h"

// What an edit changed, and so what each voice of the zone takes from it.
enum class ZoneLiveEdit {
  None,            // the zone only: voices keep their copy until their next note
  Start,           // startCopy, start, end, length, absoluteStart, baseLength; the play position
  Length,          // length, baseLength, and the end from the voice's own start
  Level,           // level and levelPrevious (a Rec. zone's out level too)
  Pan,             // the four gains
  PatternElement,  // the voice's element copy: the zone's Pattern's first element
};

// Under gEngineLock, held by the caller: gAudioStopped is 1 while the active voices are
// visited (at most 128 of them) and each that plays `zone` (its copy's id) takes what `what`
// says; a copied region passes the link and "Dynamic" rules of a starting voice again.
// gAudioStopped then goes back to what it was.
void FollowZoneEdit(const ZoneRecord& zone, ZoneLiveEdit what) noexcept;

// Main thread: `write(zone)` and then FollowZoneEdit, in one hold. `write` only copies values
// prepared before: it never allocates, shows or reads anything.
template <typename Write>
void WriteZoneLive(ZoneRecord& zone, ZoneLiveEdit what, Write&& write) {
  EngineLockHold hold;
  write(zone);
  if (what != ZoneLiveEdit::None) FollowZoneEdit(zone, what);
}
