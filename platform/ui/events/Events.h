// The program's own event queue: event records posted by the layer's input filter and taken by
// WaitNextEvent, which pumps Qt and runs the periodic task between events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"

// Event kinds.
constexpr uint16_t kNullEvent = 0;
constexpr uint16_t kMouseDown = 1;
constexpr uint16_t kMouseUp = 2;
constexpr uint16_t kKeyDown = 3;
constexpr uint16_t kKeyUp = 4;
constexpr uint16_t kAutoKey = 5;
constexpr uint16_t kUpdateEvent = 6;
constexpr uint16_t kHighLevelEvent = 23;
// A menu choice: message holds the menu id in its high half and the item number in its low half.
constexpr uint16_t kMenuChoiceEvent = 24;

// Modifier bits.
constexpr uint16_t kCommandKey = 0x0100;
constexpr uint16_t kShiftKey = 0x0200;
constexpr uint16_t kCapsLockKey = 0x0400;
constexpr uint16_t kOptionKey = 0x0800;
constexpr uint16_t kControlKey = 0x1000;

// Messages of high-level events.
constexpr uint32_t kOpenDocumentsMessage = 0x6F646F63;  // 'odoc'
constexpr uint32_t kQuitMessage = 0x71756974;           // 'quit'
constexpr uint32_t kPreferencesMessage = 0x70726566;    // 'pref'

// Masks of the message of key events.
constexpr uint32_t kCharCodeMask = 0x000000FF;
constexpr uint32_t kKeyCodeMask = 0x0000FF00;

struct EventRecord {
  uint16_t what = kNullEvent;
  uint32_t message = 0;  // key events: char code | key code << 8; update: the window
  uint32_t when = 0;     // ticks
  Point where;           // global (desktop window) coordinates
  uint16_t modifiers = 0;
  uint32_t request = 0;  // high-level events: the serial of their request (HighLevelRequests.h)
};

// Waits for the next event, at most `sleepTicks`; pumps Qt, runs the periodic task on its
// schedule and delivers file drags meanwhile. False with a null event (current pointer and
// modifiers) when the time passed (main thread).
bool WaitNextEvent(EventRecord& event, uint32_t sleepTicks);

// Appends an event to the queue; `when` is set here (main thread).
void PostEvent(EventRecord event);

// Puts an event back at the front of the queue, so it is the next one taken (main thread).
void PostEventToFront(const EventRecord& event);

// A menu choice for the menu layer to post (main thread).
void PostMenuChoice(int16_t menuId, int16_t item);

// A high-level event with no sender to answer; an open-documents event carries its paths
// (main thread).
void PostHighLevelEvent(uint32_t message, std::vector<std::string> documentPaths = {});

// While held (counted: each hold is ended by one release), WaitNextEvent leaves high-level
// events in the queue and hands out the others; the program's dialogs hold them while they are
// up, so that a quit or an open arriving meanwhile acts after the dialog (main thread).
void HoldHighLevelEvents(bool hold);

// Drops every queued event; waiting high-level requests are answered as cancelled (main thread).
void FlushEvents();

// The modifiers held now, Caps Lock included (main thread).
uint16_t CurrentModifiers();
