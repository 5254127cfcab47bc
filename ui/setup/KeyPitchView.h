// The key-pitch view's own parts: the 12 key-pitch fields of the selected layer, the key
// numbers above them, and the fields following the played key.
#pragma once

#include <cstdint>

// The key of field i (0..11); keys above 127 belong to no layer, and their fields stay blank
// and inactive.
int32_t PitchFieldKey(int32_t field);
// In the key-pitch view each field is active when its key exists; in the key-map view all are
// inactive.
void SetPitchFieldStates();
// The 12 fields, "%3.3f" of the key pitches; blank for keys above 127.
void DrawPitchFields();
// Twelve framed boxes under the fields with the fields' key numbers.
void DrawTuningKeyNumbers();
// Moves the fields to the octave of gLastNoteKey when it lies outside the 12 shown keys.
void FollowKeyInTuningView();
