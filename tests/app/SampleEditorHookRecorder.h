// For the shell's own tests: Sample Editor hooks that record their calls in the placeholders'
// record (the start-up step also gives the audition zone its defaults), and put the empty
// hooks back after.
#pragma once

#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/SampleEditorHooks.h"
#include "data/samples/SampleEditorState.h"

// Fills the one global hook table on construction and empties it on destruction, so the object has
// to live as long as the calls a test wants to see. The calls land in the record shared with the
// other recorders, which keeps their order across windows. That record is not cleared here: a test
// calls ClearPlaceholderCalls itself before the part it checks.
struct SampleEditorHookRecorder {
  SampleEditorHookRecorder() {
    gSampleEditorHooks.initSampleEditor = [] {
      RecordPlaceholderCall("InitSampleEditor");
      InitSampleEditorZone();
    };
    gSampleEditorHooks.erasePlayCursor = [] { RecordPlaceholderCall("ErasePlayCursor"); };
    gSampleEditorHooks.drawSampleWaveform = [] { RecordPlaceholderCall("DrawSampleWaveform"); };
    gSampleEditorHooks.selectWholeBuffer = [] { RecordPlaceholderCall("SelectWholeBuffer"); };
    // The recorded name tells this undo from the other windows' in the shared record: Setup's hook
    // writes "UndoRedoPreset", the Zone editor's "UndoRedoZone".
    gSampleEditorHooks.undoRedo = [] { RecordPlaceholderCall("UndoRedoSampleBuffer"); };
    gSampleEditorHooks.cut = [] { RecordPlaceholderCall("CutSampleSelection"); };
    gSampleEditorHooks.copy = [] { RecordPlaceholderCall("CopySampleSelection"); };
    gSampleEditorHooks.paste = [] { RecordPlaceholderCall("PasteSampleScratch"); };
    gSampleEditorHooks.moveCursorToViewStart = [] { RecordPlaceholderCall("MoveSampleCursorToViewStart"); };
    gSampleEditorHooks.setZoneFromSelection = [] { RecordPlaceholderCall("SetZoneFromSelection"); };
    gSampleEditorHooks.resyncZoneRegion = [] { RecordPlaceholderCall("ResyncZoneRegion"); };
    gSampleEditorHooks.silenceSelection = [] { RecordPlaceholderCall("SilenceSelection"); };
    gSampleEditorHooks.normaliseShownZone = [] { RecordPlaceholderCall("NormaliseShownZone"); };
    gSampleEditorHooks.reverseSelection = [] { RecordPlaceholderCall("ReverseSelection"); };
    gSampleEditorHooks.fadeInSelection = [] { RecordPlaceholderCall("FadeInSelection"); };
    gSampleEditorHooks.fadeOutSelection = [] { RecordPlaceholderCall("FadeOutSelection"); };
    // The argument is dropped: tests compare the whole string, and the loop's first pass expects
    // exactly "StoreViewMemory".
    gSampleEditorHooks.storeViewMemory = [](int) { RecordPlaceholderCall("StoreViewMemory"); };
    gSampleEditorHooks.resetViewMemories = [](int32_t) { RecordPlaceholderCall("ResetViewMemories"); };
    gSampleEditorHooks.recallViewMemory = [](int32_t) { RecordPlaceholderCall("RecallViewMemory"); };
  }
  // Hooks set before the recorder was made are not restored.
  ~SampleEditorHookRecorder() { gSampleEditorHooks = SampleEditorHooks{}; }
  // No copies: the end of one would empty the table while the other still records.
  SampleEditorHookRecorder(const SampleEditorHookRecorder&) = delete;
  SampleEditorHookRecorder& operator=(const SampleEditorHookRecorder&) = delete;
};
