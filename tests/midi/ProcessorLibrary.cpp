// The MIDI tests' processor library.
#include "ProcessorLibrary.h"

#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/records/MidiProcessorDefaults.h"
#include "midi/queues/MidiMonitor.h"
#include "midi/processors/MidiProcessors.h"
#include "midi/processors/ProcessorFilter.h"
#include "platform/audio/OfflineDevice.h"

namespace {

// Supplies Midi Processors and Tables from fixed arrays and reads back what the processors queued.
// AddProcessor and MakeTable hand out the next free slot, and ClearProcessors starts both arrays
// over, so references from before it may be overwritten by later calls. QueuedBy brackets a post
// and one rendered buffer with two positions of the monitor ring.
MidiProcessorRecord gTestProcessors[kTestProcessors];
constexpr int32_t kTestTables = 4;
TableRecord gTestTables[kTestTables];
float gTestValues[kTestTables][kTableValueCount];
int32_t gTestTableCount = 0;

}  // namespace

MidiProcessorRecord& AddProcessor(const std::function<void(MidiProcessorRecord&)>& edit) {
  if (gDefaultTable.name[0] == 0) BuildBuiltinTables();
  MidiProcessorRecord& p = gTestProcessors[gMidiProcessorCount];
  InitNewMidiProcessor(p, gMidiProcessorCount + 1);
  edit(p);
  // Listed only after `edit` has run, and published after that, so the filter is built from the
  // finished record.
  gMidiProcessors[gMidiProcessorCount++] = &p;
  Republish();
  return p;
}

void Republish() { PublishMidiProcessorFilter(); }

void ClearProcessors() {
  for (auto& p : gMidiProcessors) p = nullptr;
  gMidiProcessorCount = 0;
  gTestTableCount = 0;
  ResetMidiProcessorEngine();
}

TableRecord* MakeTable(int32_t length, const std::function<float(int32_t)>& value) {
  const int32_t t = gTestTableCount++;
  // Entries from `length` on are 0 and `value` is not called for them: length 3 asks for values 0,
  // 1 and 2.
  for (int32_t i = 0; i < kTableValueCount; ++i) gTestValues[t][i] = i < length ? value(i) : 0.0f;
  gTestTables[t] = TableRecord{{'T'}, length, gTestValues[t]};
  return &gTestTables[t];
}

// Does not publish the filter; outside an AddProcessor edit the caller does that with Republish.
void UseNoteTable(MidiProcessorRecord& p, TableRecord* table, int32_t number) {
  p.noteTableNumber = number;
  p.noteTable = table;
}

void UseControlTable(MidiProcessorRecord& p, TableRecord* table, int32_t number) {
  p.controlTableNumber = number;
  p.controlTable = table;
}

int16_t MonitorMark() { return gMidiMonitorIndex.load(); }

// Positions are byte offsets, four per entry: from mark 0 to index 12 it reads entries 0, 4 and 8.
// A full lap brings the index back to the mark and reads as nothing.
Events ShownSince(int16_t mark) {
  Events shown;
  for (int16_t at = mark; at != gMidiMonitorIndex.load();
       at = static_cast<int16_t>((at + 4) % kMidiMonitorBytes)) {
    shown.push_back(MidiMonitorEntry(at));
  }
  return shown;
}

Events QueuedBy(const std::function<void()>& post) {
  const int16_t mark = MonitorMark();
  post();
  RenderOfflineBuffers(1);
  return ShownSince(mark);
}

bool operator==(const MidiEvent& a, const MidiEvent& b) {
  return a.status == b.status && a.data1 == b.data1 && a.data2 == b.data2 && a.flag == b.flag;
}
