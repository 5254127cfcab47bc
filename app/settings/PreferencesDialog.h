// The preferences dialog: the control channel and the global controllers, the saturation
// drive, the voice limit, the position control steps, the two input followers and pitch
// trackers, remote control and the crossfade length.
#pragma once

#include <cstdint>
#include <string>

#include "data/setup/PreferenceSettings.h"
#include "platform/ui/controls/Dialogs.h"
#include "platform/ui/events/Events.h"

constexpr int16_t kPreferencesOkItem = 2;
constexpr int16_t kPreferencesCancelItem = 3;
constexpr int16_t kFirstPreferencesItem = 4;
constexpr int16_t kLastPreferencesItem = 42;

// What the dialog edits while it is open: the shown numbers of the settings it applies on OK
// and copies of those it writes at once (under gEngineLock where the audio thread reads them).
struct PreferencesDialogValues {
  int32_t controlChannel;      // 1-based
  int32_t saveController;      // controller + 1
  int32_t saturateController;  // controller + 1
  int32_t drivePercent;
  int32_t voiceLimit;
  int32_t positionSteps;
  InputFollowerSettings followers[2];
  PitchTrackerSettings trackers[2];
  int32_t voiceLimitController;  // controller + 1
  int32_t clearController;       // controller + 1
  int32_t remoteChannel;         // 1-based
  int32_t remoteX;               // controller + 1
  int32_t remoteY;               // controller + 1
  int32_t remoteNotes[4];
  int32_t xDirect;
  int32_t yDirect;
  int32_t crossfadeFrames;
};

// Main thread, every name below.
extern PreferencesDialogValues gPreferencesValues;

// The drive as the dialog shows it: round(100 × drive), 125 for a drive that is not finite.
int32_t DrivePercent(float drive);
// Opens the dialog on the live settings and runs it until OK or Cancel.
void RunPreferencesDialog();
bool PreferencesDialogFilter(DialogRef dialog, EventRecord& event, int16_t* itemHit);
// Items 4 to 42: their number or name centred, a flag painted, "Enabled" or "Disabled".
void DrawPreferencesItem(DialogRef dialog, int16_t item);
void DrawEnabledItem(int32_t flag, const Rect& r);
// The text an item shows ("" for the flags and the Enabled items).
std::string PreferencesItemText(int16_t item);
// The limits an item is edited within at this moment (the trackers' frequencies bound each
// other); false for an item that is not a number or a choice.
bool PreferencesItemLimits(int16_t item, int32_t* least, int32_t* most);
