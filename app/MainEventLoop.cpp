// MainEventLoop and the handlers of mouse-downs and key-downs.
#include "app/windows/SampleEditorHooks.h"
#include "app/MainEventLoop.h"

#include <algorithm>

#include "app/InitWindows.h"
#include "app/audition/Audition.h"
#include "app/PeriodicTask.h"
#include "app/environments/Environments.h"
#include "app/events/AppleEvents.h"
#include "app/menus/EditCommands.h"
#include "app/menus/MenuCommands.h"
#include "app/menus/MenuKeys.h"
#include "app/settings/AudioSetupWindow.h"
#include "app/toolbar/Toolbar.h"
#include "app/windows/Panes.h"
#include "app/windows/SampleLibraryHooks.h"
#include "app/windows/SetupWindowHooks.h"
#include "app/windows/StatusWindowHooks.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/setup/SetupSession.h"
#include "data/libraries/Libraries.h"
#include "data/records/EnvelopeDefaults.h"
#include "engine/EngineControl.h"
#include "engine/voices/AuditionState.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/render/EnvelopeTiming.h"
#include "midi/keyboard/KeyboardMidi.h"
#include "platform/Clock.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/Windows.h"

// Waits for events on the main thread and passes each to a handler chosen by its kind. Mouse-downs
// go to a registry window by the part that was hit, or else to the Location, control and toolbar
// windows. Key-downs run through an ordered chain of tests, so the position of a test decides
// which meaning of a key wins. The first pass of the loop also starts the engine or shows the
// audio setup window. Details of a click travel in globals that are set before the handler is
// called.
EventRecord gEvent;
int32_t gLayerDigitPending = 0;
int32_t gTypedLayerNumber = 0;
int32_t gTuningViewRequested = 0;

namespace {

// The largest wait the loop asks for: it wakes for events and the periodic task only.
constexpr uint32_t kForever = 2147483647;

constexpr uint8_t kBackspaceKey = 8;
constexpr uint8_t kEnterKey = 3;
constexpr uint8_t kTabKey = 9;
constexpr uint8_t kReturnKey = 13;
constexpr uint8_t kEscapeKey = 27;
constexpr uint8_t kLeftArrowKey = 28;
constexpr uint8_t kRightArrowKey = 29;
constexpr uint8_t kUpArrowKey = 30;
constexpr uint8_t kDownArrowKey = 31;
constexpr uint8_t kSpaceKey = 32;
constexpr uint8_t kOptionSpaceKey = 202;
// The Setup window's Voice Layer buttons are panes 76 to 91.
constexpr int16_t kFirstLayerPane = 75;

// The keyboard scalings of the selected Voice Layer by their letter, either case; null for
// another key.
using ScaleCommand = void (*)();
// The result is also null when the hook for a matching letter is not installed, so the caller's
// one null test covers both cases.
ScaleCommand ScaleCommandOf(uint8_t c) {
  switch (c) {
    case 'k': case 'K': return gSetupWindowHooks.setQuartertoneScale;
    case 'n': case 'N': return gSetupWindowHooks.setChromaticScale;
    case 'u': case 'U': return gSetupWindowHooks.setUnisonScale;
    default: return nullptr;
  }
}

// A window outside the registry: the Location window's close box hides it, a window of controls
// takes its clicks and close box, and the Toolbar its clicks; the last two move by their title.
void MouseDownOutsideRegistry(int16_t part, WindowRef w, Point where) {
  if (w == kNoWindow) return;
  if (w == gLocationWindow && part == kInGoAway && TrackGoAway(w, where)) HideWindow(w);
  if (IsControlWindow(w)) {
    // A press on any part brings the window forward first; the tests after it then act on the
    // part. TrackGoAway is reached only for the close box, and the window closes only if it
    // answers true.
    SelectWindow(w);
    if (part == kInContent) ClickInControlWindow(w, where);
    if (part == kInGoAway && TrackGoAway(w, where)) CloseControlWindow(w);
    if (part == kInDrag) DragWindow(w, where, gScreenLimits);
    return;
  }
  if (w != gToolbarWindow) return;
  if (part == kInContent) ClickInToolbar(where);
  if (part == kInDrag) DragWindow(w, where, gScreenLimits);
}

// Up and down step the Presets: up to a lower number in the Presets window, to a higher one in
// the Setup window.
void StepPresetByArrow(bool up) {
  const WindowNumber front = WindowNumberOf(FrontNonFloatingWindow());
  if (front != kPresetsWindow && front != kSetupWindow) return;
  SetPort(gWindows[front].window);
  // The direction depends on the window: with Preset 5 edited, Up calls StepPreset(false) in the
  // Presets window and StepPreset(true) in the Setup window.
  const bool forward = front == kSetupWindow ? up : !up;
  const int32_t n = gEditedPresetNumber.load(std::memory_order_acquire);
  // The ends do not wrap: stepping forward from 127 or back from 0 does nothing.
  if (forward ? n < 127 : n > 0) StepPreset(forward);
}

}  // namespace

