// The preferences dialog: its items, the values it edits, its filter and drawing, OK and Cancel.
#include "app/settings/PreferencesDialog.h"

#include <cmath>
#include <iterator>
#include <string>

#include "app/fields/ChoiceFields.h"
#include "app/fields/ChoiceTables.h"
#include "app/fields/DialogItemText.h"
#include "app/fields/DialogKeys.h"
#include "app/fields/NumberFields.h"
#include "data/setup/Preferences.h"  // BuildLevelVelocityTable
#include "data/setup/SetupChanged.h"
#include "engine/render/Crossfade.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/drawing/Text.h"

// Runs a modal dialog over a working copy of the settings, gPreferencesValues.
// RunPreferencesDialog fills the copy from the live globals before the first drawing; from then on
// text, limits, drawing and clicks go through FieldOf, which turns an item number into a pointer
// into the copy with its limits. After an edit the filter calls WriteLiveValues, so the followers,
// trackers, two controllers, voice limit and remote control change while the dialog is open. The
// other values wait in the copy for ApplyOk. Cancel puts back values saved on entry, so they must
// be saved before the first edit.
PreferencesDialogValues gPreferencesValues{};

namespace {

constexpr int16_t kItemFont = 21;
// The pitch range spans seven octaves: 55 doubled seven times is 7040.
constexpr int32_t kLowestHz = 55;
constexpr int32_t kHighestHz = 7040;

// The kind decides how an item is drawn and edited. kFlag and kEnabled both toggle between 0 and 1
// but look different; kBlank draws a space and, like kNone, has no value to edit.
enum class FieldKind { kNone, kNumber, kControllerName, kMidiSourceName, kBlank, kFlag, kEnabled };

// The pointer leads straight into gPreferencesValues, so an editor given it changes the copy in
// place. It stays null for kNone and kBlank, so test the kind before reading through it. The
// limits mean nothing for the two toggling kinds.
struct Field {
  FieldKind kind = FieldKind::kNone;
  int32_t* value = nullptr;
  int32_t least = 0;
  int32_t most = 0;
};

// Takes left before top, while Rect lists top, left, bottom, right: Box(170, 40, 70) gives {40,
// 170, 58, 240}.
constexpr Rect Box(int16_t left, int16_t top, int16_t width) {
  return Rect{top, left, static_cast<int16_t>(top + 18), static_cast<int16_t>(left + width)};
}

// Item numbers are the places in this table; items 43 on are labels.
constexpr DialogItemDefinition kItems[] = {
    {DialogItemKind::kStaticText, Box(16, 10, 200), "Preferences", false},
    {DialogItemKind::kButton, {396, 520, 416, 590}, "OK"},
    {DialogItemKind::kButton, {396, 436, 416, 506}, "Cancel"},
    {DialogItemKind::kUserItem, Box(170, 40, 70), ""},    // 4 control channel
    {DialogItemKind::kUserItem, Box(170, 62, 70), ""},    // 5 save output controller
    {DialogItemKind::kUserItem, Box(170, 84, 70), ""},    // 6 saturate controller
    {DialogItemKind::kUserItem, Box(170, 106, 70), ""},   // 7 drive
    {DialogItemKind::kUserItem, Box(170, 128, 70), ""},   // 8 voice limit
    {DialogItemKind::kUserItem, Box(170, 150, 70), ""},   // 9 blank
    {DialogItemKind::kUserItem, Box(170, 172, 70), ""},   // 10 position steps
    {DialogItemKind::kUserItem, Box(340, 62, 40), ""},    // 11..14 follower 1
    {DialogItemKind::kUserItem, Box(384, 62, 40), ""},
    {DialogItemKind::kUserItem, Box(428, 62, 40), ""},
    {DialogItemKind::kUserItem, Box(472, 62, 60), ""},
    {DialogItemKind::kUserItem, Box(340, 84, 40), ""},    // 15..18 follower 2
    {DialogItemKind::kUserItem, Box(384, 84, 40), ""},
    {DialogItemKind::kUserItem, Box(428, 84, 40), ""},
    {DialogItemKind::kUserItem, Box(472, 84, 60), ""},
    {DialogItemKind::kUserItem, Box(340, 128, 40), ""},   // 19..22 tracker 1
    {DialogItemKind::kUserItem, Box(384, 128, 60), ""},
    {DialogItemKind::kUserItem, Box(448, 128, 40), ""},
    {DialogItemKind::kUserItem, Box(492, 128, 40), ""},
    {DialogItemKind::kUserItem, Box(340, 150, 40), ""},   // 23..26 tracker 2
    {DialogItemKind::kUserItem, Box(384, 150, 60), ""},
    {DialogItemKind::kUserItem, Box(448, 150, 40), ""},
    {DialogItemKind::kUserItem, Box(492, 150, 40), ""},
    {DialogItemKind::kUserItem, Box(170, 194, 70), ""},   // 27 voice-limit controller
    {DialogItemKind::kUserItem, Box(170, 216, 70), ""},   // 28 clear controller
    {DialogItemKind::kUserItem, Box(170, 260, 70), ""},   // 29 remote channel
    {DialogItemKind::kUserItem, Box(170, 282, 70), ""},   // 30 remote X
    {DialogItemKind::kUserItem, Box(170, 304, 70), ""},   // 31 remote Y
    {DialogItemKind::kUserItem, Box(340, 260, 40), ""},   // 32..35 remote notes
    {DialogItemKind::kUserItem, Box(384, 260, 40), ""},
    {DialogItemKind::kUserItem, Box(428, 260, 40), ""},
    {DialogItemKind::kUserItem, Box(472, 260, 40), ""},
    {DialogItemKind::kUserItem, Box(250, 284, 14), ""},   // 36 X direct
    {DialogItemKind::kUserItem, Box(250, 306, 14), ""},   // 37 Y direct
    {DialogItemKind::kUserItem, Box(170, 348, 70), ""},   // 38 crossfade
    {DialogItemKind::kUserItem, Box(536, 62, 60), ""},    // 39 follower 1 on
    {DialogItemKind::kUserItem, Box(536, 84, 60), ""},    // 40 follower 2 on
    {DialogItemKind::kUserItem, Box(536, 128, 60), ""},   // 41 tracker 1 on
    {DialogItemKind::kUserItem, Box(536, 150, 60), ""},   // 42 tracker 2 on
    {DialogItemKind::kStaticText, Box(16, 40, 150), "Control channel:"},
    {DialogItemKind::kStaticText, Box(16, 62, 150), "Save output controller:"},
    {DialogItemKind::kStaticText, Box(16, 84, 150), "Saturate controller:"},
    {DialogItemKind::kStaticText, Box(16, 106, 150), "Saturation drive (%):"},
    {DialogItemKind::kStaticText, Box(16, 128, 150), "Voice limit:"},
    {DialogItemKind::kStaticText, Box(16, 172, 150), "Position control steps:"},
    {DialogItemKind::kStaticText, Box(16, 194, 150), "Voice limit controller:"},
    {DialogItemKind::kStaticText, Box(16, 216, 150), "Clear buffer controller:"},
    {DialogItemKind::kStaticText, Box(16, 260, 150), "Remote channel:"},
    {DialogItemKind::kStaticText, Box(16, 282, 150), "Remote X / direct:"},
    {DialogItemKind::kStaticText, Box(16, 304, 150), "Remote Y / direct:"},
    {DialogItemKind::kStaticText, Box(16, 348, 150), "Crossfade (frames):"},
    {DialogItemKind::kStaticText, Box(260, 40, 330), "Chan   Note   Thresh  Controller"},
    {DialogItemKind::kStaticText, Box(260, 62, 80), "Follower 1:"},
    {DialogItemKind::kStaticText, Box(260, 84, 80), "Follower 2:"},
    {DialogItemKind::kStaticText, Box(260, 106, 330), "Chan   Output    Low Hz  High Hz"},
    {DialogItemKind::kStaticText, Box(260, 128, 80), "Tracker 1:"},
    {DialogItemKind::kStaticText, Box(260, 150, 80), "Tracker 2:"},
    {DialogItemKind::kStaticText, Box(340, 238, 200), "Remote notes:"},
};

// The item count comes from the table itself, but the item constants in the header and the numbers
// in FieldOf do not: inserting a row before the labels shifts them.
const DialogDefinition kPreferencesDialog{
    "Preferences", {60, 140, 486, 750}, kItems, static_cast<int16_t>(std::size(kItems)),
    kPreferencesOkItem, kPreferencesCancelItem};

PreferencesDialogValues& V() { return gPreferencesValues; }

// The parts follow the left-to-right order of the items in a follower's row. The controller here
// is a plain number from 0 to 127, unlike the named controllers, which are stored one higher.
Field FollowerField(int32_t f, int32_t part) {
  InputFollowerSettings& s = V().followers[f];
  switch (part) {
    case 0:
      return {FieldKind::kNumber, &s.channel, 1, 16};
    case 1:
      return {FieldKind::kNumber, &s.note, 0, 127};
    case 2:
      return {FieldKind::kNumber, &s.threshold, 0, 128};
    default:
      return {FieldKind::kNumber, &s.controller, 0, 127};
  }
}

// A tracker's frequencies bound each other; a stored lowest above the highest is held fixed.
Field TrackerField(int32_t t, int32_t part) {
  // Limits are worked out afresh on each call, so an edit to one frequency moves the bound of the
  // other. With 110 and 880 stored, the lowest may run from 55 to 880 and the highest from 110 to
  // 7040. With 900 and 400 stored, each range shrinks to its own value.
  PitchTrackerSettings& s = V().trackers[t];
  switch (part) {
    case 0:
      return {FieldKind::kNumber, &s.channel, 1, 16};
    case 1:
      return {FieldKind::kMidiSourceName, &s.output, 0, kMidiSetupSourceNameCount - 1};
    case 2:
      return s.lowestHz > s.highestHz ? Field{FieldKind::kNumber, &s.lowestHz, s.lowestHz, s.lowestHz}
                                      : Field{FieldKind::kNumber, &s.lowestHz, kLowestHz, s.highestHz};
    default:
      return s.lowestHz > s.highestHz ? Field{FieldKind::kNumber, &s.highestHz, s.highestHz, s.highestHz}
                                      : Field{FieldKind::kNumber, &s.highestHz, s.lowestHz, kHighestHz};
  }
}

// The single map from item numbers to values. The rows of four are split by division and
// remainder: item 24 gives (24 - 19) / 4 = 1 and remainder 1, the second tracker's output. An
// unlisted number yields kNone with a null pointer, which callers must allow for.
Field FieldOf(int16_t item) {
  PreferencesDialogValues& v = V();
  if (item >= 11 && item <= 18) return FollowerField((item - 11) / 4, (item - 11) % 4);
  if (item >= 19 && item <= 26) return TrackerField((item - 19) / 4, (item - 19) % 4);
  if (item >= 32 && item <= 35) return {FieldKind::kNumber, &v.remoteNotes[item - 32], 0, 127};
  switch (item) {
    case 4:
      return {FieldKind::kNumber, &v.controlChannel, 1, 16};
    case 5:
      return {FieldKind::kControllerName, &v.saveController, 1, 128};
    case 6:
      return {FieldKind::kControllerName, &v.saturateController, 1, 128};
    case 7:
      return {FieldKind::kNumber, &v.drivePercent, 0, 200};
    case 8:
      return {FieldKind::kNumber, &v.voiceLimit, 1, kVoiceCount};
    case 9:
      return {FieldKind::kBlank};
    case 10:
      return {FieldKind::kNumber, &v.positionSteps, 5, 100};
    case 27:
      return {FieldKind::kControllerName, &v.voiceLimitController, 1, 128};
    case 28:
      return {FieldKind::kControllerName, &v.clearController, 1, 128};
    case 29:
      return {FieldKind::kNumber, &v.remoteChannel, 1, 16};
    case 30:
      // The remote axes start at entry 2, which becomes 1 once WriteLiveValues takes one off;
      // entry 1, controller 0, cannot be picked for them.
      return {FieldKind::kControllerName, &v.remoteX, 2, 128};
    case 31:
      return {FieldKind::kControllerName, &v.remoteY, 2, 128};
    case 36:
      return {FieldKind::kFlag, &v.xDirect};
    case 37:
      return {FieldKind::kFlag, &v.yDirect};
    case 38:
      return {FieldKind::kNumber, &v.crossfadeFrames, kMinCrossfadeFrames, kMaxCrossfadeFrames};
    case 39:
      return {FieldKind::kEnabled, &v.followers[0].on};
    case 40:
      return {FieldKind::kEnabled, &v.followers[1].on};
    case 41:
      return {FieldKind::kEnabled, &v.trackers[0].on};
    case 42:
      return {FieldKind::kEnabled, &v.trackers[1].on};
    default:
      return {};
  }
}

// Turns the live, mostly zero-based numbers into those shown. WriteLiveValues and ApplyOk undo
// each shift, so a change to one side needs the matching change on the other.
void TakeLiveValues() {
  PreferencesDialogValues& v = V();
  v.controlChannel = gControlChannel + 1;
  v.saveController = gSaveOutputController + 1;
  v.saturateController = gSaturateController + 1;
  v.drivePercent = DrivePercent(gSaturationDrive);
  v.voiceLimit = gConfiguredMaxVoices.load(std::memory_order_acquire);
  // The divisor is kept as 12700 / steps, so 1270 shows as 10 steps. A zero, negative or NaN
  // divisor fails the test and shows 10 instead of entering the division.
  v.positionSteps = gPositionControlDivisor > 0.0f
                        ? static_cast<int32_t>(std::lround(12700.0 / gPositionControlDivisor))
                        : 10;
  for (int32_t i = 0; i < 2; ++i) {
    v.followers[i] = gInputFollowers[i];
    v.trackers[i] = gPitchTrackers[i];
  }
  // These two are copied without a shift here and in WriteLiveValues: the globals already hold the
  // one-based number that the choice table expects.
  v.voiceLimitController = gVoiceLimitController;
  v.clearController = gClearBufferController;
  int32_t words[kRemoteControlWords];
  GetRemoteControlWords(words);
  // The words are the channel, X, Y, four notes, then the two direct flags. WriteLiveValues builds
  // its array in this same order.
  v.remoteChannel = words[0] + 1;
  v.remoteX = words[1] + 1;
  v.remoteY = words[2] + 1;
  for (int32_t n = 0; n < 4; ++n) v.remoteNotes[n] = words[3 + n];
  v.xDirect = words[7];
  v.yDirect = words[8];
  v.crossfadeFrames = gCrossfadeFrames;
}

// The settings the dialog changes at once: the followers, the trackers (each tracker's limits
// together) and the two controllers under one short hold of the engine lock, then the voice
// limit and the remote words, which have homes of their own.
void WriteLiveValues() {
  // Writes the whole group whichever item changed, so the filter needs no knowledge of which
  // global belongs to an item. Untouched members go back with the values read on opening.
  const PreferencesDialogValues& v = V();
  LockEngine();
  for (int32_t i = 0; i < 2; ++i) {
    gInputFollowers[i] = v.followers[i];
    gPitchTrackers[i] = v.trackers[i];
  }
  gVoiceLimitController = v.voiceLimitController;
  gClearBufferController = v.clearController;
  UnlockEngine();
  // Only the configured limit moves here; gMaxVoices keeps its old value until the dialog closes.
  gConfiguredMaxVoices.store(v.voiceLimit, std::memory_order_release);
  int32_t words[kRemoteControlWords] = {v.remoteChannel - 1, v.remoteX - 1, v.remoteY - 1,
                                        v.remoteNotes[0],    v.remoteNotes[1], v.remoteNotes[2],
                                        v.remoteNotes[3],    v.xDirect,        v.yDirect};
  SetRemoteControlWords(words);
}

// Carries over what was held back during editing. The values already written by WriteLiveValues
// are not repeated, apart from the voice limit, which now reaches gMaxVoices as well.
void ApplyOk() {
  const PreferencesDialogValues& v = V();
  gSaturateController = v.saturateController - 1;
  gControlChannel = v.controlChannel - 1;
  gSaveOutputController = v.saveController - 1;
  gMaxVoices.store(v.voiceLimit, std::memory_order_release);
  gSaturationDrive = static_cast<float>(v.drivePercent) / 100.0f;
  LockEngine();
  // The inverse of the reading in TakeLiveValues: 5 steps give 2540 and 100 give 127.
  gPositionControlDivisor = 12700.0f / static_cast<float>(v.positionSteps);
  // The thresholds are read from the live followers, which already hold any edits. The table is
  // rebuilt inside the same hold of the lock as the new divisor.
  BuildLevelVelocityTable(gInputFollowers[0].threshold, gInputFollowers[1].threshold);
  UnlockEngine();
  SetCrossfadeFrames(v.crossfadeFrames);
  // Set on OK even if no item was edited.
  gSetupChanged = 1;
}

}  // namespace

