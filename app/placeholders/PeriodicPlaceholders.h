// Placeholders of the periodic task's calls whose work has not landed: the Midi Processors'
// activity lamps, the stream refill and the loaders of LSes, Load and DynL zones.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"

// Main thread (the periodic task). The loaders record their calls; the lamps and the refill,
// which run on every tick, do nothing.
void TickMidiProcessorActivity();
void RefillStreamBuffer();
void LoadRecordingIntoZone(int32_t keyOffset, ZoneRecord* zone);
void LoadSampleIntoZone(int32_t channel, int32_t velocity, ZoneRecord* zone);
void LoadZoneSampleList();
