// The region a voice plays, as its zone's link and a "Dynamic" recording length decide it.
// StartVoice applies them to a new voice; the Zone editor's live edits apply them again to the
// region fields they copied into sounding voices.
#pragma once

#include "data/records/ZoneRecord.h"

// Audio thread, or the main thread under gEngineLock: a linked zone's voice takes the region
// of the zone it links to; a link that leads nowhere keeps the zone's own.
void TakeLinkedRegion(const ZoneRecord& zone, VoiceZoneCopy& copy) noexcept;
// The same: a recording whose length Table is "Dynamic" runs to the Sample Buffer's end.
void TakeDynamicRecordRegion(VoiceZoneCopy& copy) noexcept;
