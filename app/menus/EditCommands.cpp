// The Edit routing table (window, command) -> the window's routine, and the editors' stepping.
#include "app/menus/EditCommands.h"

#include <atomic>

#include "app/menus/EditMenu.h"
#include "app/placeholders/CommandPlaceholders.h"
#include "app/windows/ListWindowHooks.h"
#include "app/windows/MetaControlHooks.h"
#include "app/windows/MidiProcessorEditorHooks.h"
#include "app/windows/MidiSnapshotEditorHooks.h"
#include "app/windows/ModulationEditorHooks.h"
#include "app/windows/PatternEditorHooks.h"
#include "app/windows/SampleEditorHooks.h"
#include "app/windows/SampleLibraryHooks.h"
#include "app/windows/SetupWindowHooks.h"
#include "app/windows/TableEditorHooks.h"
#include "app/windows/WindowRegistry.h"
#include "app/windows/ZoneEditorHooks.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "engine/memory/SampleBufferClear.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/windows/Windows.h"

namespace {

enum EditCommand { kUndo, kCut, kCopy, kPaste, kClear, kDuplicate, kSelectAll };

void RunHook(void (*hook)()) {
  if (hook != nullptr) hook();
}

WindowNumber Front() { return WindowNumberOf(FrontNonFloatingWindow()); }

// The routines of a window that installs its Edit commands as hooks; null ignores the command.
struct EditHooks {
  void (*undoRedo)();
  void (*copy)();
  void (*paste)();
  void (*clear)();
};

void RouteToHooks(EditCommand command, const EditHooks& hooks) {
  void (*routine)() = command == kUndo    ? hooks.undoRedo
                      : command == kCopy  ? hooks.copy
                      : command == kPaste ? hooks.paste
                      : command == kClear ? hooks.clear
                                          : nullptr;
  if (routine != nullptr) routine();
}

// The list windows whose code installed its Edit commands; false for any other window.
bool RouteToListWindow(EditCommand command, WindowNumber front) {
  if (!IsRegistryWindow(front)) return false;
  const ListWindowHooks& list = gListWindowHooks[front];
  if (list.cut == nullptr) return false;
  void (*routine)() = command == kCut         ? list.cut
                      : command == kCopy      ? list.copy
                      : command == kPaste     ? list.paste
                      : command == kDuplicate ? list.duplicate
                      : command == kClear     ? list.clear
                                              : nullptr;
  if (routine != nullptr) routine();
  return true;
}

void Route(EditCommand command) {
  const WindowNumber front = Front();
  if (front == kPatternEditorWindow) {
    RouteToHooks(command, {gPatternEditorHooks.undoRedo, gPatternEditorHooks.copy, gPatternEditorHooks.paste, nullptr});
    return;
  }
  if (front == kTableEditorWindow) {
    RouteToHooks(command, {gTableEditorHooks.undoRedo, gTableEditorHooks.copy, gTableEditorHooks.paste, nullptr});
    return;
  }
  if (front == kControllerEditorWindow || front == kEnvelopeEditorWindow) {
    const ModulationEditorHooks& editor = front == kControllerEditorWindow ? gControllerEditorHooks : gEnvelopeEditorHooks;
    RouteToHooks(command, {editor.undoRedo, editor.copy, editor.paste, nullptr});
    return;
  }
  if (front == kMidiSnapshotEditorWindow) {
    const MidiSnapshotEditorHooks& editor = gMidiSnapshotEditorHooks;
    RouteToHooks(command, {editor.undoRedo, editor.copy, editor.paste, editor.clear});
    return;
  }
  if (front == kMidiProcessorEditorWindow) {
    const MidiProcessorEditorHooks& editor = gMidiProcessorEditorHooks;
    RouteToHooks(command, {editor.undoRedo, editor.copy, editor.paste, nullptr});
    return;
  }
  if (front == kZoneEditorWindow) {
    RouteToHooks(command, {gZoneEditorHooks.undoRedo, gZoneEditorHooks.copy, gZoneEditorHooks.paste, nullptr});
    return;
  }
  if (front == kSetupWindow) {
    const SetupWindowHooks& setup = gSetupWindowHooks;
    RouteToHooks(command, {setup.undoRedo, setup.copy, setup.paste, setup.clear});
    return;
  }
  if (front == kSampleLibraryWindow) {
    void (*routine)() = command == kClear       ? gSampleLibraryHooks.clear
                        : command == kSelectAll ? gSampleLibraryHooks.selectAll
                                                : nullptr;
    if (routine != nullptr) routine();
    return;
  }
  if (front == kSampleEditorWindow) {
    const SampleEditorHooks& editor = gSampleEditorHooks;
    void (*routine)() = command == kUndo        ? editor.undoRedo
                        : command == kCut       ? editor.cut
                        : command == kCopy      ? editor.copy
                        : command == kPaste     ? editor.paste
                        : command == kClear     ? editor.silenceSelection
                        : command == kSelectAll ? editor.selectWholeBuffer
                                                : nullptr;
    RunHook(routine);
    return;
  }
  RouteToListWindow(command, front);
}

// Moves `index` by `step` within 0..count - 1; false, leaving it, at the ends or when it lies
// outside the range already (an empty library has none).
bool Step(int32_t& index, int32_t step, int32_t count) {
  const int32_t next = index + step;
  if (index < 0 || index >= count || next < 0 || next >= count) return false;
  index = next;
  return true;
}

bool StepAtomic(std::atomic<int32_t>& index, int32_t step, int32_t count) {
  int32_t value = index.load(std::memory_order_acquire);
  if (!Step(value, step, count)) return false;
  index.store(value, std::memory_order_release);
  return true;
}

// The front editor's step; `step` is +1 (right arrow) or -1 (left arrow).
void StepFrontEditor(int32_t step) {
  const WindowNumber front = Front();
  if (!IsRegistryWindow(front)) return;
  SetPort(gWindows[front].window);
  switch (front) {
    case kSetupWindow: {
      void (*scroll)() = step > 0 ? gSetupWindowHooks.scrollKeyboardUp : gSetupWindowHooks.scrollKeyboardDown;
      if (scroll != nullptr) scroll();
      break;
    }
    case kZoneEditorWindow:
      if (StepAtomic(gZoneToEdit, step, gZoneCount)) SyncZoneEditor();
      break;
    case kTableEditorWindow:
      if (StepAtomic(gEditedTable, step, gTableCount)) {
        gRequestedTable.store(gEditedTable.load(std::memory_order_acquire), std::memory_order_release);
        if (gTableEditorHooks.draw != nullptr) gTableEditorHooks.draw();
      }
      break;
    case kEnvelopeEditorWindow:
      if (Step(gEditedEnvelope, step, gEnvelopeCount) && gEnvelopeEditorHooks.draw != nullptr) gEnvelopeEditorHooks.draw();
      break;
    case kPatternEditorWindow: {
      int32_t pattern = gCurrentPattern;
      if (!Step(pattern, step, gPatternCount)) break;
      ClearElementMenu(gCurrentPattern);
      gCurrentPattern = pattern;
      FillElementMenu(gCurrentPattern);
      if (gPatternEditorHooks.draw != nullptr) gPatternEditorHooks.draw();
      break;
    }
    case kControllerEditorWindow:
      if (Step(gEditedController, step, gControllerCount)) {
        PaneOf(kControllerEditorWindow, 1)->value = gEditedController + 1;
        if (gControllerEditorHooks.draw != nullptr) gControllerEditorHooks.draw();
      }
      break;
    case kMidiSnapshotEditorWindow:
      if (gMidiSnapshotEditorHooks.step != nullptr) gMidiSnapshotEditorHooks.step(step);
      break;
    case kMidiProcessorEditorWindow:
      if (gMidiProcessorEditorHooks.step != nullptr) gMidiProcessorEditorHooks.step(step);
      break;
    case kMetaControlWindow:
      if (gMetaControlHooks.showCurrentSnapSet != nullptr) gMetaControlHooks.showCurrentSnapSet();
      break;
    default:
      break;
  }
}

}  // namespace