int32_t DrivePercent(float drive) {
  // lround has no specified result for NaN or infinity, so finiteness is tested before rounding.
  return std::isfinite(drive) ? static_cast<int32_t>(std::lround(100.0 * drive)) : 125;
}

// Reads the working copy, so it gives the edited number even before OK. Names come from the same
// tables and strides that the filter hands to the choice editor, which keeps the shown entry and
// the picked one in step.
std::string PreferencesItemText(int16_t item) {
  const Field f = FieldOf(item);
  switch (f.kind) {
    case FieldKind::kNumber:
      return std::to_string(*f.value);
    case FieldKind::kControllerName:
      return ProgramTextToUtf8(ChoiceEntry(&gControllerSourceNames[0][0], kControllerSourceNameStride, *f.value));
    case FieldKind::kMidiSourceName:
      return ProgramTextToUtf8(ChoiceEntry(&gMidiSetupSourceNames[0][0], kMidiSetupSourceNameStride, *f.value));
    case FieldKind::kBlank:
      return " ";
    default:
      return "";
  }
}

// On false the two outputs are left as they were, so the caller must look at the result before
// using them.
bool PreferencesItemLimits(int16_t item, int32_t* least, int32_t* most) {
  const Field f = FieldOf(item);
  if (f.kind != FieldKind::kNumber && f.kind != FieldKind::kControllerName &&
      f.kind != FieldKind::kMidiSourceName)
    return false;
  *least = f.least;
  *most = f.most;
  return true;
}

