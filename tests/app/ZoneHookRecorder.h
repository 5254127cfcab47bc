// For the shell's own tests: Zone editor and Zone Library hooks that record each call in the
// placeholders' record (the editor's undo state read from it), and put the empty hooks back.
#pragma once

#include "app/placeholders/CommandPlaceholders.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/ListWindowHooks.h"
#include "app/windows/ZoneEditorHooks.h"
#include "app/windows/ZoneLibraryHooks.h"

struct ZoneHookRecorder {
  ZoneHookRecorder() {
    gZoneEditorHooks.undoRedo = [] { RecordPlaceholderCall("UndoRedoZone"); };
    gZoneEditorHooks.copy = [] { RecordPlaceholderCall("CopyZone"); };
    gZoneEditorHooks.paste = [] { RecordPlaceholderCall("PasteZone"); };
    gZoneEditorHooks.undoState = [] { return gPlaceholderUndoStates[kZoneEditorWindow]; };
    gZoneLibraryHooks.find = [] { RecordPlaceholderCall("FindZoneInPresets"); };
    gZoneLibraryHooks.findNext = [] { RecordPlaceholderCall("FindNextZoneInPresets"); };
    ListWindowHooks& library = gListWindowHooks[kZoneLibraryWindow];
    library.cut = [] { RecordPlaceholderCall("ZoneLibraryCut"); };
    library.copy = [] { RecordPlaceholderCall("ZoneLibraryCopy"); };
    library.paste = [] { RecordPlaceholderCall("ZoneLibraryPaste"); };
    library.duplicate = [] { RecordPlaceholderCall("ZoneLibraryDuplicate"); };
  }
  ~ZoneHookRecorder() {
    gZoneEditorHooks = ZoneEditorHooks{};
    gZoneLibraryHooks = ZoneLibraryHooks{};
    gListWindowHooks[kZoneLibraryWindow] = ListWindowHooks{};
  }
  ZoneHookRecorder(const ZoneHookRecorder&) = delete;
  ZoneHookRecorder& operator=(const ZoneHookRecorder&) = delete;
};
