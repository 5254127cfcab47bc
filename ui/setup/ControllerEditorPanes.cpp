// EditedControllerRecord and ControllerPaneApplies.
#include "ui/setup/ControllerEditorPanes.h"

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"

// Answers which record the editor works on and which of its panes mean something for it. The click
// handlers use both answers to refuse a click, and the drawing uses them to choose faces.
ControllerRecord* EditedControllerRecord() {
  if (gEditedController < 0 || gEditedController >= gControllerCount) return nullptr;
  return gControllers[gEditedController];
}

bool ControllerPaneApplies(const ControllerRecord& controller, int16_t pane) {
  const bool modulator = controller.kind == kControllerModulator;
  switch (pane) {
    case kControllerSourcePane:
      return !modulator;
    case kWaveformPane:
    case kRatePane:
    case kRateInputPane:
    case kRateCurvePane:
    case kAmountInputPane:
    case kAmountCurvePane:
    case kOneShotPane:
    case kStartDelayPane:
      return modulator;
    case kWaveTablePane:
    case kTableSelectInputPane:
    case kTableSelectCurvePane:
      return modulator && controller.waveform == kWaveformTable;
    default:
      // The period pane has no case and lies outside 1 to 5, so it gives false for either kind.
      return pane >= kControllerNumberPane && pane <= kModulatorKindPane;
  }
}
