// When a zone parameter loses its control, the play fields that control wrote are recomputed
// from the zone's settings. Main thread (editing), or the audio thread under gEngineLock.
#pragma once

#include "data/records/RoutingDestination.h"
#include "data/records/ZoneRecord.h"

// Recomputes the play fields of one parameter; parameters without a rule leave the zone alone.
void ResetZoneParameter(ZoneRecord& zone, RoutingDestination parameter) noexcept;
