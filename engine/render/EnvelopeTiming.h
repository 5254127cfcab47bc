// The envelope time table for the running buffer size; every Envelope's steps follow it through
// ComputeAllEnvelopes (data/records/EnvelopeDefaults.h).
#pragma once

#include <cstdint>

// Main thread: fills gEnvelopeTimeTable for gOutputFrames (nothing changes for a size of 0).
// 32, 64, 128, 256 and 512 frames have tables of their own; any other size takes the table
// of the smallest of those at or above it (512 beyond) and scales every entry by M / N.
void BuildEnvelopeTimeTable() noexcept;
// Main thread: fills gEnvelopeTimeTable for buffers of `frames` (nothing changes for 0 or less).
void FillEnvelopeTimeTable(int32_t frames) noexcept;
