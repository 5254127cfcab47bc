// Conversion between sequencer events and MIDI bytes.
#include "platform/midi/AlsaEvents.h"

#include <cstring>

#include "platform/midi/MidiFlags.h"

namespace {

// Takes the value at full width, so that one outside 0 to 127 is refused before the cast to a
// byte: 300 would otherwise narrow to 44 and pass as data.
bool Data(int32_t value) noexcept { return value >= 0 && value < 0x80; }

int32_t Put(uint8_t* out, int32_t room, uint8_t a) noexcept {
  if (room < 1) return 0;
  out[0] = a;
  return 1;
}

// Writes the whole message or nothing: room and data are checked before the first store, so a 0
// result leaves `out` untouched.
int32_t Put(uint8_t* out, int32_t room, uint8_t a, int32_t b) noexcept {
  if (room < 2 || !Data(b)) return 0;
  out[0] = a;
  out[1] = static_cast<uint8_t>(b);
  return 2;
}

int32_t Put(uint8_t* out, int32_t room, uint8_t a, int32_t b, int32_t c) noexcept {
  if (room < 3 || !Data(b) || !Data(c)) return 0;
  out[0] = a;
  out[1] = static_cast<uint8_t>(b);
  out[2] = static_cast<uint8_t>(c);
  return 3;
}

}  // namespace

int32_t AlsaEventBytes(const snd_seq_event_t& event, uint8_t* out, int32_t room) noexcept {
  const auto& note = event.data.note;
  const auto& control = event.data.control;
  const uint8_t channel = note.channel & 0x0F;
  const uint8_t controlChannel = control.channel & 0x0F;
  // The masks above would turn channel 16 into channel 0, so such events are refused instead. The
  // check is limited to note and control types because `data` is a union: in other events these
  // bytes hold something else.
  if ((event.type >= SND_SEQ_EVENT_NOTEON && event.type <= SND_SEQ_EVENT_KEYPRESS &&
       note.channel > 15) ||
      (event.type >= SND_SEQ_EVENT_CONTROLLER && event.type <= SND_SEQ_EVENT_PITCHBEND &&
       control.channel > 15)) {
    return 0;
  }
  switch (event.type) {
    case SND_SEQ_EVENT_NOTEON:
      return Put(out, room, 0x90 | channel, note.note, note.velocity);
    case SND_SEQ_EVENT_NOTEOFF:
      return Put(out, room, 0x80 | channel, note.note, note.velocity);
    case SND_SEQ_EVENT_KEYPRESS:
      return Put(out, room, 0xA0 | channel, note.note, note.velocity);
    case SND_SEQ_EVENT_CONTROLLER:
      if (control.param > 127) return 0;
      return Put(out, room, 0xB0 | controlChannel, static_cast<int32_t>(control.param),
                 control.value);
    case SND_SEQ_EVENT_PGMCHANGE:
      return Put(out, room, 0xC0 | controlChannel, control.value);
    case SND_SEQ_EVENT_CHANPRESS:
      return Put(out, room, 0xD0 | controlChannel, control.value);
    case SND_SEQ_EVENT_PITCHBEND: {
      // The sequencer centres pitch bend on 0, MIDI on 8192 as 14 bits with the low seven first. A
      // centred wheel gives 8192, sent as 00 40; -8192 gives 00 00.
      const int32_t value = control.value + 8192;
      if (value < 0 || value > 16383) return 0;
      return Put(out, room, 0xE0 | controlChannel, value & 0x7F, value >> 7);
    }
    case SND_SEQ_EVENT_QFRAME:
      return Put(out, room, 0xF1, control.value);
    case SND_SEQ_EVENT_SONGPOS:
      // Already counted from 0, so no offset: 300 goes out as F2 2C 02.
      if (control.value < 0 || control.value > 16383) return 0;
      return Put(out, room, 0xF2, control.value & 0x7F, control.value >> 7);
    case SND_SEQ_EVENT_SONGSEL:
      return Put(out, room, 0xF3, control.value);
    case SND_SEQ_EVENT_TUNE_REQUEST:
      return Put(out, room, 0xF6);
    case SND_SEQ_EVENT_CLOCK:
      return Put(out, room, 0xF8);
    case SND_SEQ_EVENT_START:
      return Put(out, room, 0xFA);
    case SND_SEQ_EVENT_CONTINUE:
      return Put(out, room, 0xFB);
    case SND_SEQ_EVENT_STOP:
      return Put(out, room, 0xFC);
    case SND_SEQ_EVENT_SENSING:
      return Put(out, room, 0xFE);
    case SND_SEQ_EVENT_RESET:
      return Put(out, room, 0xFF);
    case SND_SEQ_EVENT_SYSEX: {
      // Only a variable-length event carries the pointer and length read below.
      if ((event.flags & SND_SEQ_EVENT_LENGTH_MASK) != SND_SEQ_EVENT_LENGTH_VARIABLE) return 0;
      if (!event.data.ext.ptr || room < 1) return 0;
      const uint32_t length = event.data.ext.len;
      // A longer chunk is cut to its first `room` bytes, and the count returned is what was
      // copied. Comparing unsigned keeps a huge length from turning negative.
      const int32_t taken = length < static_cast<uint32_t>(room) ? static_cast<int32_t>(length) : room;
      std::memcpy(out, event.data.ext.ptr, static_cast<size_t>(taken));
      return taken;
    }
    default:
      return 0;
  }
}

