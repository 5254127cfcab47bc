// The table of waiting high-level requests, found by the serial their event carries.
#include "platform/ui/events/HighLevelRequests.h"

#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/session/RequestWire.h"

namespace {

constexpr int kMemoryFull = -108;
constexpr int kCancelled = -128;

struct PendingRequest {
  uint32_t serial = 0;  // 0: free slot
  HighLevelRequest request;
  int replyFd = -1;
};

PendingRequest gPending[kMaxPendingRequests];
// Starts at 1 because serial 0 marks a free slot and an event without a request.
uint32_t gNextSerial = 1;

// A reply is a few bytes on a fresh socket buffer: it never waits, and a peer that left is
// no signal.
void Answer(int& fd, int result) {
  if (fd < 0) return;
  const std::string reply = EncodeReply(result);
  [[maybe_unused]] const ssize_t n = ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  ::close(fd);
  // Clears the caller's descriptor through the reference, so a second answer on it sends nothing
  // and closes nothing twice.
  fd = -1;
}

PendingRequest* Find(uint32_t serial) {
  // Without this test, serial 0 would match the first free slot.
  if (serial == 0) return nullptr;
  for (PendingRequest& p : gPending)
    if (p.serial == serial) return &p;
  return nullptr;
}

}  // namespace

void PostHighLevelRequest(HighLevelRequest request, int replyFd) {
  PendingRequest* slot = nullptr;
  for (PendingRequest& p : gPending)
    if (p.serial == 0) {
      slot = &p;
      break;
    }
  if (slot == nullptr) {
    // With all 32 slots taken, the sender is answered here, no event is posted and no serial is
    // used up.
    Answer(replyFd, kMemoryFull);
    return;
  }
  slot->serial = gNextSerial++;
  slot->replyFd = replyFd;
  EventRecord event;
  event.what = kHighLevelEvent;
  event.message = request.message;
  event.request = slot->serial;
  event.where = GetGlobalMouse();
  // The slot is complete before the event is queued, so whoever takes the event finds its request.
  slot->request = std::move(request);
  PostEvent(event);
}

void PostHighLevelEvent(uint32_t message, std::vector<std::string> documentPaths) {
  HighLevelRequest request;
  request.message = message;
  request.documentPaths = std::move(documentPaths);
  PostHighLevelRequest(std::move(request), -1);
}

// The pointer leads into the table itself: use it before finishing the event, which resets the
// slot.
const HighLevelRequest* HighLevelRequestOf(const EventRecord& event) {
  if (event.what != kHighLevelEvent) return nullptr;
  const PendingRequest* p = Find(event.request);
  return p != nullptr ? &p->request : nullptr;
}

void FinishHighLevelEvent(const EventRecord& event, int result) {
  if (event.what != kHighLevelEvent) return;
  PendingRequest* p = Find(event.request);
  // A second finish of the same event ends here, even if the slot was reused, since the new
  // request has another serial.
  if (p == nullptr) return;
  Answer(p->replyFd, result);
  *p = PendingRequest{};
}

// After one request was posted with serial 1, the next is 2 and this gives 1.
uint32_t LastHighLevelSerial() { return gNextSerial - 1; }

void DropHighLevelRequests() {
  for (PendingRequest& p : gPending) {
    if (p.serial == 0) continue;
    Answer(p.replyFd, kCancelled);
    p = PendingRequest{};
  }
}
