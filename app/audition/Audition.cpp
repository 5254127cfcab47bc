// StartAudition, StopAudition and StepPreset.
#include "app/audition/Audition.h"

#include <algorithm>

#include "app/windows/SampleEditorHooks.h"
#include "app/windows/SampleLibraryHooks.h"
#include "app/windows/WindowRegistry.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneReset.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleEditorState.h"
#include "data/samples/SampleSelection.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/PresetStore.h"
#include "data/setup/SetupChanged.h"
#include "engine/EngineControl.h"
#include "engine/voices/AuditionState.h"
#include "engine/voices/CopyRequest.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/ReleaseVoice.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/ZoneRequests.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/Windows.h"

namespace {

// Starts and ends one voice from the user interface, and swaps the Preset being edited.
// StartAudition chooses a zone and key from the front window, and StartZone either posts a request
// or links a voice into gActiveVoices. StopAudition finds that voice again by its key in the same
// list, so both must derive the key alike; gSampleEditorAudition carries the choice from start to
// stop. Voices, zones and the working Preset change under the engine lock, while drawing, alerts
// and questions stay outside it.
constexpr int32_t kAuditionVelocity = 126;
constexpr uint8_t kDynLVelocity = 127;
constexpr int kAlreadyRecordingAlert = 33;
constexpr int kStorePresetQuestion = 43;
constexpr float kOwnPitchCents = 6000.0f;
constexpr int16_t kRecordPane = 18;
constexpr int16_t kPlayPane = 20;
constexpr int16_t kTransportPane = 21;
constexpr int16_t kTransportPicture = 209;
constexpr RGBColor kPlayingColour{0x32C8, 0xFFFF, 0xFFFF};

// The Voice Layer of the audition: that of the newest note, held to a layer.
int32_t AuditionLayer() { return gLastNoteChannel.load(std::memory_order_relaxed) & 15; }

// The index is checked against both the live count and the array's capacity, and the slot itself
// may still be null, so callers must test the result.
ZoneRecord* ZoneToEdit() {
  const int32_t n = gZoneToEdit.load(std::memory_order_acquire);
  return n >= 0 && n < gZoneCount && n < kMaxZones ? gZones[n] : nullptr;
}

WindowNumber FrontWindowNumber() { return WindowNumberOf(FrontNonFloatingWindow()); }

// Compares ids in the voices' own zone copies, not record pointers. The visit count ends the walk
// after kVoiceCount nodes whatever the links say, which matters because StartZone calls this with
// the engine lock held.
bool RecordingZone(const ZoneRecord& zone) {
  int32_t visits = kVoiceCount;
  for (const Voice* v = gActiveVoices; v != nullptr && visits-- > 0; v = v->Next)
    if (v->ZoneCopy.type == kZoneRec && v->ZoneCopy.id == zone.play.id) return true;
  return false;
}

// The Sample Editor's zone takes the selection (or the view) as its region, and the type of
// the variant. Under the lock: a voice may be playing it.
void AimSampleEditorZone(int variant) {
  VoiceZoneCopy& p = gSampleEditorZone.play;
  p.type = variant == 1 ? kZoneRec : kZonePlay;
  p.endMode = variant == 1 ? 1 : 0;
  const bool selected = gSampleSelection.exists != 0;
  const int32_t start = selected ? gSampleSelection.startFrame : gSampleViewStart;
  const int32_t length = selected ? gSampleSelection.lengthFrames : gSampleViewLength;
  // With a selection at frame 1000 of 500 frames, the three start fields become 1000, the end 1500
  // and both lengths 500.
  p.startCopy = p.start = p.absoluteStart = start;
  p.end = start + length;
  p.length = p.baseLength = length;
  // p.playPosition still holds the value of the last run here, as StopAudition leaves it. With a
  // selection at 1000 and a last stop at 1200, a cursor at 1200 continues from 1200, while one at
  // 1100 starts again at 1000. Without a selection the cursor is taken as it is.
  p.playPosition = !selected || gSampleCursor >= p.playPosition ? gSampleCursor : start;
}

void ShowSampleEditorButton(int variant) {
  const Pane* pane = PaneOf(kSampleEditorWindow, variant == 1 ? kRecordPane : kPlayPane);
  if (pane == nullptr || pane->area == nullptr) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kSampleEditorWindow].window);
  if (variant == 1) {
    InvertRect(GetRegionBounds(pane->area));
  } else {
    RGBColor saved;
    // The foreground colour belongs to the port, so it is saved and put back for whatever draws
    // there next.
    GetForeColor(&saved);
    RGBForeColor(kPlayingColour);
    PaintRgn(pane->area);
    RGBForeColor(saved);
  }
  SetPort(previous);
}

