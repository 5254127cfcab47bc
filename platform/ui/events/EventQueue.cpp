// The queue of event records, WaitNextEvent and the Qt pump under it.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/realtime/EngineLock.h"
#include "platform/ui/events/CapsLock.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/KeyTranslation.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/Clock.h"

namespace {

// A ring of queued events; a full queue drops the newest event, as a busy system does.
constexpr int kQueueCapacity = 256;
// The event at place i is in slot (gQueueHead + i) % kQueueCapacity: with head 250, place 10 is
// slot 4.
EventRecord gQueue[kQueueCapacity];
int gQueueHead = 0;
int gQueueCount = 0;
// Grows with each event put in and is not reset by FlushEvents; PumpQt compares it before and
// after to see whether anything arrived.
uint64_t gPostedCount = 0;

// Holds the paths of the latest open-documents message only; the next one replaces them.
std::vector<std::string> gHighLevelDocuments;


}  // namespace

void PostEvent(EventRecord event) {
  // Runs before the capacity test and the slot calculation, so that anything it queues is counted
  // by both.
  FlushHeldKeyUp(true);
  if (gQueueCount == kQueueCapacity) return;
  // The caller's time is overwritten here, while PostEventToFront keeps the one the event carries.
  event.when = TickCount();
  gQueue[(gQueueHead + gQueueCount) % kQueueCapacity] = event;
  ++gQueueCount;
  ++gPostedCount;
}

void PostEventToFront(const EventRecord& event) {
  // A full queue gives up its last event, so one put in front always finds room.
  if (gQueueCount == kQueueCapacity) --gQueueCount;
  // Adding the capacity first keeps the step back from going negative: head 0 becomes 255.
  gQueueHead = (gQueueHead + kQueueCapacity - 1) % kQueueCapacity;
  gQueue[gQueueHead] = event;
  ++gQueueCount;
  ++gPostedCount;
}

void PostMenuChoice(int16_t menuId, int16_t item) {
  EventRecord event;
  event.what = kMenuChoiceEvent;
  // The menu goes in the high half and the item in the low half: menu 129, item 3 gives
  // 0x00810003. The uint16_t casts keep a negative item from spreading its sign into the menu's
  // half.
  event.message = (static_cast<uint32_t>(static_cast<uint16_t>(menuId)) << 16) |
                  static_cast<uint16_t>(item);
  event.where = GetGlobalMouse();
  event.modifiers = CurrentModifiers();
  PostEvent(event);
}

void PostHighLevelEvent(uint32_t message, std::vector<std::string> documentPaths) {
  EventRecord event;
  event.what = kHighLevelEvent;
  event.message = message;
  event.where = GetGlobalMouse();
  if (message == kOpenDocumentsMessage) gHighLevelDocuments = std::move(documentPaths);
  PostEvent(event);
}

const std::vector<std::string>& HighLevelDocuments() { return gHighLevelDocuments; }

void FlushEvents() {
  gQueueHead = 0;
  gQueueCount = 0;
}

bool MouseEventQueued() {
  for (int i = 0; i < gQueueCount; ++i) {
    const uint16_t what = gQueue[(gQueueHead + i) % kQueueCapacity].what;
    if (what == kMouseDown || what == kMouseUp) return true;
  }
  return false;
}

bool TakeQueuedMouseUp() {
  for (int i = 0; i < gQueueCount; ++i) {
    if (gQueue[(gQueueHead + i) % kQueueCapacity].what != kMouseUp) continue;
    // Later events each move up one place, so their order stays; only the first mouse-up is taken.
    for (int j = i; j + 1 < gQueueCount; ++j)
      gQueue[(gQueueHead + j) % kQueueCapacity] = gQueue[(gQueueHead + j + 1) % kQueueCapacity];
    --gQueueCount;
    return true;
  }
  return false;
}

uint16_t CurrentModifiers() {
  if (QCoreApplication::instance() == nullptr) return 0;
  return TranslateModifiers(static_cast<uint32_t>(QGuiApplication::queryKeyboardModifiers()),
                            CapsLockDown());
}

void PumpQt(uint64_t waitUs) {
  if (QCoreApplication::instance() == nullptr) return;
  const uint64_t before = gPostedCount + MouseMoveCount();
  // Under the fake clock it does not block, since waiting in real time would not bring the
  // deadline closer; the clock is moved on below instead.
  if (waitUs == 0 || FakeClockActive() || gDesktop.wakeTimer == nullptr) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  } else {
    // Rounds up, so 1500 us waits 2 ms; rounding down would wake before the deadline and loop
    // again. The cap is 1000000 ms.
    const auto ms = static_cast<int>(std::min<uint64_t>((waitUs + 999) / 1000, 1000000));
    // WaitForMoreEvents returns only when an event comes, so the timer supplies one at the
    // deadline.
    gDesktop.wakeTimer->start(ms);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    gDesktop.wakeTimer->stop();
  }
  // Objects deleted later are deleted here: the program's loop never returns to Qt's own.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  DeliverFileDrags();
  // Fake time passes only when the pump brought no queued event and no mouse move, so input is
  // handled at the time it arrived.
  if (FakeClockActive() && waitUs > 0 && gPostedCount + MouseMoveCount() == before)
    AdvanceFakeClock(waitUs);
}

// Tries the sources in a fixed order: queued events, the periodic task, update events, then the
// timeout. With sleepTicks 0 it still pumps Qt and looks at each of them before returning false.
bool WaitNextEvent(EventRecord& event, uint32_t sleepTicks) {
  AssertEngineNotHeld();
  const uint64_t end = TickTimeUs(TickCount() + static_cast<uint64_t>(sleepTicks));
  for (;;) {
    PumpQt(0);
    FlushHeldKeyUp(false);
    if (gQueueCount > 0) {
      event = gQueue[gQueueHead];
      gQueueHead = (gQueueHead + 1) % kQueueCapacity;
      --gQueueCount;
      return true;
    }
    // Starts over after the task has run, so events it queued are returned before any update
    // event.
    if (RunPeriodicTaskIfDue()) continue;
    if (TakeUpdateEvent(event)) return true;
    const uint64_t now = Microseconds();
    // The event returned with false still carries the time, mouse position and modifiers.
    if (now >= end) {
      event = EventRecord{};
      event.when = TickCount();
      event.where = GetGlobalMouse();
      event.modifiers = CurrentModifiers();
      return false;
    }
    const uint64_t wakeAt = std::min({end, NextPeriodicDeadline(), HeldKeyUpDeadline()});
    // A deadline already past gives 0; the unsigned subtraction would otherwise wrap to a huge
    // wait.
    PumpQt(wakeAt > now ? wakeAt - now : 0);
  }
}
