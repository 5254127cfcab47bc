// The copy jobs of Copy zones, handed to the periodic task.
// A stand-in until copy jobs are built: each request is only recorded.
#pragma once

#include "data/records/ZoneRecord.h"

// Audio thread (note-on): asks the periodic task to carry out the copy job of `zone`.
void PostCopyRequest(ZoneRecord* zone) noexcept;
