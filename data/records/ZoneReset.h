// When a zone parameter loses its control, or a zone is reset by control or a program change,
// the play fields that control wrote are recomputed from the zone's settings. Main thread
// (editing, Setup load) holding gEngineLock, or the audio thread's MIDI dispatch.
#pragma once

#include "data/records/RoutingDestination.h"
#include "data/records/ZoneRecord.h"

// Recomputes the play fields of one parameter; parameters without a rule leave the zone alone.
// Fuzz and resonance take the Zone editor's scales (ZoneScales.h), so that a parameter losing
// its Controller sounds as the editor set it; the four Pattern parameters, like "Pattern
// select", give the elements of the zone's Pattern back their settings in the pattern modes.
void ResetZoneParameter(ZoneRecord& zone, RoutingDestination parameter) noexcept;

// "Zone reset" with control value `value`: only a value of 0 on a zone under control acts. The
// play fields return to the settings, `relativeStart` to 0, and in the pattern modes the
// elements of the zone's Pattern to theirs. `startCopy` and `tableWriteSelect` stay.
void ResetZoneRuntime(ZoneRecord& zone, int32_t value) noexcept;

// Every distinct zone of the played Preset (gEditedPreset) gets the play fields of a zone reset,
// whatever its type or control flag, with `direction` 0 and its amplitude Envelope back;
// `relativeStart` and the pattern elements stay. Main thread holding gEngineLock or with the
// engine stopped (a Setup load), or the audio thread's program change.
void ResetPresetZones() noexcept;
