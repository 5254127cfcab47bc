// For the shell's own tests: Status window hooks that record their start-up calls in the
// placeholders' record (the pane rectangles fail while `failPaneRects` is set), and put the
// empty hooks back after.
#pragma once

#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/StatusWindowHooks.h"

struct StatusHookRecorder {
  static inline bool failPaneRects = false;
  StatusHookRecorder() {
    gStatusWindowHooks.cacheStatusPaneRects = [] {
      RecordPlaceholderCall("CacheStatusPaneRects");
      return !failPaneRects;
    };
    gStatusWindowHooks.computeStatusGeometry = [] { RecordPlaceholderCall("ComputeStatusGeometry"); };
  }
  ~StatusHookRecorder() {
    gStatusWindowHooks = StatusWindowHooks{};
    failPaneRects = false;
  }
  StatusHookRecorder(const StatusHookRecorder&) = delete;
  StatusHookRecorder& operator=(const StatusHookRecorder&) = delete;
};
