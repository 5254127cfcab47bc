// The requests behind high-level events: what an open-documents, quit or preferences event
// asks, and the answer that goes back to the instance that sent it, if any.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/events/Events.h"

struct HighLevelRequest {
  uint32_t message = 0;
  std::vector<std::string> documentPaths;  // open-documents: absolute paths
  int unreadFields = 0;                    // fields of the request no handler reads
  bool malformed = false;                  // the request could not be read: it has no documents
};

// At most this many requests wait for their events; another is answered -108 at once.
constexpr int kMaxPendingRequests = 32;

// Main thread: posts a high-level event for the request. `replyFd` (or -1) is a connection
// that gets the result when the event is finished; the table owns it from here on.
void PostHighLevelRequest(HighLevelRequest request, int replyFd);

// Main thread: the request of a high-level event; null once finished or for other events.
const HighLevelRequest* HighLevelRequestOf(const EventRecord& event);

// Main thread: sends the result to the request's sender, if there is one, and forgets it.
void FinishHighLevelEvent(const EventRecord& event, int result);

// Main thread: the serial of the last high-level event posted (0 before the first).
uint32_t LastHighLevelSerial();

// Main thread: answers every waiting request with -128 and forgets them (the queue was flushed).
void DropHighLevelRequests();