// Draws into the current port, which the caller must have set. The old word is erased first, since
// part of the longer "Disabled" would otherwise stay visible beside "Enabled".
void DrawEnabledItem(int32_t flag, const Rect& r) {
  TextFont(kItemFont);
  TextSize(10);
  TextFace(0);
  EraseRect(r);
  MoveTo(static_cast<int16_t>(r.left + 4), static_cast<int16_t>(r.bottom - 5));
  DrawString(flag != 0 ? "Enabled" : "Disabled");
}

// Serves both as the user-item procedure during DrawDialog and as the direct redraw after an edit,
// so it sets the port itself each time.
void DrawPreferencesItem(DialogRef dialog, int16_t item) {
  const Field f = FieldOf(item);
  const Rect r = GetDialogItemRect(dialog, item);
  SetPort(GetDialogWindow(dialog));
  switch (f.kind) {
    case FieldKind::kFlag:
      // Erasing comes first so that a flag turned off leaves an empty box.
      EraseRect(r);
      if (*f.value != 0) PaintRect(r);
      break;
    case FieldKind::kEnabled:
      DrawEnabledItem(*f.value, r);
      break;
    case FieldKind::kNone:
      break;
    default:
      DrawCentredItemText(dialog, item, PreferencesItemText(item));
      break;
  }
}