// Checks everything before touching `event`, which stays as it was on false. Only type and data
// are filled in; the caller still has to set source, destination and delivery.
bool AlsaMessageEvent(const MidiOutMessage& message, snd_seq_event_t& event) noexcept {
  if (message.length < 2 || message.length > 3) return false;
  const uint8_t status = message.bytes[0];
  const uint8_t kind = status & 0xF0;
  const uint8_t channel = status & 0x0F;
  const uint8_t a = message.bytes[1];
  // The 0 lets a two-byte message pass the data range check.
  const uint8_t b = message.length == 3 ? message.bytes[2] : 0;
  // Program change and channel pressure take one data byte, the other channel messages two: C0 05
  // is accepted, 90 3C alone is not.
  const bool two = kind == 0xC0 || kind == 0xD0;
  if (kind < 0x80 || kind == 0xF0 || a >= 0x80 || b >= 0x80 || (message.length == 2) != two) {
    return false;
  }
  // Must precede the setters, which fill only their own fields; the caller may pass an
  // uninitialised event.
  snd_seq_ev_clear(&event);
  switch (kind) {
    case 0x80: snd_seq_ev_set_noteoff(&event, channel, a, b); break;
    case 0x90: snd_seq_ev_set_noteon(&event, channel, a, b); break;
    case 0xA0: snd_seq_ev_set_keypress(&event, channel, a, b); break;
    case 0xB0: snd_seq_ev_set_controller(&event, channel, a, b); break;
    case 0xC0: snd_seq_ev_set_pgmchange(&event, channel, a); break;
    case 0xD0: snd_seq_ev_set_chanpress(&event, channel, a); break;
    // Only 0xE0 gets here. Bytes 00 40 give 0, and 7F 7F give 8191.
    default: snd_seq_ev_set_pitchbend(&event, channel, (a | (b << 7)) - 8192); break;
  }
  return true;
}

// Client and port must both match, so another port of the same client counts as foreign. While no
// source is chosen, every event is refused and counted.
bool AlsaFromChosenSource(const snd_seq_event_t& event, int32_t source) noexcept {
  if (source != kNoAlsaAddress && AlsaAddress(event.source.client, event.source.port) == source) {
    return true;
  }
  gMidiForeignEvents.fetch_add(1, std::memory_order_relaxed);
  return false;
}
