// The main loop's part the window tests run themselves: queued events taken and handled as the
// loop does, and the periodic task ticked up to its refresh tick.
#pragma once

#include "app/MainEventLoop.h"
#include "app/PeriodicTask.h"
#include "app/menus/MenuCommands.h"
#include "app/toolbar/Toolbar.h"
#include "app/windows/Panes.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/Events.h"

// Takes every queued event: updates drawn (the Toolbar and windows of controls too), clicks,
// keys and menu choices handled.
inline void PumpWindowEvents() {
  EventRecord e;
  while (WaitNextEvent(e, 0)) {
    if (e.what == kUpdateEvent && !UpdateWindowContents(e)) {
      const WindowRef w = static_cast<WindowRef>(e.message);
      BeginUpdate(w);
      if (w == gToolbarWindow) DrawToolbar();
      if (IsControlWindow(w)) DrawControlWindow(w);
      EndUpdate(w);
    } else if (e.what == kMouseDown) HandleMouseDown(e);
    else if (e.what == kKeyDown) HandleKeyDown(e);
    else if (e.what == kMenuChoiceEvent)
      DoMenuCommand(static_cast<int16_t>(e.message >> 16), static_cast<int16_t>(e.message & 0xFFFF));
  }
}

// Ticks of the periodic task up to and including one refresh tick.
inline void RunRefreshTick() {
  for (int i = 0; i < 20; ++i) {
    const bool refresh = gTimerPhase == 8;
    PeriodicTask();
    if (refresh) return;
  }
}