// The transport buttons at rest again, over what the audition's start drew.
void ShowSampleEditorButtonsAtRest() {
  const Pane* pane = PaneOf(kSampleEditorWindow, kTransportPane);
  if (pane == nullptr || pane->area == nullptr || gWindows[kSampleEditorWindow].window == kNoWindow) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kSampleEditorWindow].window);
  // Drawing the whole picture gives the rest state whichever button was lit; inverting back would
  // depend on what was drawn before.
  DrawPicture(kTransportPicture, GetRegionBounds(pane->area));
  SetPort(previous);
}

// Starts the zone as a note-on of the key would: the loading zone types post their requests,
// the others take a free voice. False when the zone already records.
bool StartZone(ZoneRecord* zone, int32_t key, int32_t layer, int32_t age) {
  // Refused before a request is posted or a voice is taken, so a false result leaves nothing to
  // undo.
  if (RecordingZone(*zone)) return false;
  switch (zone->play.type) {
    case kZoneLSes:
      PushRequest(gZoneKind6Ring, ZoneKind6Request{0, zone});
      break;
    case kZoneLoad:
      PushRequest(gZoneKind2Ring, ZoneKind2Request{layer, kAuditionVelocity, zone});
      break;
    case kZoneDynL:
      PostZoneRequest(kZoneAuditionKey, zone, kDynLVelocity);
      break;
    case kZoneCopy:
      PostCopyRequest(zone);
      break;
    default: {
      PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
      // Without an edited Preset no voice is popped, so none is taken from the free list and then
      // lost.
      Voice* voice = preset != nullptr ? PopFreeVoice() : nullptr;
      // Still returns true: running out of voices is silent, and only a zone that already records
      // leads to the alert.
      if (voice == nullptr) break;
      gAuditionVoiceActive.store(1, std::memory_order_release);
      // The key's entry is set to the key itself, for example 60 at [layer][60]. The layer is 0 to
      // 15 through the mask in AuditionLayer.
      preset->rangeKey[layer][key] = static_cast<uint8_t>(key);
      StartVoice(voice, zone, static_cast<int8_t>(layer), key, kAuditionVelocity);
      // Age is the serial taken by StartAudition. It is set before the voice is pushed, so the
      // voice enters the active list complete.
      voice->Age = age;
      PushActiveVoice(voice);
      break;
    }
  }
  return true;
}

}  // namespace

void StartAudition(int variant) {
  ZoneRecord* zone = ZoneToEdit();
  int32_t key = kZoneAuditionKey;
  const int32_t layer = AuditionLayer();
  const WindowNumber front = FrontWindowNumber();
  // The Sample Library previews a file through its hook, so this path returns before any flag,
  // serial number or lock is touched.
  if (front == kSampleLibraryWindow) {
    if (gSampleLibraryHooks.preview != nullptr) gSampleLibraryHooks.preview();
    return;
  }
  const bool sampleEditor = front == kSampleEditorWindow;
  if (sampleEditor) {
    // StopAudition reads this flag instead of the front window, so the right voice is found even
    // when another window has come forward meanwhile.
    gSampleEditorAudition.store(1, std::memory_order_release);
    gRedrawSampleEditor.store(1, std::memory_order_release);
    key = kAuditionKey;
    zone = &gSampleEditorZone;
    if (variant == 1) gSampleRecordReturn = {gSampleCursor, gSampleCursorColumn};
  }
  if (zone == nullptr) return;
  LockEngine();
  // The voice gets the serial from before the step. Adding in unsigned arithmetic lets the counter
  // wrap after 2147483647 instead of overflowing a signed value. A refused start uses up a number
  // too.
  const int32_t age = gVoiceSerial;
  gVoiceSerial = static_cast<int32_t>(static_cast<uint32_t>(gVoiceSerial) + 1);
  if (sampleEditor) {
    AimSampleEditorZone(variant);
    // The Sample Editor's zone sounds on key 127, so that key's pitch entry is set to 6000 cents,
    // 60 semitones of 100, before the voice starts.
    if (PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire))
      preset->keyPitch[layer][key] = kOwnPitchCents;
  }
  const bool started = StartZone(zone, key, layer, age);
  // Released before the drawing and the alert, because a modal alert would otherwise hold the lock
  // until it is dismissed.
  UnlockEngine();
  if (sampleEditor) {
    ShowSampleEditorButton(variant);
    if (gSampleEditorHooks.erasePlayCursor != nullptr) gSampleEditorHooks.erasePlayCursor();
  }
  if (!started) ShowAlert(kAlreadyRecordingAlert);
}

