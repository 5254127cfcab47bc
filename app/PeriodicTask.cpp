// PeriodicTask: the tick's steps in their order.
#include "app/PeriodicTask.h"

#include "app/KeyBlink.h"
#include "app/windows/MetaControlHooks.h"
#include "app/windows/MouseControlHooks.h"
#include "app/windows/SampleEditorHooks.h"
#include "app/windows/SampleLibraryHooks.h"
#include "app/windows/SetupWindowHooks.h"
#include "app/windows/StatusWindowHooks.h"
#include "app/windows/TableEditorHooks.h"
#include "app/windows/WindowRegistry.h"
#include "app/windows/ZoneEditorHooks.h"
#include "data/hooks/StatusLine.h"
#include "data/libraries/Libraries.h"
#include "data/setup/Preferences.h"
#include "data/setup/SetupSession.h"
#include "engine/devices/AudioDeviceService.h"
#include "engine/loading/LoadJobs.h"
#include "engine/exports/OutputBufferExports.h"
#include "engine/exports/OutputGrab.h"
#include "engine/exports/RecordingExport.h"
#include "engine/exports/RecordingSaveRequest.h"
#include "engine/memory/SampleBufferClear.h"
#include "engine/render/OutputCallback.h"
#include "engine/voices/CopyRequest.h"
#include "engine/voices/RetiredRecords.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/ZoneRequests.h"
#include "midi/processors/MidiProcessors.h"
#include "midi/input/RemoteControl.h"
#include "midi/keyboard/KeyboardMidi.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/drawing/Ports.h"

int32_t gTimerPhase = 0;
RemoteShown gRemoteShown{};

namespace {

constexpr int32_t kRefreshPhase = 8;
constexpr uint16_t kTaskModifiers = kShiftKey | kCommandKey | kOptionKey | kCapsLockKey;
constexpr int32_t kOverloadLevel = 4;

// The remote request bytes and the Meta Control pane each corner recall clicks.
constexpr int kRemoteSnapSet = 4;
constexpr int kRemoteY = 5;
constexpr int kRemoteX = 6;
struct CornerRequest {
  int byte;
  int16_t pane;
};
constexpr CornerRequest kCornerRequests[] = {{3, 2}, {2, 3}, {0, 4}, {1, 5}};
constexpr uint8_t kHighestSnapSet = 127;

bool WindowOpen(WindowNumber n) { return gWindows[n].window != kNoWindow && gWindows[n].open != 0; }

// Caps Lock turns the computer keyboard into a MIDI keyboard. False on the tick it ends: the
// rest of that tick is skipped.
bool FollowCapsLock(uint16_t m) {
  const bool down = (m & kCapsLockKey) != 0;
  if (down && gKeyboardMidiMode == 0) {
    PostStatusMessage(kStatusKeyMapActive, 0, {});
    SetKeyboardMidiMode(1);
  } else if (!down && gKeyboardMidiMode != 0) {
    SetKeyboardMidiMode(0);
    PostStatusMessage(kStatusNormalKeyboard, 0, {});
    return false;
  }
  return true;
}

// The Status window: the load, an overload message taken back once the overloads are over,
// then the window's refresh (the pending status line among its displays).
void RefreshStatus(bool voicesWereActive) {
  ComputeProcessingLoad();
  if (gStatusLevelShown == kOverloadLevel &&
      (gOverloadCount.load(std::memory_order_acquire) == 0 || !voicesWereActive))
    PostStatusMessage(gKeyboardMidiMode != 0 ? kStatusKeyMapActive : kStatusNormalKeyboard, 0, {});
  if (gStatusWindowHooks.refreshStatusWindow != nullptr) gStatusWindowHooks.refreshStatusWindow();
}

// Remote Meta Control: a moved position, a chosen Snap Set (numbers above 127 are not ones),
// then the corner recalls. A corner byte is taken by exchange, so that a request the MIDI
// thread sets again meanwhile waits for the next tick instead of being lost.
void FollowRemoteControl() {
  const uint8_t x = gRemoteFlags[kRemoteX].load(std::memory_order_acquire);
  const uint8_t y = gRemoteFlags[kRemoteY].load(std::memory_order_acquire);
  if (x != gRemoteShown.x || y != gRemoteShown.y) {
    gRemoteShown.x = x;
    gRemoteShown.y = y;
    if (gMetaControlHooks.interpolateByMidi != nullptr) gMetaControlHooks.interpolateByMidi(x, y);
  }
  const uint8_t snapSet = gRemoteFlags[kRemoteSnapSet].load(std::memory_order_acquire);
  if (snapSet != gRemoteShown.snapSet && snapSet <= kHighestSnapSet) {
    if (gMetaControlHooks.selectSnapSet != nullptr) gMetaControlHooks.selectSnapSet(snapSet);
    gRemoteShown.snapSet = snapSet;
  }
  for (const CornerRequest& c : kCornerRequests) {
    if (gRemoteFlags[c.byte].exchange(0, std::memory_order_acq_rel) == 0) continue;
    gClickedPane = c.pane;
    if (gMetaControlHooks.recallCorner != nullptr) gMetaControlHooks.recallCorner();
  }
}

// The windows brought to an edited Preset that changed: the Setup window's duties, then the
// Status window shows the new Preset's range and its record lamp.
void FollowEditedPreset() {
  const int32_t shown = gShownPresetNumber.load(std::memory_order_acquire);
  if (gSetupWindowHooks.followEditedPreset != nullptr) gSetupWindowHooks.followEditedPreset();
  if (gShownPresetNumber.load(std::memory_order_acquire) != shown && gStatusWindowHooks.showPlayedPreset != nullptr)
    gStatusWindowHooks.showPlayedPreset();
}

}  // namespace

