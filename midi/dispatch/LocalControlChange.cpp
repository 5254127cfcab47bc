// The ring of local control changes from the main thread to the dispatcher.
#include "midi/dispatch/LocalControlChange.h"

#include "midi/dispatch/ChannelMessages.h"
#include "platform/realtime/RequestRing.h"

std::atomic<uint32_t> gLocalControlChangesRefused{0};

namespace {

struct LocalControlChange {
  int8_t channel;
  int8_t controller;
  int8_t value;
};

// Produced by the main thread, consumed by the audio thread.
RequestRing<LocalControlChange> gLocalControlRing;

bool DataByte(int32_t byte) noexcept { return byte >= 0 && byte <= 127; }

}  // namespace

bool PostLocalControlChange(int32_t channel, int32_t controller, int32_t value) noexcept {
  if (channel < 0 || channel > 15 || !DataByte(controller) || !DataByte(value)) {
    gLocalControlChangesRefused.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  const LocalControlChange change{static_cast<int8_t>(channel), static_cast<int8_t>(controller),
                                  static_cast<int8_t>(value)};
  if (PushRequest(gLocalControlRing, change)) return true;
  gLocalControlChangesRefused.fetch_add(1, std::memory_order_relaxed);
  return false;
}

void DispatchLocalControlChanges() noexcept {
  LocalControlChange change;
  while (PopRequest(gLocalControlRing, change)) {
    ControlChange(change.channel, change.controller, change.value);
  }
}
