// The choice of the voice to steal when a note may not take a free one.
#pragma once

#include "engine/voices/Voice.h"

// Audio thread (note-on, overload protection): the oldest voice that may be stolen, marked
// Stolen, or null. First among voices neither stolen nor key-held, then among all; recording
// voices and never-steal zones are never chosen. Each pass visits at most 128 voices.
Voice* FindVoiceToSteal(Voice* list) noexcept;
