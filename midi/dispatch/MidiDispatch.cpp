// The dispatcher of the two MIDI queues.
#include "midi/dispatch/MidiDispatch.h"

#include "engine/EngineHooks.h"
#include "engine/voices/NoteOn.h"
#include "midi/dispatch/ChannelMessages.h"
#include "midi/dispatch/LocalControlChange.h"
#include "midi/queues/MidiDoors.h"
#include "midi/dispatch/MidiLearn.h"
#include "midi/processors/MidiProcessors.h"
#include "midi/queues/MidiQueues.h"
#include "midi/processors/ProcessorFilter.h"

// Each dispatch lets the processors work first, then plays notes, local control changes and
// channel messages in that order. Events beyond a queue's budget stay there for a later buffer.
int32_t gDispatchCount = 0;

namespace {

// Bytes above 127 turn negative, 200 becoming -56, and the channel message handlers ignore
// negative data.
int8_t Signed(uint8_t byte) noexcept { return static_cast<int8_t>(byte); }

void DispatchNote(const MidiEvent& event) noexcept {
  const int32_t channel = MessageChannel(event.status);
  // A note on with velocity 0 counts as a note off, as MIDI defines it.
  if (MessageKind(event.status) == kNoteOn && event.data2 != 0) {
    NoteOn(channel, Signed(event.data1), Signed(event.data2));
  } else {
    NoteOff(channel, Signed(event.data1));
  }
}

void DispatchChannelMessage(const MidiEvent& event) noexcept {
  // Learning comes first, since a captured message must not be played as well.
  if (CaptureMidiLearn(event)) return;
  const int32_t channel = MessageChannel(event.status);
  switch (MessageKind(event.status)) {
    case kPolyPressure:
      PolyPressure(channel, Signed(event.data1), Signed(event.data2));
      break;
    case kControlChange:
      ControlChange(channel, Signed(event.data1), Signed(event.data2));
      break;
    case kProgramChange:
      ProgramChange(channel, Signed(event.data1));
      break;
    case kChannelPressure:
      // The input parser stores a single data byte in both fields, so the pressure can be read
      // from data2.
      ChannelPressure(channel, Signed(event.data2));
      break;
    case kPitchBend:
      PitchBend(channel, Signed(event.data1), Signed(event.data2));
      break;
    default:
      break;
  }
}

}  // namespace

void DispatchMidiQueues() noexcept {
  MidiEvent event;
  WorkMidiProcessors();  // their output is dispatched in this buffer
  gNoteEventsThisBuffer = 0;
  // The budget is tested before the pop; the other way round, an event would be taken and lost
  // once the budget is spent.
  while (gNoteEventsThisBuffer < kNotesPerBuffer && PopEvent(gNoteQueue, event)) {
    DispatchNote(event);
    ++gNoteEventsThisBuffer;
  }
  DispatchLocalControlChanges();
  // The counter is shared by both loops. Without this reset, 4 notes would already exceed the
  // limit of 2 and no channel message would be played.
  gNoteEventsThisBuffer = 0;
  while (gNoteEventsThisBuffer < kChannelMessagesPerBuffer && PopEvent(gChannelQueue, event)) {
    DispatchChannelMessage(event);
    ++gNoteEventsThisBuffer;
  }
  if (++gDispatchCount > 3) {
    gDispatchCount = 0;
    AutoStepMidiProcessors();
  }
}

void InstallMidiDispatch() noexcept {
  PublishMidiProcessorFilter();
  SetMidiDispatchHook(DispatchMidiQueues);
  SetMidiPostHooks(PostNote, PostChannelMessage);
}
