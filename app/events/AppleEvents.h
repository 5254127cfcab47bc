// The high-level events the program answers: open documents, quit and show preferences, their
// handlers installed at start-up and the event loop's dispatch to them. Main thread only.
#pragma once

#include <cstdint>

#include "platform/ui/events/Events.h"

// The event's handler returns a result for its sender: 0 or an error code.
using AppleEventHandler = int (*)(const EventRecord& event);

constexpr int kAppleEventNotHandled = -1708;
constexpr int kEventDescNotFound = -1701;

// Installs the handlers of open (serving the single-instance socket), quit and preferences in
// that order; the first failure is returned and the later handlers are not installed.
int InstallAppleEventHandlers();

// Tests: the installation of this message's handler fails with gHandlerInstallError.
extern uint32_t gFailingHandlerInstall;
extern int gHandlerInstallError;

// A kind-23 event: its handler's result goes back to the sender; a message with no installed
// handler gets kAppleEventNotHandled.
void ProcessHighLevelEvent(const EventRecord& event);

// kAppleEventNotHandled when the request carries fields no handler reads, else 0.
int CheckNoMissedParameters(const EventRecord& event);

// Alert 20 for a malformed event; otherwise CloseSession. A quit that arrives while one is
// being handled (waiting behind its question) is ignored.
int HandleQuitEvent(const EventRecord& event);
// Alert 20 for a malformed event; otherwise the preferences dialog.
int HandleShowPreferences(const EventRecord& event);
