// For the shell's own tests: Zone editor Edit hooks that record each call in the placeholders'
// record and read their undo state from it, and put the empty hooks back after.
#pragma once

#include "app/placeholders/CommandPlaceholders.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/ZoneEditorHooks.h"

struct ZoneHookRecorder {
  ZoneHookRecorder() {
    gZoneEditorHooks.undoRedo = [] { RecordPlaceholderCall("UndoRedoZone"); };
    gZoneEditorHooks.copy = [] { RecordPlaceholderCall("CopyZone"); };
    gZoneEditorHooks.paste = [] { RecordPlaceholderCall("PasteZone"); };
    gZoneEditorHooks.undoState = [] { return gPlaceholderUndoStates[kZoneEditorWindow]; };
  }
  ~ZoneHookRecorder() { gZoneEditorHooks = ZoneEditorHooks{}; }
  ZoneHookRecorder(const ZoneHookRecorder&) = delete;
  ZoneHookRecorder& operator=(const ZoneHookRecorder&) = delete;
};
