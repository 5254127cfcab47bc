// InstallSampleEditorCode.
#include "ui/sample/SampleEditorCode.h"

#include "app/windows/SampleEditorHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "ui/sample/SampleClipboard.h"
#include "ui/sample/SampleEditorLayout.h"
#include "ui/sample/SampleEditorTick.h"
#include "ui/sample/SampleEditorWindow.h"
#include "ui/sample/SampleOverviewDrag.h"
#include "ui/sample/SampleProcessing.h"
#include "ui/sample/SampleRemoveSilence.h"
#include "ui/sample/SampleSelectionClick.h"
#include "ui/sample/SampleSelectionKeys.h"
#include "ui/sample/SampleSelectionZones.h"
#include "ui/sample/SampleTransport.h"
#include "ui/sample/SampleUndo.h"
#include "ui/sample/SampleViewMemories.h"
#include "ui/sample/SampleWaveform.h"
#include "ui/sample/SampleZoneSteps.h"
#include "ui/sample/SampleZoom.h"

// Connects the editor to its window by three routes: a layout and a draw callback for the window
// as a whole, pane handlers registered under a string, and a record of hooks for what is called
// from elsewhere. No editor work is done here; the functions named are only handed over. The hooks
// are gathered in a local record first and reach gSampleEditorHooks in one assignment at the end.
void InstallSampleEditorCode() {
  SetWindowContents(kSampleEditorWindow, LayoutSampleEditor, DrawSampleEditor);
  SetPaneHandler("ClickSampleWaveform", ClickSampleWaveform);
  SetPaneHandler("TrackSampleOverview", TrackSampleOverview);
  SetPaneHandler("ZoomToSelection", ZoomToSelection);
  SetPaneHandler("TrackZoomControl", TrackZoomControl);
  SetPaneHandler("AuditionLoopPane", AuditionLoopPane);
  SetPaneHandler("StopAuditionPane", StopAuditionPane);
  SetPaneHandler("AuditionOncePane", AuditionOncePane);
  SetPaneHandler("ViewMemoryPane", ViewMemoryPane);
  // The string is the handler's key and need not match the function: this one, ClipSelection and
  // SaturateSelection go to functions named after buttons. Renaming a function leaves its string
  // as it is.
  SetPaneHandler("NormaliseSelectionToLevel", NormaliseButton);
  SetPaneHandler("EditNormaliseLevel", EditNormaliseLevel);
  SetPaneHandler("ClipSelection", ClipButton);
  SetPaneHandler("EditClipLevel", EditClipLevel);
  SetPaneHandler("RemoveSilence", RemoveSilence);
  SetPaneHandler("EditSilenceThreshold", EditSilenceThreshold);
  SetPaneHandler("SaturateSelection", SaturateButton);
  // A hook not assigned below keeps what the freshly made record holds, so a field added to
  // SampleEditorHooks needs its line here too.
  SampleEditorHooks hooks;
  hooks.initSampleEditor = InitSampleEditor;
  hooks.erasePlayCursor = ErasePlayCursor;
  hooks.drawSampleWaveform = DrawSampleWaveform;
  hooks.resizeSampleEditor = ResizeSampleEditor;
  hooks.refreshSampleEditor = RefreshSampleEditor;
  hooks.selectWholeBuffer = SelectWholeBuffer;
  hooks.undoRedo = UndoRedoSampleBuffer;
  hooks.cut = CutSampleSelection;
  hooks.copy = CopySampleSelection;
  hooks.paste = PasteSampleScratch;
  hooks.moveCursorToViewStart = MoveSampleCursorToViewStart;
  hooks.setZoneFromSelection = SetZoneFromSelection;
  hooks.resyncZoneRegion = ResyncZoneRegion;
  hooks.stepZoneStartBack = StepZoneStartBack;
  hooks.stepZoneStartForward = StepZoneStartForward;
  hooks.stepZoneLengthUp = StepZoneLengthUp;
  hooks.stepZoneLengthDown = StepZoneLengthDown;
  hooks.silenceSelection = SilenceSelection;
  hooks.normaliseShownZone = NormaliseShownZone;
  hooks.reverseSelection = ReverseSelection;
  hooks.fadeInSelection = FadeInSelection;
  hooks.fadeOutSelection = FadeOutSelection;
  hooks.storeViewMemory = StoreViewMemory;
  hooks.resetViewMemories = ResetViewMemories;
  hooks.recallViewMemory = RecallViewMemory;
  // Replaces the whole record, so a hook put into gSampleEditorHooks before this point is lost.
  gSampleEditorHooks = hooks;
}