void UndoCommand() { Route(kUndo); }
void CutCommand() { Route(kCut); }
void CopyCommand() { Route(kCopy); }
void PasteCommand() { Route(kPaste); }
void ClearCommand() { Route(kClear); }
void DuplicateCommand() { Route(kDuplicate); }
void SelectAllCommand() { Route(kSelectAll); }

void DeleteKeyCommand(uint16_t modifiers) {
  if (Front() == kSampleEditorWindow && (modifiers & kCommandKey) != 0) {
    ClearSampleBufferCommand();
    return;
  }
  Route(kClear);
}

void ClearSampleBufferCommand() {
  ClearSampleBuffer();
  AdjustEditMenu(Front());
}

void SetZoneFromSelectionCommand() { RunHook(gSampleEditorHooks.setZoneFromSelection); }
void ResyncZoneRegionCommand() { RunHook(gSampleEditorHooks.resyncZoneRegion); }
void ReturnKeyCommand() { RunHook(gSampleEditorHooks.moveCursorToViewStart); }
void NormaliseShownZoneCommand() { RunHook(gSampleEditorHooks.normaliseShownZone); }
void ReverseSelectionCommand() { RunHook(gSampleEditorHooks.reverseSelection); }
void FadeInSelectionCommand() { RunHook(gSampleEditorHooks.fadeInSelection); }
void FadeOutSelectionCommand() { RunHook(gSampleEditorHooks.fadeOutSelection); }

void OptionArrowCommand(int arrow) {
  const SampleEditorHooks& h = gSampleEditorHooks;
  void (*const steps[])() = {h.stepZoneStartBack, h.stepZoneStartForward, h.stepZoneLengthUp, h.stepZoneLengthDown};
  if (arrow >= 0 && arrow < 4) RunHook(steps[arrow]);
}

void NextItemCommand() { StepFrontEditor(1); }
void PreviousItemCommand() { StepFrontEditor(-1); }
