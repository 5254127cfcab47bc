// The voices of a zone following what control just wrote into it.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"

// Audio thread: every active voice on `channel` that plays `zone` under control takes the
// zone's new values of the destinations in `mask`.
void UpdateZoneVoices(const ZoneRecord& zone, uint32_t mask, int32_t channel) noexcept;
