// The Midi Processors' entry points and the note side: the filters answer on the producer's
// thread from the published filter; the audio thread works off the jobs against the records,
// so the processors' run-time fields have that one writer.
#include "midi/processors/MidiProcessors.h"

#include <algorithm>
#include <atomic>

#include "data/records/MidiProcessorRecord.h"
#include "midi/processors/ControllerSideProcessors.h"
#include "midi/queues/MidiEvent.h"
#include "midi/processors/ProcessorFilter.h"
#include "midi/processors/ProcessorOutputs.h"
#include "midi/processors/ProcessorTables.h"
#include "platform/realtime/EventQueue.h"

namespace {

enum class JobKind : uint8_t { Note, PolyPressure, Controller };

struct ProcessorJob {
  JobKind kind;
  uint8_t status, data1, data2;
};

constexpr uint32_t kProcessorJobs = 256;
constexpr uint32_t kTicksPerBuffer = 64;
constexpr int32_t kMaxAutoStepDelay = 1000;

// Filled by every MIDI producer, worked off by the audio thread.
EventQueue<ProcessorJob, kProcessorJobs> gProcessorJobs;
// Activity ticks counted by the main thread and not yet run by the audio thread.
std::atomic<uint32_t> gPendingTicks{0};

template <typename Takes>
bool Offer(const ProcessorJob& job, Takes takes) noexcept {
  const int32_t count = std::clamp(gProcessorFilterCount.load(std::memory_order_acquire), 0,
                                   kMaxMidiProcessors);
  for (int32_t slot = 0; slot < count; ++slot) {
    if (!takes(PublishedFilter(slot))) continue;
    PushEvent(gProcessorJobs, job);  // a full queue counts the lost job
    return true;
  }
  return false;
}

ProcessorTable NoteTable(const MidiProcessorRecord& p) noexcept {
  return TableOf(p.noteTableNumber, p.noteTable);
}

// A position left beyond a Table shortened since is brought back before it moves; -1 (nothing
// sent yet) steps up to 0 and down to an end.
int32_t Position(const MidiProcessorRecord& p, const ProcessorTable& table) noexcept {
  return std::clamp(p.stepPosition, -1, table.length - 1);
}

void Step(MidiProcessorRecord& p, const ProcessorFilter& f, bool up) noexcept {
  const ProcessorTable table = NoteTable(p);
  int32_t position = Position(p, table) + (up ? 1 : -1);
  if (position >= table.length) position = p.wrap != 0 ? 0 : table.length - 1;
  if (position < 0) position = p.wrap != 0 ? table.length - 1 : 0;
  p.stepPosition = position;
  SendStepValue(f, TableValue(table, position));
}

void Trigger(MidiProcessorRecord& p, const ProcessorFilter& f, bool up, uint8_t velocity) noexcept {
  if (velocity == 0) {
    p.autoStepDirection = 0;
    p.autoStepCount = 0;
    return;
  }
  p.autoStepDirection = up ? 1 : 2;
  Step(p, f, up);
}

void RunNoteJob(uint8_t status, uint8_t key, uint8_t velocity) noexcept {
  ForEachProcessor([&](int32_t slot, MidiProcessorRecord& p, const ProcessorFilter& f) {
    if (!TakesNote(f, status, key)) return;
    if (f.kind == FilterKind::KeyMapping) {
      const ProcessorTable table = NoteTable(p);
      SendMappedNote(slot, f, key, TableValue(table, ScaleToTable(table, key)), velocity);
    } else {
      Trigger(p, f, key == f.keyA, velocity);
    }
  });
}

// The step grows with the rise in pressure; pressure at or above the last one steps at least 1.
void RunPolyPressureJob(uint8_t status, uint8_t key, uint8_t pressure) noexcept {
  ForEachProcessor([&](int32_t, MidiProcessorRecord& p, const ProcessorFilter& f) {
    if (!TakesPolyPressure(f, status, key)) return;
    const int32_t rise = pressure - std::clamp(p.lastPressure, 0, 127);
    p.lastPressure = pressure;
    if (rise < 0) return;
    const ProcessorTable table = NoteTable(p);
    const int32_t step = static_cast<int32_t>(
        1.0 + static_cast<double>(static_cast<float>(rise * (table.length - 1))) / 127.0);
    const int32_t from = Position(p, table);
    p.stepPosition = key == f.keyA ? std::min(from + step, table.length - 1)
                                   : std::max(from - step, 0);
    SendStepValue(f, TableValue(table, p.stepPosition));
  });
}

void RunJob(const ProcessorJob& job) noexcept {
  switch (job.kind) {
    case JobKind::Note:
      RunNoteJob(job.status, job.data1, job.data2);
      break;
    case JobKind::PolyPressure:
      RunPolyPressureJob(job.status, job.data1, job.data2);
      break;
    case JobKind::Controller:
      RunControllerJob(job.status, job.data1, job.data2);
      break;
  }
}

}  // namespace