void StopAudition() {
  ZoneRecord* zone = ZoneToEdit();
  int32_t key = kZoneAuditionKey;
  if (gSampleEditorAudition.load(std::memory_order_acquire) != 0) {
    gSampleEditorAudition.store(0, std::memory_order_release);
    key = kAuditionKey;
    zone = &gSampleEditorZone;
    ShowSampleEditorButtonsAtRest();
  }
  gAuditionVoiceActive.store(0, std::memory_order_release);
  const int32_t layer = AuditionLayer();
  LockEngine();
  int32_t visits = kVoiceCount;
  for (Voice* v = gActiveVoices; v != nullptr && visits-- > 0; v = v->Next) {
    // Voices on other keys and those held by the sostenuto pedal are passed over with KeyHeld
    // unchanged.
    if (v->Key != key || v->SostenutoHeld != 0) continue;
    // Cleared even when the sustain pedal keeps the voice sounding; the release is then left to
    // the pedal.
    v->KeyHeld = 0;
    // The sustain pedal ends such voices when it comes up.
    if (gSustainFlags[layer].load(std::memory_order_relaxed) != 0) continue;
    if (ReleaseVoice(*v) == 1) {
      const bool recording = v->ZoneCopy.type == kZoneRec;
      const int32_t position = recording ? v->WritePosition : v->Position;
      // The stop position goes into the voice's copy and into the edited record; for the Sample
      // Editor's zone, AimSampleEditorZone compares the cursor with it at the next start.
      v->ZoneCopy.playPosition = position;
      if (zone != nullptr) zone->play.playPosition = position;
      if (recording) gRedrawBufferOverview.store(1, std::memory_order_release);
      gRedrawSampleEditor.store(1, std::memory_order_release);
    }
    // At most one voice is released per call, whether or not ReleaseVoice returned 1.
    break;
  }
  UnlockEngine();
}

// Searches from the edited number towards one end without wrapping. With Presets in slots 0, 3 and
// 7, forward from 3 gives 7, and forward from 7 leaves the target at 7, which counts as no other
// Preset.
void StepPreset(bool forward) {
  const int32_t n = gEditedPresetNumber.load(std::memory_order_acquire);
  int32_t target = n;
  if (forward) {
    for (int32_t slot = n + 1; slot < kMaxPresets; ++slot)
      if (gPresets[slot] != nullptr) {
        target = slot;
        break;
      }
  } else {
    for (int32_t slot = n - 1; slot >= 0; --slot)
      if (gPresets[slot] != nullptr) {
        target = slot;
        break;
      }
  }
  const WindowRef previous = GetPort();
  if (target == n || gPresets[target] == nullptr) {
    // No other Preset: the zones are reset, the working copy and its edits stay.
    LockEngine();
    ResetPresetZones();
    UnlockEngine();
    SetPort(previous);
    return;
  }
  // Settled before the lock, since the question waits for the user, and before gCurrentPreset is
  // overwritten below. Declining clears both modified flags, so the edits are dropped.
  if (gPresetModified.load(std::memory_order_acquire) != 0) {
    if (AskQuestion(kStorePresetQuestion)) {
      StoreCurrentPreset();
    } else {
      gPresetModified.store(0, std::memory_order_release);
      gSampleBufferModified.store(0, std::memory_order_release);
    }
  }
  const bool release = gReleaseOnPresetChange.load(std::memory_order_acquire) != 0;
  LockEngine();
  if (release) {
    int32_t visits = kVoiceCount;
    for (Voice* v = gActiveVoices; v != nullptr && visits-- > 0; v = v->Next) v->AmpEnvelope.Stage = kStageRelease;
  }
  ResetPresetZones();
  // The stored record is copied, so later edits change gCurrentPreset and not the slot in
  // gPresets. The copy is made under the lock, and the pointer and both numbers are stored only
  // once it is complete.
  gCurrentPreset = *gPresets[target];
  gCurrentPresetNumber.store(target, std::memory_order_release);
  gEditedPreset.store(&gCurrentPreset, std::memory_order_release);
  gEditedPresetNumber.store(target, std::memory_order_release);
  UnlockEngine();
  gAudioStopped.store(0, std::memory_order_release);
  RefreshSetupRegions();
  InvalWindow(gWindows[kMouseControlWindow].window);
  SetPort(previous);
}
