// The three inputs of a modulator: each names a MIDI-source Controller by number; a value of
// that Controller's source goes through the input's curve into the modulator's rate, amount or
// stepped Table, and from there into the voices' copies.
#include "engine/control/ControllerFeed.h"

#include "data/libraries/Libraries.h"
#include "engine/control/ControlCurve.h"
#include "engine/control/ControllerChanges.h"
#include "engine/voices/VoicePool.h"

namespace {

constexpr float kLeastRateEntry = 0.01f;

// The voices a feed reaches: those of the channel, and of one key when `key` is 0..127.
struct FeedTarget {
  int32_t channel;
  int32_t key;  // -1: every key
};

bool Reaches(const Voice& voice, const FeedTarget& target) noexcept {
  return voice.Channel == target.channel && (target.key < 0 || voice.Key == target.key);
}

// An input listens to `source` when its number names a MIDI-source Controller of that source.
bool Listens(int32_t inputNumber, ControllerSource source) noexcept {
  if (inputNumber < 1 || inputNumber > gControllerCount || inputNumber > kMaxControllers) return false;
  const ControllerRecord* input = gControllers[inputNumber - 1];
  return input && input->kind == kControllerMidiSource && ControllerSourceOf(*input) == source;
}

// The input curve's entry for `value`: Table `number`, the Default Table for numbers below 1.
float CurveEntry(int32_t number, const float* values, int32_t value) noexcept {
  float entry = 0.0f;
  if (number < 1) {
    number = 0;
    values = nullptr;
  }
  return ReadCurve(number, values, static_cast<float>(value), entry) ? entry : 0.0f;
}

template <typename Update>
void EachVoice(const FeedTarget& target, Update update) noexcept {
  int32_t walked = 0;
  for (Voice* voice = gActiveVoices; voice && walked < kVoiceCount; voice = voice->Next, ++walked) {
    if (Reaches(*voice, target)) update(*voice);
  }
}

void Feed(ControllerRecord& c, ControllerSource source, int32_t value,
          const FeedTarget& target) noexcept {
  if (Listens(c.rateInputNumber, source)) {
    float entry = CurveEntry(c.rateCurveTable, c.rateCurve, value);
    if (entry < kLeastRateEntry) entry = kLeastRateEntry;
    const float rate = entry / 127.0f;
    if (target.key < 0) {
      c.rate = rate;
      EachVoice(target, [&](Voice& v) { CopyControllerRateToVoice(v, c); });
    } else {
      EachVoice(target, [&](Voice& v) { SetVoiceControllerRate(v, c, rate); });
    }
  }
  if (Listens(c.amountInputNumber, source)) {
    c.amount = CurveEntry(c.amountCurveTable, nullptr, value) / 127.0f;
    EachVoice(target, [&](Voice& v) { CopyControllerAmountToVoice(v, c); });
  }
  // Without Tables there is nothing to select.
  const int32_t tables = gTableCount < kMaxTables ? gTableCount : kMaxTables;
  if (Listens(c.tableSelectInputNumber, source) && tables > 0) {
    const float entry = CurveEntry(c.tableSelectCurveTable, c.tableSelectCurve, value);
    int32_t n = static_cast<int32_t>(1.0f + entry);
    if (n > tables) n = tables;
    if (n < 1) n = 1;
    c.steppedTableNumber = n;
    c.steppedTable = gTables[n - 1];
    EachVoice(target, [&](Voice& v) { CopyControllerTableToVoice(v, c); });
  }
}

void FeedAll(ControllerSource source, int32_t value, const FeedTarget& target) noexcept {
  if (target.channel < 0 || target.channel > 15 || value < 0 || value > 127) return;
  const int32_t count = gControllerCount < kMaxControllers ? gControllerCount : kMaxControllers;
  for (int32_t i = 0; i < count; ++i) {
    ControllerRecord* c = gControllers[i];
    if (c && c->kind == kControllerModulator) Feed(*c, source, value, target);
  }
}

}  // namespace

void FeedControllers(int32_t channel, int32_t source, int32_t value) noexcept {
  FeedAll(source, value, FeedTarget{channel, -1});
}

void FeedControllersByNote(int32_t source, int32_t channel, int32_t key, int32_t value) noexcept {
  if (key < 0 || key > 127) return;
  FeedAll(source, value, FeedTarget{channel, key});
}
