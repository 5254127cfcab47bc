// The Midi Processors' messages and the notes they hold.
#include "midi/processors/ProcessorOutputs.h"

#include "data/records/MidiProcessorRecord.h"
#include "midi/queues/MidiEvent.h"
#include "midi/queues/MidiQueues.h"
#include "platform/realtime/RealtimeThread.h"

// Turns the processors' results into MidiEvents for the note and channel-message queues, and
// remembers for each slot which notes were started, so that a later note off uses the channel and
// key of its note on. Mapped notes are kept by input key and the controller-side note apart in
// `sounding`, both in the HeldNote packing that SendNote unpacks. KeepProcessorNotes ends what a
// slot holds when its processor or word changes. The step, controller-value and pass-on functions
// hold nothing; they work out the data bytes and the gMidiState cell to record.
std::atomic<uint32_t> gProcessorWritesOffAudioThread{0};

namespace {

// A held note: 0 for none, else 1 + channel * 128 + key.
using HeldNote = uint16_t;

struct ProcessorNotes {
  const MidiProcessorRecord* processor;  // compared only, never read through
  uint64_t word;
  HeldNote mapped[128];  // by input key
  HeldNote sounding;     // the controller-side note
};

// Audio thread only (the main thread with audio stopped).
ProcessorNotes gProcessorNotes[kMaxMidiProcessors];

// Channel 1, key 60 packs to 1 + 128 + 60 = 189. The added 1 keeps channel 0, key 0 apart from the
// 0 that means none.
HeldNote Held(uint8_t channel, uint8_t key) noexcept {
  return static_cast<HeldNote>(1 + channel * 128 + key);
}

void SendNote(HeldNote note, uint8_t velocity) noexcept {
  // 189 - 1 is 188: 188 >> 7 gives channel 1, so status 0x91, and 188 & 0x7F gives key 60. The
  // caller must not pass 0, because the 1 is taken off unchecked.
  const uint8_t status = static_cast<uint8_t>(kNoteOn | ((note - 1) >> 7));
  const uint8_t key = static_cast<uint8_t>((note - 1) & 0x7F);
  EnqueueNote(MidiEvent{status, key, velocity, kTwoDataBytes}, status, key, velocity);
}

// Each entry is zeroed after its note off, so a second call finds nothing left to end.
void EndHeldNotes(ProcessorNotes& notes, MidiProcessorRecord* processor) noexcept {
  for (HeldNote& note : notes.mapped) {
    if (note == 0) continue;
    SendNote(note, 0);
    note = 0;
  }
  if (notes.sounding != 0) {
    SendNote(notes.sounding, 0);
    notes.sounding = 0;
  }
  // Only a processor still in its slot is written: a removed one may be freed already.
  if (processor && processor == notes.processor && processor->noteSounding != 0) {
    CheckProcessorWriter();
    processor->noteSounding = 0;
  }
}

}  // namespace

void CheckProcessorWriter() noexcept {
  // Only counts: the caller's write goes ahead all the same.
  if (!IsRealtimeThread()) gProcessorWritesOffAudioThread.fetch_add(1, std::memory_order_relaxed);
}

void SendMappedNote(int32_t slot, const ProcessorFilter& filter, uint8_t key, uint8_t outKey,
                    uint8_t velocity) noexcept {
  HeldNote& held = gProcessorNotes[slot].mapped[key & 0x7F];
  if (velocity == 0) {
    // The note comes from `held`, not from outKey: if key 60 started 64 and now maps to 67, it is
    // 64 that ends.
    if (held != 0) SendNote(held, 0);
    held = 0;
    return;
  }
  held = Held(filter.outChannel, outKey);
  SendNote(held, velocity);
}

void SendStepValue(const ProcessorFilter& f, uint8_t value) noexcept {
  const uint8_t status = static_cast<uint8_t>(f.outKind | f.outChannel);
  const bool oneByteKind = f.outKind == kProgramChange || f.outKind == kChannelPressure;
  if (f.outData1 == kNoKey) {
    const uint8_t column = oneByteKind ? 0 : value;
    // 0 in gMidiState means no event, so program 5 is recorded as 6 and program 0 as 1.
    const uint8_t state = f.outKind == kProgramChange ? static_cast<uint8_t>(value + 1) : value;
    EnqueueChannelMessage(MidiEvent{status, value, value, kOneDataByte}, status, column, state);
    return;
  }
  const uint8_t d = f.outData1;
  const uint8_t column = oneByteKind ? 0 : d;
  // With d = 10 and value 90, a program change records 11 and channel pressure 10, both in column
  // 0, while a control change records 90 in column 10.
  const uint8_t state = f.outKind == kProgramChange  ? static_cast<uint8_t>(d + 1)
                        : f.outKind == kChannelPressure ? d
                                                        : value;
  EnqueueChannelMessage(MidiEvent{status, d, value, kTwoDataBytes}, status, column, state);
}

void SendControllerValue(const ProcessorFilter& f, uint8_t value) noexcept {
  const uint8_t status = static_cast<uint8_t>(f.outKind | f.outChannel);
  if (f.outKind == kChannelPressure) {
    EnqueueChannelMessage(MidiEvent{status, value, value, kOneDataByte}, status, 0, value);
  } else {
    EnqueueChannelMessage(MidiEvent{status, f.outData1, value, kTwoDataBytes}, status,
                          f.outData1, value);
  }
}

void StartControllerNote(int32_t slot, MidiProcessorRecord& processor,
                         const ProcessorFilter& filter, uint8_t velocity) noexcept {
  HeldNote& sounding = gProcessorNotes[slot].sounding;
  sounding = Held(filter.outChannel, filter.outData1 & 0x7F);
  SendNote(sounding, velocity);
  processor.noteSounding = 1;
}

void EndControllerNote(int32_t slot, MidiProcessorRecord& processor,
                       const ProcessorFilter& filter) noexcept {
  HeldNote& sounding = gProcessorNotes[slot].sounding;
  // With no remembered note, as after ForgetProcessorNotes, the note off falls back on the
  // filter's present channel and key.
  SendNote(sounding != 0 ? sounding : Held(filter.outChannel, filter.outData1 & 0x7F), 0);
  sounding = 0;
  processor.noteSounding = 0;
}

void PassInputOn(uint8_t status, uint8_t data1, uint8_t data2) noexcept {
  const uint8_t kind = MessageKind(status);
  if (kind == kProgramChange || kind == kChannelPressure) {
    const uint8_t state = kind == kProgramChange ? static_cast<uint8_t>(data2 + 1) : data2;
    EnqueueChannelMessage(MidiEvent{status, data2, data2, kOneDataByte}, status, 0, state);
  } else {
    EnqueueChannelMessage(MidiEvent{status, data1, data2, kTwoDataBytes}, status, data1, data2);
  }
}

void KeepProcessorNotes(int32_t slot, MidiProcessorRecord* processor, uint64_t word) noexcept {
  ProcessorNotes& notes = gProcessorNotes[slot];
  // This must come before the new processor is stored: EndHeldNotes compares it with the
  // remembered one, and clears noteSounding only for the same processor with a changed word, not
  // for a replacement.
  if (notes.processor != processor || notes.word != word) EndHeldNotes(notes, processor);
  notes.processor = processor;
  notes.word = word;
}

void ForgetProcessorNotes() noexcept {
  for (ProcessorNotes& notes : gProcessorNotes) notes = ProcessorNotes{};
}