bool ProcessorsOnNote(uint8_t status, uint8_t key, uint8_t velocity) noexcept {
  return Offer({JobKind::Note, status, key, velocity},
               [&](const ProcessorFilter& f) { return TakesNote(f, status, key); });
}

bool ProcessorsOnPolyPressure(uint8_t status, uint8_t key, uint8_t pressure) noexcept {
  return Offer({JobKind::PolyPressure, status, key, pressure},
               [&](const ProcessorFilter& f) { return TakesPolyPressure(f, status, key); });
}

bool ProcessorsOnController(uint8_t status, uint8_t data1, uint8_t data2) noexcept {
  return Offer({JobKind::Controller, status, data1, data2},
               [&](const ProcessorFilter& f) { return TakesController(f, status, data1); });
}

void TickMidiProcessorActivity() noexcept { gPendingTicks.fetch_add(1, std::memory_order_relaxed); }

void WorkMidiProcessors() noexcept {
  CheckProcessorWriter();
  PublishMidiProcessorFilter();
  // At most a queue's worth: producers that never pause cannot hold the buffer here.
  ProcessorJob job;
  for (uint32_t n = 0; n < kProcessorJobs && PopEvent(gProcessorJobs, job); ++n) RunJob(job);
  const uint32_t ticks = std::min(gPendingTicks.load(std::memory_order_relaxed), kTicksPerBuffer);
  gPendingTicks.fetch_sub(ticks, std::memory_order_relaxed);
  for (uint32_t t = 0; t < ticks; ++t) RunActivityTick();
}

// A held trigger key steps again once the count reaches the delay, then at every call.
void AutoStepMidiProcessors() noexcept {
  CheckProcessorWriter();
  ForEachProcessor([](int32_t, MidiProcessorRecord& p, const ProcessorFilter& f) {
    if (f.kind != FilterKind::NoteTriggers) return;
    if (p.autoStepDirection != 1 && p.autoStepDirection != 2) return;
    const int32_t delay = std::clamp(p.autoStepDelay, 1, kMaxAutoStepDelay);
    const int32_t count = std::clamp(p.autoStepCount, 0, delay);
    if (count < delay) {
      p.autoStepCount = count + 1;
      return;
    }
    p.autoStepCount = count;
    Step(p, f, p.autoStepDirection == 1);
  });
}

uint32_t DroppedProcessorJobs() noexcept {
  return gProcessorJobs.dropped.load(std::memory_order_relaxed);
}

void ResetMidiProcessorEngine() noexcept {
  ResetEventQueue(gProcessorJobs);
  gPendingTicks.store(0, std::memory_order_relaxed);
  for (auto& word : gProcessorFilter) word.store(0, std::memory_order_relaxed);
  gProcessorFilterCount.store(0, std::memory_order_release);
  ForgetProcessorNotes();
}
