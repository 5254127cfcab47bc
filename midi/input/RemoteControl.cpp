// The remote-control filters.
#include "midi/input/RemoteControl.h"

#include "midi/queues/MidiEvent.h"

// Turns matching messages on one channel into request bytes for another thread to pick up. Each
// filter tests the channel first, then the kind or key, and its result tells the caller whether
// the message was consumed here. Settings are loaded afresh for each message, so an edit applies
// from the next one. A byte holds one value, not a queue: a later message overwrites a request
// that has not been taken.
std::atomic<uint8_t> gRemoteFlags[kRemoteFlagCount];

namespace {

constexpr int32_t kCornerNote3 = 0;
constexpr int32_t kCornerNote4 = 1;
constexpr int32_t kCornerNote2 = 2;
constexpr int32_t kCornerNote1 = 3;
constexpr int32_t kSnapSetFlag = 4;
constexpr int32_t kYFlag = 5;
constexpr int32_t kXFlag = 6;

bool OnRemoteChannel(uint8_t status) noexcept {
  return MessageChannel(status) == gRemoteControl.channel.load(std::memory_order_acquire);
}

void SetFlag(int32_t flag, uint8_t value) noexcept {
  gRemoteFlags[flag].store(value, std::memory_order_release);
}

// Without direct the axis is mirrored: 0 becomes 127 and 100 becomes 27. The value must be 0..127,
// since a larger one would wrap in the cast.
uint8_t Axis(uint8_t value, const std::atomic<int32_t>& direct) noexcept {
  return direct.load(std::memory_order_acquire) != 0 ? value : static_cast<uint8_t>(127 - value);
}

}  // namespace

void ResetRemoteControl() noexcept {
  gRemoteControl.channel = 9;
  gRemoteControl.controllerX = 1;
  gRemoteControl.controllerY = 6;
  gRemoteControl.note1 = 60;
  gRemoteControl.note2 = 61;
  gRemoteControl.note3 = 62;
  gRemoteControl.note4 = 63;
  gRemoteControl.xDirect = 0;
  gRemoteControl.yDirect = 0;
  for (auto& flag : gRemoteFlags) flag.store(0, std::memory_order_release);
}

bool RemoteControlNote(uint8_t status, uint8_t key, uint8_t velocity) noexcept {
  if (!OnRemoteChannel(status)) return false;
  int32_t flag;
  // The keys are tested in order, so if two settings share a key the lower-numbered note wins.
  if (key == gRemoteControl.note1.load(std::memory_order_acquire)) {
    flag = kCornerNote1;
  } else if (key == gRemoteControl.note2.load(std::memory_order_acquire)) {
    flag = kCornerNote2;
  } else if (key == gRemoteControl.note3.load(std::memory_order_acquire)) {
    flag = kCornerNote3;
  } else if (key == gRemoteControl.note4.load(std::memory_order_acquire)) {
    flag = kCornerNote4;
  } else {
    return false;
  }
  // A release is consumed but leaves the byte alone, so a short press is still pending when the
  // reader comes round.
  if (MessageKind(status) == kNoteOn && velocity != 0) SetFlag(flag, 1);
  return true;
}

bool RemoteControlController(uint8_t status, uint8_t controller, uint8_t value) noexcept {
  if (!OnRemoteChannel(status) || MessageKind(status) != kControlChange) return false;
  // X is tested first: with both axes on one controller number, only X moves.
  if (controller == gRemoteControl.controllerX.load(std::memory_order_acquire)) {
    SetFlag(kXFlag, Axis(value, gRemoteControl.xDirect));
    return true;
  }
  if (controller == gRemoteControl.controllerY.load(std::memory_order_acquire)) {
    SetFlag(kYFlag, Axis(value, gRemoteControl.yDirect));
    return true;
  }
  return false;
}

bool RemoteControlProgram(uint8_t status, uint8_t program) noexcept {
  if (!OnRemoteChannel(status) || MessageKind(status) != kProgramChange) return false;
  SetFlag(kSnapSetFlag, program);
  return true;
}
