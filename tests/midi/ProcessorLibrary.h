// Midi Processors and Tables made in code for the MIDI tests, put into gMidiProcessors, and a
// view of what the processors queued through the monitor ring.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/records/MidiProcessorRecord.h"
#include "data/records/TableRecord.h"
#include "midi/queues/MidiEvent.h"

constexpr int32_t kTestProcessors = 8;

// Main thread, before audio starts or between buffers: a new processor ("MProcess") appended to
// gMidiProcessors, then changed by `edit`; the filter is published again.
MidiProcessorRecord& AddProcessor(const std::function<void(MidiProcessorRecord&)>& edit);
// Main thread: publishes the filter again after a test changed a processor.
void Republish();
// Main thread: empties the library and resets the processor engine.
void ClearProcessors();

// A Table of `length` values, value i = value(i), owned by the test library (at most 4).
TableRecord* MakeTable(int32_t length, const std::function<float(int32_t)>& value);
// Points the processor's note or controller side at `table` as Table number `number`.
void UseNoteTable(MidiProcessorRecord& p, TableRecord* table, int32_t number = 1);
void UseControlTable(MidiProcessorRecord& p, TableRecord* table, int32_t number = 1);

using Events = std::vector<MidiEvent>;

// The monitor ring's position now, and the entries pushed since `mark` (at most 63).
int16_t MonitorMark();
Events ShownSince(int16_t mark);
// Runs `post`, renders one buffer and returns what was queued meanwhile.
Events QueuedBy(const std::function<void()>& post);
// Entries compare field by field.
bool operator==(const MidiEvent& a, const MidiEvent& b);
