// For the shell's own tests: Setup window hooks that record each call (with its size, for the
// controller panes' text size) in the placeholders' record, and put the empty hooks back after.
#pragma once

#include <string>

#include "app/placeholders/CommandPlaceholders.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/SetupWindowHooks.h"

struct SetupHookRecorder {
  SetupHookRecorder() {
    gSetupWindowHooks.scrollKeyboardDown = [] { RecordPlaceholderCall("ScrollKeyboardDown"); };
    gSetupWindowHooks.scrollKeyboardUp = [] { RecordPlaceholderCall("ScrollKeyboardUp"); };
    gSetupWindowHooks.selectVoiceLayer = [] { RecordPlaceholderCall("SelectVoiceLayer"); };
    gSetupWindowHooks.setControllerPaneTextSize = [](int16_t size) {
      RecordPlaceholderCall("SetControllerPaneTextSize " + std::to_string(size));
    };
    gSetupWindowHooks.undoRedo = [] { RecordPlaceholderCall("UndoRedoPreset"); };
    gSetupWindowHooks.copy = [] { RecordPlaceholderCall("CopyVoiceLayer"); };
    gSetupWindowHooks.paste = [] { RecordPlaceholderCall("PasteVoiceLayer"); };
    gSetupWindowHooks.clear = [] { RecordPlaceholderCall("ClearVoiceLayer"); };
    gSetupWindowHooks.undoState = [] { return gPlaceholderUndoStates[kSetupWindow]; };
  }
  ~SetupHookRecorder() { gSetupWindowHooks = SetupWindowHooks{}; }
  SetupHookRecorder(const SetupHookRecorder&) = delete;
  SetupHookRecorder& operator=(const SetupHookRecorder&) = delete;
};