// Keys and other events go to DialogKeyHit; mouse-downs are handled here in full. It returns true
// for a click only when a button was released inside; after an edit it returns false and the
// dialog goes on.
bool PreferencesDialogFilter(DialogRef dialog, EventRecord& event, int16_t* itemHit) {
  if (event.what != kMouseDown) return DialogKeyHit(event, kPreferencesOkItem, kPreferencesCancelItem, itemHit);
  SetPort(GetDialogWindow(dialog));
  Point local = event.where;
  GlobalToLocal(&local);
  // The search does not stop at the first hit, but the item rectangles from OK to item 42 do not
  // overlap, so a click reaches at most one.
  for (int16_t item = kPreferencesOkItem; item <= kLastPreferencesItem; ++item) {
    const Rect r = GetDialogItemRect(dialog, item);
    if (!PtInRect(local, r)) continue;
    // The click is marked as used before tracking or editing starts, including when a button is
    // let go outside its rectangle.
    event.what = kNullEvent;
    if (item <= kPreferencesCancelItem) {
      if (!TrackButtonRect(r)) continue;
      *itemHit = item;
      return true;
    }
    const Field f = FieldOf(item);
    switch (f.kind) {
      case FieldKind::kNumber:
        EditDialogInt(dialog, r, f.least, f.most, f.value);
        break;
      case FieldKind::kControllerName:
        EditDialogChoice(dialog, r, &gControllerSourceNames[0][0], kControllerSourceNameStride, f.least,
                         f.most, f.value);
        break;
      case FieldKind::kMidiSourceName:
        EditDialogChoice(dialog, r, &gMidiSetupSourceNames[0][0], kMidiSetupSourceNameStride, f.least,
                         f.most, f.value);
        break;
      case FieldKind::kFlag:
      case FieldKind::kEnabled:
        *f.value = *f.value != 0 ? 0 : 1;
        break;
      // This continue belongs to the for loop, so a blank item skips both the write and the redraw
      // below.
      default:
        continue;
    }
    // Runs whether or not the value actually changed. Redrawing the one item is enough: editing a
    // tracker frequency alters the other's limits but not its text.
    WriteLiveValues();
    DrawPreferencesItem(dialog, item);
  }
  return false;
}