void DispatchEvent(const EventRecord& event) {
  switch (event.what) {
    case kMouseDown:
      HandleMouseDown(event);
      break;
    case kMouseUp:
      // HandleMouseDown measures a double click from this release to the next press.
      gLastMouseUpTime = event.when;
      break;
    case kKeyDown:
      HandleKeyDown(event);
      break;
    case kKeyUp:
      KeyboardMidiKeyUp(event);
      break;
    case kAutoKey:
      HandleAutoKey(event);
      break;
    case kUpdateEvent:
      // Windows that UpdateWindowContents does not take are drawn here. BeginUpdate and EndUpdate
      // run as a pair even when neither drawing test matches.
      if (!UpdateWindowContents(event)) {
        const WindowRef w = static_cast<WindowRef>(event.message);
        BeginUpdate(w);
        if (w == gToolbarWindow) DrawToolbar();
        if (IsControlWindow(w)) DrawControlWindow(w);
        EndUpdate(w);
      }
      break;
    case kMenuChoiceEvent:
      // The message packs two 16-bit numbers, the first in the high half: 0x00030002 is passed on
      // as 3 and 2.
      DoMenuCommand(static_cast<int16_t>(event.message >> 16), static_cast<int16_t>(event.message & 0xFFFF));
      break;
    case kHighLevelEvent:
      ProcessHighLevelEvent(event);
      break;
    default:
      break;
  }
}

void StartEngineOnFirstEvent() {
  StartAudio();
  BuildEnvelopeTimeTable();
  ComputeAllEnvelopes();
}

// The condition is tested after the body, so one pass runs even when start-up has already set
// gRunState to 0.
void MainEventLoop() {
  bool firstPass = true;
  do {
    // A timeout of 0 returns at once with or without an event, so the engine need not wait for the
    // user. An event found by this first wait is dispatched before the engine starts.
    const bool got = WaitNextEvent(gEvent, firstPass ? 0 : kForever);
    if (got) DispatchEvent(gEvent);
    if (firstPass) {
      firstPass = false;
      // With the saved device missing, the user gets the audio setup window and this loop does not
      // start the engine itself.
      if (gSavedDeviceMissing != 0) {
        ShowAudioSetupWindow();
      } else {
        StartEngineOnFirstEvent();
      }
      if (gSampleEditorHooks.storeViewMemory != nullptr) gSampleEditorHooks.storeViewMemory(0);
    }
  } while (gRunState == 1);
}

void HandleMouseDown(const EventRecord& event) {
  WindowRef w = kNoWindow;
  const int16_t part = FindWindow(event.where, &w);
  // DragWindowByTitle and GrowSampleEditorWindow are passed no point, so the click is recorded
  // before the switch runs.
  gClickPoint = event.where;
  gMouseDownModifiers = static_cast<int16_t>(event.modifiers);
  // The unsigned difference stays right when the clock wraps: a release at 4294967290 and a press
  // at 4 are 10 apart.
  gDoubleClick = static_cast<uint32_t>(event.when - gLastMouseUpTime) < GetDblTime() ? 1 : 0;
  const WindowNumber n = WindowNumberOf(w);
  if (!IsRegistryWindow(n)) {
    MouseDownOutsideRegistry(part, w, event.where);
    return;
  }
  switch (part) {
    case kInContent:
      ClickInWindowContent(n, static_cast<int16_t>(event.modifiers));
      break;
    case kInDrag:
      DragWindowByTitle(n);
      break;
    case kInGrow:
      GrowSampleEditorWindow(n);
      break;
    case kInGoAway:
      TrackCloseBox(n, gClickPoint);
      break;
    default:
      break;
  }
}

