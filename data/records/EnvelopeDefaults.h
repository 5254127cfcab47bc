// New Envelopes, the built-in Envelope 0 "On Off", and the steps an Envelope derives from its
// settings through the envelope time table.
#pragma once

#include "data/records/EnvelopeRecord.h"

// Envelope 0, in static storage: attack 0, decay 0, sustain 100, release 0.
extern EnvelopeRecord gOnOffEnvelope;

// Fills the derived fields (steps, durations, sustainLevel) from the four settings with
// gEnvelopeTimeTable. An entry below 1 counts as one buffer, so no step divides by zero.
// Main thread; the audio thread may be reading the record, and every field is one 32-bit word.
void ComputeEnvelopeRates(EnvelopeRecord& envelope);

// Main thread: ComputeEnvelopeRates for every Envelope in gEnvelopes, under the engine lock so
// that the audio thread never reads a half-updated Envelope. After the time table changed and
// after an Envelope library file was loaded.
void ComputeAllEnvelopes() noexcept;

// Makes `envelope` a new Envelope named "Envelope <number>" with random settings
// (attack, decay, release Random() & 0x63, sustain Random() & 0x64) and its derived steps.
// Main thread.
void InitNewEnvelope(EnvelopeRecord& envelope, int number);

// Makes gOnOffEnvelope afresh with its rates, as the only Envelope of the library
// (gEnvelopes[0], gEnvelopeCount 1), and gives the envelope menu its item. Loading the
// time table for 64-frame buffers first is the caller's part of starting the library.
// Main thread, engine stopped or not yet started.
void InstallOnOffEnvelope();
