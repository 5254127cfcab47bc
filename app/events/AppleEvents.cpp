// The handler table of the high-level events, its installation and the quit and preferences
// handlers.
#include "app/events/AppleEvents.h"

#include <iterator>

#include "app/events/OpenDocuments.h"
#include "app/settings/PreferencesDialog.h"
#include "data/hooks/DataUiHooks.h"
#include "data/setup/CloseSession.h"
#include "platform/ui/events/HighLevelRequests.h"
#include "platform/ui/session/InstanceSocket.h"

// Routes high-level events to handlers through gHandlers, which installation fills from the fixed
// kHandlerSteps table. Dispatch looks an event's message up there, runs the handler and passes its
// result on to finish the event. Installation must come first, since an empty slot matches
// nothing. Quitting also keeps state across calls, so that repeated requests do not start a second
// close.
uint32_t gFailingHandlerInstall = 0;
int gHandlerInstallError = 0;

namespace {

constexpr int kEventProblemAlert = 20;
constexpr int kHandlerTableFull = -108;

struct HandlerStep {
  uint32_t message;
  AppleEventHandler handler;
  bool (*start)();  // what the handler needs running before it is installed, or null
};

const HandlerStep kHandlerSteps[] = {
    {kOpenDocumentsMessage, HandleOpenDocuments, StartInstanceServer},
    {kQuitMessage, HandleQuitEvent, nullptr},
    {kPreferencesMessage, HandleShowPreferences, nullptr},
};
constexpr int kHandlerCount = static_cast<int>(std::size(kHandlerSteps));

// A null handler marks a slot as not installed.
struct InstalledHandler {
  uint32_t message = 0;
  AppleEventHandler handler = nullptr;
};
InstalledHandler gHandlers[kHandlerCount];

// Quit events posted up to this serial came while an earlier quit was being handled.
uint32_t gQuitIgnoredUpTo = 0;
bool gQuitRunning = false;

}  // namespace

int InstallAppleEventHandlers() {
  // Clearing every slot first means that after an early return the failed step and those behind it
  // stay empty, and their events get kAppleEventNotHandled.
  for (InstalledHandler& h : gHandlers) h = InstalledHandler{};
  for (int i = 0; i < kHandlerCount; ++i) {
    const HandlerStep& step = kHandlerSteps[i];
    if (step.start != nullptr && !step.start()) return kHandlerTableFull;
    if (gFailingHandlerInstall == step.message) return gHandlerInstallError;
    gHandlers[i] = {step.message, step.handler};
  }
  return 0;
}

void ProcessHighLevelEvent(const EventRecord& event) {
  int result = kAppleEventNotHandled;
  for (const InstalledHandler& h : gHandlers)
    if (h.handler != nullptr && h.message == event.message) {
      result = h.handler(event);
      break;
    }
  // Reached with or without a handler, so each event that comes here is finished with a result.
  FinishHighLevelEvent(event, result);
}

int CheckNoMissedParameters(const EventRecord& event) {
  // An event without a request has no fields to miss and passes; HandleOpenDocuments turns such an
  // event away itself.
  const HighLevelRequest* request = HighLevelRequestOf(event);
  return request != nullptr && request->unreadFields > 0 ? kAppleEventNotHandled : 0;
}

int HandleQuitEvent(const EventRecord& event) {
  // This test comes before the field check, so an ignored quit raises no alert. A request number
  // of 0 is exempt from the serial comparison and is held back only by gQuitRunning.
  if (gQuitRunning || (event.request != 0 && event.request <= gQuitIgnoredUpTo)) return 0;
  if (const int err = CheckNoMissedParameters(event); err != 0) {
    ShowAlert(kEventProblemAlert);
    return err;
  }
  gQuitRunning = true;
  CloseSession();
  gQuitRunning = false;
  // CloseSession can return with the program still running. If serials 6 and 7 were posted while
  // quit 5 was handled, this becomes 7: both are then answered 0 without closing, and quit 8 is
  // handled afresh.
  gQuitIgnoredUpTo = LastHighLevelSerial();
  return 0;
}

int HandleShowPreferences(const EventRecord& event) {
  if (const int err = CheckNoMissedParameters(event); err != 0) {
    ShowAlert(kEventProblemAlert);
    return err;
  }
  RunPreferencesDialog();
  return 0;
}
