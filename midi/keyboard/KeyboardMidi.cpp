// The keyboard's notes: each key remembers the status and note it started, so that its end
// reaches the same note even when the map was edited while it sounded.
#include "midi/keyboard/KeyboardMidi.h"

#include "data/setup/KeyboardMap.h"
#include "engine/EngineHooks.h"
#include "midi/queues/MidiDoors.h"

// Turns typed characters into note posts, with one state entry per key of the map. A press goes
// through StartNote, which records what was posted, and each way of ending a note goes through
// EndNote, which prefers that record to the current map. Keys without latch follow press and
// release, while latch keys toggle on presses and ignore releases. The state has no lock, so it
// all has to stay on the main thread.
int32_t gKeyboardMidiMode = 0;

namespace {

constexpr int kLetterKeys = 26;
constexpr int32_t kFirstLetterNote = 48;
constexpr int32_t kFirstDigitNote = 36;
constexpr int32_t kFullVelocity = 127;
constexpr uint8_t kNoteOn = 0x90;

// What a key started and has not ended yet. `held` marks a key without latch whose key-up is
// still to come.
struct SoundingKey {
  bool sounding = false;
  bool held = false;
  uint8_t status = 0;
  uint8_t note = 0;
};
SoundingKey gSounding[kMapKeys];

uint8_t StatusOf(const KeyMidiEntry& entry) {
  // Map channels count from 1: channel 1 gives 0x90 and 16 gives 0x9F. A channel of 17 would spill
  // into the next message kind, 0xA0.
  return static_cast<uint8_t>(kNoteOn + entry.channel - 1);
}

void StartNote(int k) {
  const KeyMidiEntry& entry = gKeyboardMap.entries[k];
  const uint8_t status = StatusOf(entry);
  const auto note = static_cast<uint8_t>(entry.note);
  const auto velocity = static_cast<uint8_t>(entry.velocity);
  PostNote(status, note, velocity);
  // Velocity 0 starts nothing, so no note is recorded for it. The held mark is carried over
  // because the whole entry is replaced.
  if (velocity != 0) gSounding[k] = SoundingKey{true, gSounding[k].held, status, note};
}

void EndNote(int k) {
  SoundingKey& s = gSounding[k];
  if (s.sounding) {
    PostNote(s.status, s.note, 0);
    s.sounding = false;
    return;
  }
  const KeyMidiEntry& entry = gKeyboardMap.entries[k];
  PostNote(StatusOf(entry), static_cast<uint8_t>(entry.note), 0);
}

int KeyOfEvent(const EventRecord& event) {
  return KeyboardMidiKey(static_cast<uint8_t>(event.message & kCharCodeMask));
}

}  // namespace

int KeyboardMidiKey(uint8_t c) {
  // Only capitals match; a lower-case letter gives -1, so callers must pass capitals.
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '0' && c <= '9') return kFirstDigitKey + (c - '0');
  return -1;
}

void InitKeyboardMidiMap() {
  for (int k = 0; k < kMapKeys; ++k) {
    const bool letter = k < kLetterKeys;
    // Letters run from 48 for 'A' to 73 for 'Z', digits from 36 for '0' to 45 for '9'.
    const int32_t note = letter ? kFirstLetterNote + k : kFirstDigitNote + (k - kFirstDigitKey);
    gKeyboardMap.entries[k] = KeyMidiEntry{1, note, kFullVelocity};
    gKeyboardMap.flags[k] = KeyMidiFlags{0, 0, static_cast<uint8_t>(letter ? 1 : 0), 0};
    gKeyboardMap.lowest[k] = KeyMidiLimits{1, 0, 0};
    gKeyboardMap.highest[k] = KeyMidiLimits{16, 120, 127};
    gSounding[k] = SoundingKey{};
  }
  SetKeyboardLatchHook(ClearKeyboardMidiLatches);
}

void KeyboardMidiKeyDown(uint8_t c) {
  const int k = KeyboardMidiKey(c);
  if (k < 0) return;
  KeyMidiFlags& flags = gKeyboardMap.flags[k];
  if (flags.latchMode == 0) {
    // Set before StartNote, which copies the mark into the new entry.
    gSounding[k].held = true;
    StartNote(k);
    return;
  }
  if (flags.latched == 0) {
    StartNote(k);
  } else {
    EndNote(k);
  }
  flags.latched = flags.latched == 0 ? 1 : 0;
}

void KeyboardMidiKeyUp(const EventRecord& event) {
  // Outside the mode there is nothing left to end: SetKeyboardMidiMode already ended the held
  // notes.
  if (gKeyboardMidiMode == 0) return;
  const int k = KeyOfEvent(event);
  if (k < 0 || gKeyboardMap.flags[k].latchMode != 0) return;
  gSounding[k].held = false;
  EndNote(k);
}

void HandleAutoKey(const EventRecord& event) {
  if (gKeyboardMidiMode == 0 || (event.modifiers & kCommandKey) != 0) return;
  const int k = KeyOfEvent(event);
  if (k < 0 || gKeyboardMap.flags[k].autoRepeat == 0) return;
  const auto c = static_cast<uint8_t>(event.message & kCharCodeMask);
  // Ending first makes the repeat a fresh note-on. The latch flag is not touched here, so a
  // repeating latch key alternates between starting and ending.
  KeyboardMidiNoteOff(c);
  KeyboardMidiKeyDown(c);
}

void KeyboardMidiNoteOff(uint8_t c) {
  const int k = KeyboardMidiKey(c);
  if (k >= 0) EndNote(k);
}

void SetKeyboardMidiMode(int32_t on) {
  gKeyboardMidiMode = on != 0 ? 1 : 0;
  if (gKeyboardMidiMode != 0) return;
  for (int k = 0; k < kMapKeys; ++k) {
    // Latched notes are not held, so they keep sounding after the mode is left.
    if (!gSounding[k].held) continue;
    gSounding[k].held = false;
    EndNote(k);
  }
}

void ClearKeyboardMidiLatches() {
  for (KeyMidiFlags& flags : gKeyboardMap.flags) flags.latched = 0;
  // Forgets the notes without posting their ends. Held keys keep their record, so their key-up
  // still reaches the note they started.
  for (int k = 0; k < kMapKeys; ++k)
    if (!gSounding[k].held) gSounding[k].sounding = false;
}