void RunPreferencesDialog() {
  // Snapshots for Cancel, taken before anything can be edited. They are needed because the filter
  // changes live settings immediately.
  int32_t words[kRemoteControlWords];
  GetRemoteControlWords(words);
  const int32_t setupChanged = gSetupChanged;
  const int32_t voiceLimit = gConfiguredMaxVoices.load(std::memory_order_acquire);
  const int32_t inputGain = gInputGain;
  const WindowRef previous = GetPort();
  const DialogRef dialog = NewDialog(kPreferencesDialog);
  // No setting has been touched by this point, so a failed creation can simply return.
  if (dialog == kNoDialog) return;
  // The copy must be filled before DrawDialog, because the item procedures installed below read
  // from it.
  TakeLiveValues();
  for (int16_t item = kFirstPreferencesItem; item <= kLastPreferencesItem; ++item)
    SetDialogUserItem(dialog, item, DrawPreferencesItem);
  DrawDialog(dialog);
  int16_t item = 0;
  // Item numbers above Cancel keep the loop running; any other number ends it, and only OK applies
  // the values.
  do {
    ModalDialog(dialog, PreferencesDialogFilter, &item);
  } while (item > kPreferencesCancelItem);
  if (item == kPreferencesOkItem) {
    ApplyOk();
  } else {
    // What the dialog changed at once and Cancel takes back; the followers, the trackers and
    // the two controllers keep what was edited.
    SetRemoteControlWords(words);
    gInputGain = inputGain;
    gSetupChanged = setupChanged;
    gConfiguredMaxVoices.store(voiceLimit, std::memory_order_release);
    // After OK or Cancel alike, gMaxVoices ends up equal to the configured limit.
    gMaxVoices.store(voiceLimit, std::memory_order_release);
  }
  DisposeDialog(dialog);
  SetPort(previous);
}