void PeriodicTask() {
  if (gAppReady == 0) return;
  const bool voicesWereActive = gPlayingVoiceCount.load(std::memory_order_acquire) > 0;
  ServiceAudioDevices();
  TickMidiProcessorActivity();
  const WindowRef port = GetPort();
  uint16_t m = CurrentModifiers();
  if ((m & kTaskModifiers) == 0) m = 0;
  if (gClearBufferRequest.load(std::memory_order_acquire) != 0) ClearSampleBufferOnRequest();
  // The stream refill, the played Preset's linked file and a finished preview: the players'
  // part of the tick, which needs no window.
  RunPlayerJobs();
  FreeUnreachableRecords();
  if (gSaveOutputRequest.load(std::memory_order_acquire) != 0 &&
      gOutputSaveInProgress.load(std::memory_order_acquire) == 0) {
    gSaveOutputRequest.store(0, std::memory_order_release);
    AutoSaveOutputBuffer();
  }
  FollowRemoteControl();
  if (!FollowCapsLock(m)) return;
  if (WindowOpen(kSetupWindow) && gTimerPhase == kRefreshPhase && gSetupWindowHooks.refreshSetupWindow != nullptr)
    gSetupWindowHooks.refreshSetupWindow();
  if (gTimerPhase == kRefreshPhase) StepKeyBlink();
  FollowEditedPreset();
  if (WindowOpen(kZoneEditorWindow) && gTimerPhase == kRefreshPhase && gZoneEditorHooks.refreshZoneEditor != nullptr)
    gZoneEditorHooks.refreshZoneEditor();
  if (WindowOpen(kStatusWindow) && gTimerPhase == kRefreshPhase) RefreshStatus(voicesWereActive);
  if (WindowOpen(kSampleEditorWindow) && gTimerPhase == kRefreshPhase && gSampleEditorHooks.refreshSampleEditor != nullptr)
    gSampleEditorHooks.refreshSampleEditor();
  if (WindowOpen(kTableEditorWindow) && gTimerPhase == kRefreshPhase && gTableEditorHooks.refresh != nullptr)
    gTableEditorHooks.refresh();
  if (WindowOpen(kSampleLibraryWindow) && gTimerPhase == kRefreshPhase && gSampleLibraryHooks.refresh != nullptr)
    gSampleLibraryHooks.refresh();
  if (gTimerPhase == kRefreshPhase && gMouseControlHooks.refreshMouseControl != nullptr)
    gMouseControlHooks.refreshMouseControl();
  ServiceCopyRequest();
  RunZoneLoadRequests();
  if (gPreferences.writeRecordings != 0 && gRecordingSaveRequest.pending.load(std::memory_order_acquire) != 0)
    SaveRecording(m);
  SetPort(port);
  gTimerPhase = gTimerPhase == kRefreshPhase ? 0 : gTimerPhase + 1;
}