void HandleKeyDown(const EventRecord& event) {
  const uint8_t c = static_cast<uint8_t>(event.message & kCharCodeMask);
  if (c == 0) return;
  if (ControlWindowKey(FrontNonFloatingWindow(), event)) return;
  if ((event.modifiers & kCommandKey) != 0) {
    // When any of these conditions fails, Command-L goes on to MenuKey like other Command keys.
    // The return at the end of the block keeps Command keys from playing notes or running the
    // plain-key commands.
    if ((c == 'l' || c == 'L') && WindowNumberOf(FrontNonFloatingWindow()) == kSampleLibraryWindow &&
        gSampleFileCount > 0 && gSampleLibraryHooks.loadClicked != nullptr) {
      gSampleLibraryHooks.loadClicked();
    } else if (c == kBackspaceKey) {
      if (WindowNumberOf(FrontNonFloatingWindow()) == kSampleEditorWindow) DeleteKeyCommand(event.modifiers);
    } else {
      MenuKey(c, event.modifiers);
    }
    return;
  }
  if (c == '0' && (event.modifiers & kControlKey) != 0) ResetWindowPositions();
  // A negative answer means the key plays no note; such keys go on to the tests below even in this
  // mode.
  if (gKeyboardMidiMode != 0 && KeyboardMidiKey(c) >= 0) {
    KeyboardMidiKeyDown(c);
    return;
  }
  // The hook answers whether it used the key; on false the key keeps its general meaning.
  if (gKeyboardMidiMode == 0 && WindowNumberOf(FrontNonFloatingWindow()) == kSampleLibraryWindow &&
      gSampleLibraryHooks.keyDown != nullptr && gSampleLibraryHooks.keyDown(c))
    return;
  const bool option = (event.modifiers & kOptionKey) != 0;
  if (c == kBackspaceKey) {
    DeleteKeyCommand(event.modifiers);
  } else if (c == kReturnKey || c == kEnterKey) {
    ReturnKeyCommand();
  } else if (c == kLeftArrowKey && !option) {
    PreviousItemCommand();
  } else if (c == kRightArrowKey && !option) {
    NextItemCommand();
  } else if ((c == kUpArrowKey || c == kDownArrowKey) && !option) {
    StepPresetByArrow(c == kUpArrowKey);
  } else if (c >= kLeftArrowKey && c <= kDownArrowKey) {
    OptionArrowCommand(c - kLeftArrowKey);
  } else if (c == kSpaceKey) {
    // Space is a toggle: it stops an audition that is sounding and otherwise starts one.
    if (gAuditionVoiceActive.load(std::memory_order_acquire) != 0) {
      StopAudition();
    } else {
      StartAudition(0);
    }
  } else if (c == kOptionSpaceKey) {
    // Option-Space arrives as a character of its own, not as a space with a modifier. It only
    // starts an audition, and does nothing while gSampleEditorAudition is set.
    if (WindowNumberOf(FrontNonFloatingWindow()) == kSampleEditorWindow &&
        gSampleEditorAudition.load(std::memory_order_acquire) == 0)
      StartAudition(1);
  } else if (c == kTabKey) {
    gTuningViewRequested = gTuningViewRequested != 0 ? 0 : 1;
  } else if (c == kEscapeKey) {
    ResetVoices();
  } else if (c == '+' && gStatusWindowHooks.toggleSelectedLayerSustain != nullptr) {
    gStatusWindowHooks.toggleSelectedLayerSustain();
  } else if (c == '-' && gStatusWindowHooks.toggleSelectedLayerSostenuto != nullptr) {
    gStatusWindowHooks.toggleSelectedLayerSostenuto();
  } else if (c >= '0' && c <= '9') {
    SelectVoiceLayerByDigits(c - '0');
  } else if (ScaleCommand scale = ScaleCommandOf(c); scale != nullptr && gKeyboardMidiMode == 0) {
    scale();
  }
}

// Two digits are needed even for a low layer, the tens first: 0 then 5 selects 5, and 1 then 2
// selects 12. The sum is clamped to 1..16, so 0 then 0 gives 1 and 9 then 9 gives 16.
void SelectVoiceLayerByDigits(int digit) {
  if (gLayerDigitPending == 0) {
    gLayerDigitPending = 1;
    gTypedLayerNumber = 10 * digit;
    return;
  }
  gTypedLayerNumber = std::clamp(gTypedLayerNumber + digit, 1, 16);
  // The hook takes no argument, so the layer is stored as its button's pane number before the
  // call: layer 1 is pane 76 and layer 16 is pane 91.
  gClickedPane = static_cast<int16_t>(gTypedLayerNumber + kFirstLayerPane);
  SetPort(gWindows[kSetupWindow].window);
  if (gSetupWindowHooks.selectVoiceLayer != nullptr) gSetupWindowHooks.selectVoiceLayer();
  gLayerDigitPending = 0;
}
