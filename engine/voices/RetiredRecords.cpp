// The retire list and the walk of what an active voice points at.
#include "engine/voices/RetiredRecords.h"

#include <vector>

#include "data/records/Memory.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"

namespace {

// Retired blocks wait on one list until no active voice holds a pointer into them.
// FreeUnreachableRecords clears the marks, has MarkVoice flag every block a voice's pointers fall
// in, spreads a mark over its group, and frees the rest after the lock is released. Only voices on
// the active list are examined, so a block must be unlinked from whatever new voices start from
// before it is retired.
struct RetiredBlock {
  const char* begin;
  const char* end;
  bool reached;
  uint32_t group;  // 0: a block alone; blocks of one group stay while any of them is reached
};

std::vector<RetiredBlock> gRetired;
uint32_t gLastGroup = 0;

// The zone copy's pointers into Tables.
float* VoiceZoneCopy::* const kCopyCurves[] = {
    &VoiceZoneCopy::waveMixCurve,         &VoiceZoneCopy::waveTableA,          &VoiceZoneCopy::waveTableB,
    &VoiceZoneCopy::relativeStartCurve,   &VoiceZoneCopy::lengthCurve,         &VoiceZoneCopy::absoluteStartCurve,
    &VoiceZoneCopy::inputLevelCurve,      &VoiceZoneCopy::feedbackCurve,       &VoiceZoneCopy::overdriveCurve,
    &VoiceZoneCopy::thresholdCurve,       &VoiceZoneCopy::fuzzCurve,           &VoiceZoneCopy::velocityCurve,
    &VoiceZoneCopy::patternSelectCurve,   &VoiceZoneCopy::spiralCurve,         &VoiceZoneCopy::envelopeSelectCurve,
    &VoiceZoneCopy::resonanceCurve,       &VoiceZoneCopy::resonanceDepthCurve, &VoiceZoneCopy::panCurve,
    &VoiceZoneCopy::tuningCurve,          &VoiceZoneCopy::levelCurve,          &VoiceZoneCopy::scrubCurve,
    &VoiceZoneCopy::filterFrequencyCurve, &VoiceZoneCopy::filterQCurve,
};

// The test covers the whole block, not just its first byte, because voices also keep pointers to
// fields inside a record. A block of 100 bytes at address 1000 is reached by 1000 to 1099.
void Mark(const void* p) {
  if (p == nullptr) return;
  const char* at = static_cast<const char*>(p);
  for (RetiredBlock& b : gRetired)
    if (at >= b.begin && at < b.end) b.reached = true;
}

void MarkController(const ControllerRecord& c) {
  for (const void* p : {static_cast<const void*>(c.steppedTable), static_cast<const void*>(c.rateCurve),
                        static_cast<const void*>(c.amountInput), static_cast<const void*>(c.rateInput),
                        static_cast<const void*>(c.tableSelectCurve), static_cast<const void*>(c.tableSelectInput),
                        static_cast<const void*>(c.waveTable)})
    Mark(p);
}

void MarkVoice(const Voice& v) {
  Mark(v.Zone);
  // StartVoice aims ZoneFields and ZoneVoiceCount inside the zone record, so they hold the zone's
  // block as Zone itself does.
  Mark(v.ZoneFields);
  Mark(v.ZoneVoiceCount);
  Mark(v.AmpEnvelope.Envelope);
  Mark(v.FreqEnvelope.Envelope);
  Mark(v.QEnvelope.Envelope);
  Mark(v.WaveEnvelope.Envelope);
  for (float* VoiceZoneCopy::* curve : kCopyCurves) Mark(v.ZoneCopy.*curve);
  Mark(v.ZoneCopy.pattern);
  Mark(v.ZoneCopy.patternElements);
  // The voice owns its element copy by value; only the links in it can lead into a retired
  // Pattern.
  Mark(v.CurrentElement.next);
  Mark(v.CurrentElement.follower);
  for (const ModulationSlot& slot : v.Slots) {
    Mark(slot.savedStepLink);
    MarkController(slot.controller);
  }
}

}  // namespace

void RetireRecord(void* block, size_t bytes) {
  if (block == nullptr) return;
  const char* begin = static_cast<const char*>(block);
  gRetired.push_back({begin, begin + bytes, false, 0});
}

void RetireRecordGroup(std::span<void* const> blocks, std::span<const size_t> bytes) {
  // Group 0 means a block alone, so the counter skips it when it wraps.
  if (++gLastGroup == 0) ++gLastGroup;
  for (size_t i = 0; i < blocks.size() && i < bytes.size(); ++i) {
    if (blocks[i] == nullptr) continue;
    const char* begin = static_cast<const char*>(blocks[i]);
    gRetired.push_back({begin, begin + bytes[i], false, gLastGroup});
  }
}

void FreeUnreachableRecords() {
  if (gRetired.empty()) return;
  // Without this reset, a block reached once would stay on the list until everything is freed.
  for (RetiredBlock& b : gRetired) b.reached = false;
  {
    const EngineLockHold hold;
    // The count ends the walk after kVoiceCount voices, whatever the links say.
    int32_t walked = 0;
    for (const Voice* v = gActiveVoices; v != nullptr && walked < kVoiceCount; v = v->Next, ++walked) MarkVoice(*v);
  }
  // If a voice reaches only the second element block of a Pattern, the Pattern and its other
  // blocks stay too, since that element's links may lead to them.
  for (const RetiredBlock& b : gRetired) {
    if (!b.reached || b.group == 0) continue;
    for (RetiredBlock& other : gRetired)
      if (other.group == b.group) other.reached = true;
  }
  std::erase_if(gRetired, [](const RetiredBlock& b) {
    if (b.reached) return false;
    FreeMemory(const_cast<char*>(b.begin));
    return true;
  });
}

// No voice is checked here, so none may still be reading these blocks.
void FreeAllRetiredRecords() noexcept {
  for (const RetiredBlock& b : gRetired) FreeMemory(const_cast<char*>(b.begin));
  gRetired.clear();
}

int32_t RetiredRecordCount() { return static_cast<int32_t>(gRetired.size()); }
