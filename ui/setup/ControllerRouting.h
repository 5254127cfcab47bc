// The routing bits of Controllers in the Presets: a Controller drives the destinations whose
// bits are set in its routing entry (ControllerEntry) of a layer's RoutingTable. These writes
// keep that table in step with the layer's controller map. Main thread; each write is one short
// hold of gEngineLock, since the audio thread reads the table on every control message.
#pragma once

#include <cstdint>

#include "data/libraries/Libraries.h"
#include "data/records/ControllerRecord.h"
#include "data/records/PresetRecord.h"

// The routing entry of Controller `number` (1-based), -1 when it has no record or no entry.
ControllerSource EntryOfControllerNumber(int32_t number);
// Sets or clears `mask` in that entry of `layer`; the caller holds gEngineLock. A number with
// no entry changes nothing.
void RouteControllerHeld(PresetRecord& preset, int32_t layer, int32_t number, int32_t mask, bool on);

// The edited Controller (gEditedController) changes its kind or source: `before` is its record
// as it was, `modulator` its new kind, `newEntry` its new source (a MIDI Controller, 1..135) or
// its own 1-based number (a modulator). Every bit b of every layer whose controller map names
// the Controller moves from the old entry to the new one, once in every distinct Preset record:
// the shown one, the working copy and every stored one. Then the kind, and for a MIDI
// Controller the source, are stored. A new source outside 1..135 stores nothing.
void MoveControllerRouting(const ControllerRecord& before, int32_t newEntry, int32_t modulator);

// Every distinct Preset record, each once: the edited one, the working copy and every stored
// one; returns how many.
int DistinctPresetRecords(PresetRecord* (&records)[kMaxPresets + 2]);

// True while any voice sounds, read under gEngineLock.
bool AnyVoiceSounds();
