// Hearing material without MIDI: the audition of the edited zone (or of the Sample Editor's
// selection, or the Sample Library's file), its stop, and stepping to the next or previous
// Preset. Main thread; each change the audio thread sees is made in one short hold of
// gEngineLock.
#pragma once

#include <cstdint>

// The audition key of the edited zone; the Sample Editor's zone sounds on the engine's
// kAuditionKey (127).
constexpr int32_t kZoneAuditionKey = 60;

// Variant 0 plays (space bar, the Sample Editor's play button), 1 records into the Sample
// Editor's selection (Option-space, its record button). A zone that already records shows
// alert 33 and starts nothing; without a free voice nothing sounds.
void StartAudition(int variant);
// Releases the audition's voice, unless a pedal of the Voice Layer holds it.
void StopAudition();
// To the next (or previous) Preset that exists, after offering to store the edited one; with
// none, the Preset's zones are only reset.
void StepPreset(bool forward);
