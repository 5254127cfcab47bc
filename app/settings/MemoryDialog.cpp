// The memory dialog: its items, filter, drawing and the way out.
#include "app/settings/MemoryDialog.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "app/fields/DialogKeys.h"
#include "app/fields/NumberFields.h"
#include "app/settings/BufferSizes.h"
#include "data/setup/Preferences.h"
#include "data/setup/PreferencesRecord.h"
#include "engine/EngineControl.h"
#include "engine/memory/AudioMemory.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"

// Lets the user edit three buffer lengths in a modal dialog and hands them to ApplyBufferSizes.
// ShowMemoryDialog holds MIDI, releases the voices, works the lengths out from the frames laid
// out, and then runs ModalDialog with MemoryDialogFilter. A click on a field edits the global
// length itself, within limits that depend on the other two lengths, and the drawing procedures
// read the same globals. Leaving without OK therefore has to copy the stored preferences back.
int32_t gMemoryAvailableMs = 0;

namespace {

constexpr double kBytesPerMs = 176.4;  // one stereo 16-bit millisecond
constexpr double kFramesPerMs = 44.1;
constexpr int16_t kLengthFont = 21;

// Items are numbered by their place here, counting from 1, and must match the constants in the
// header: OK is second and so item 2, the length fields are 4 to 6. New entries belong at the end.
// Rectangles are top, left, bottom, right.
constexpr DialogItemDefinition kItems[] = {
    {DialogItemKind::kStaticText, {12, 16, 30, 300}, "Audio memory", false},
    {DialogItemKind::kButton, {170, 236, 190, 306}, "OK"},
    {DialogItemKind::kButton, {170, 150, 190, 220}, "Cancel"},
    {DialogItemKind::kUserItem, {40, 140, 60, 230}, ""},
    {DialogItemKind::kUserItem, {66, 140, 86, 230}, ""},
    {DialogItemKind::kUserItem, {92, 140, 112, 230}, ""},
    {DialogItemKind::kUserItem, {124, 16, 144, 306}, ""},
    {DialogItemKind::kUserItem, {40, 232, 60, 280}, ""},
    {DialogItemKind::kUserItem, {66, 232, 86, 280}, ""},
    {DialogItemKind::kUserItem, {92, 232, 112, 280}, ""},
    {DialogItemKind::kStaticText, {42, 16, 60, 136}, "Output Buffer:"},
    {DialogItemKind::kStaticText, {68, 16, 86, 136}, "Sample Buffer:"},
    {DialogItemKind::kStaticText, {94, 16, 112, 136}, "Bus rings:"},
};

const DialogDefinition kMemoryDialog{
    "Memory", {100, 180, 304, 500}, kItems, static_cast<int16_t>(std::size(kItems)), kMemoryOkItem,
    kMemoryCancelItem};

bool InKSamples() { return gPreferences.showLengthInKSamples != 0; }

// Anything but the first two fields yields the bus length, so callers pass items 4 to 6.
int32_t* LengthOf(int16_t item) {
  switch (item) {
    case kOutputLengthItem:
      return &gOutputBufferMs;
    case kSampleLengthItem:
      return &gSampleBufferMs;
    default:
      return &gBusMs;
  }
}

// Leaves the port on the dialog's window; callers that need the old port restore it themselves.
// The baseline sits 5 above the item's bottom.
void DrawAt(DialogRef dialog, int16_t item, int16_t font, int16_t size, int16_t dx, const std::string& text) {
  const Rect r = GetDialogItemRect(dialog, item);
  SetPort(GetDialogWindow(dialog));
  TextFont(font);
  TextSize(size);
  TextFace(0);
  MoveTo(static_cast<int16_t>(r.left + dx), static_cast<int16_t>(r.bottom - 5));
  DrawString(text);
}

void DrawLength(DialogRef dialog, int16_t item) {
  DrawAt(dialog, item, kLengthFont, 10, 15, MemoryLengthText(*LengthOf(item)));
}

// The voices fade out with their own release while the dialog is up.
void ReleaseVoices() {
  // The lock keeps the engine from changing the list during the walk, and the kVoiceCount limit
  // ends the walk even if the links formed a loop.
  LockEngine();
  int32_t walked = 0;
  for (Voice* voice = gActiveVoices; voice && walked < kVoiceCount; voice = voice->Next, ++walked)
    voice->AmpEnvelope.Stage = kStageRelease;
  UnlockEngine();
}

// MIDI is dispatched again, unless the engine is held stopped meanwhile.
void ReleaseMidi() {
  if (gAudioRunning.load(std::memory_order_acquire) == 1) gAudioStopped.store(0, std::memory_order_release);
}

}  // namespace

int32_t MemoryFieldMinimum(int16_t item) {
  switch (item) {
    case kOutputLengthItem:
      return kMinOutputBufferMs;
    case kSampleLengthItem:
      return kMinSampleBufferMs;
    default:
      return kMinBusMs;
  }
}

int32_t MemoryFieldMaximum(int16_t item) {
  // 64-bit arithmetic keeps the subtractions from overflowing.
  const int64_t available = gMemoryAvailableMs;
  int64_t maximum = 0;
  switch (item) {
    case kOutputLengthItem:
      // With 10000 ms available, a 6000 ms Sample Buffer and 500 ms of bus, the Output Buffer may
      // take 3500.
      maximum = available - gSampleBufferMs - gBusMs;
      break;
    case kSampleLengthItem:
      maximum = available - gOutputBufferMs - gBusMs;
      break;
    default: {
      const int64_t rest = available - gSampleBufferMs - gOutputBufferMs;
      // A bus may take half of what the other two leave: 10000 - 6000 - 3000 = 1000 gives 500. A
      // negative rest is rounded down, -3 to -2, before the minimum replaces it.
      maximum = rest >= 0 ? rest / 2 : -((1 - rest) / 2);
      break;
    }
  }
  // The minimum wins even when the memory does not cover it, so the range given to the editor is
  // never empty.
  return static_cast<int32_t>(std::max<int64_t>(maximum, MemoryFieldMinimum(item)));
}

std::string MemoryLengthText(int32_t ms) {
  char text[32];
  if (InKSamples()) {
    // The product is cut to whole frames before the integer division: 10000 ms is about 441000
    // frames and shows as 430.
    std::snprintf(text, sizeof text, "%5d", static_cast<int32_t>(kFramesPerMs * ms) / 1024);
  } else {
    std::snprintf(text, sizeof text, "%4.2f", static_cast<double>(static_cast<float>(ms) / 1000.0f));
  }
  return text;
}

std::string AvailableMemoryText() {
  char text[64];
  if (InKSamples()) {
    // A shift by 12 divides by 4096, which is 1024 frames of four bytes: 40960000 bytes show as
    // 10000.
    std::snprintf(text, sizeof text, "Available: %5d kSamples.", static_cast<int32_t>(gMemoryBudget >> 12));
  } else {
    std::snprintf(text, sizeof text, "Available: %4.2f sec.",
                  static_cast<double>(static_cast<float>(gMemoryBudget)) / 176400.0);
  }
  return text;
}

void DrawOutputBufferLength(DialogRef dialog, int16_t item) { DrawLength(dialog, item); }
void DrawSampleBufferLength(DialogRef dialog, int16_t item) { DrawLength(dialog, item); }
void DrawBusLength(DialogRef dialog, int16_t item) { DrawLength(dialog, item); }

void DrawAvailableMemory(DialogRef dialog, int16_t item) {
  DrawAt(dialog, item, kSystemFont, 12, 5, AvailableMemoryText());
}

void DrawMemoryUnits(DialogRef dialog, int16_t item) {
  DrawAt(dialog, item, kLengthFont, 10, 5, InKSamples() ? "kS" : "sec");
}

bool MemoryDialogFilter(DialogRef dialog, EventRecord& event, int16_t* itemHit) {
  // Events other than a mouse press go to the key handling, which may report OK or Cancel.
  if (event.what != kMouseDown) return DialogKeyHit(event, kMemoryOkItem, kMemoryCancelItem, itemHit);
  const WindowRef previous = GetPort();
  // GlobalToLocal converts for the current port, so the dialog's window has to be set first.
  SetPort(GetDialogWindow(dialog));
  Point local = event.where;
  GlobalToLocal(&local);
  for (int16_t item = kMemoryOkItem; item <= kBusLengthItem; ++item) {
    const Rect r = GetDialogItemRect(dialog, item);
    if (!PtInRect(local, r)) continue;
    if (item <= kMemoryCancelItem) {
      // A press that is let go outside the button does not count as a hit and falls through to be
      // swallowed below.
      if (TrackButtonRect(r)) {
        *itemHit = item;
        SetPort(previous);
        return true;
      }
    } else {
      // The limits are computed at the click, so they reflect edits just made to the other fields.
      EditDialogSeconds(dialog, r, MemoryFieldMinimum(item), MemoryFieldMaximum(item), LengthOf(item));
    }
    // The click has been dealt with; as a null event it gives ModalDialog nothing more to act on.
    event.what = kNullEvent;
  }
  SetPort(previous);
  return false;
}

void ShowMemoryDialog() {
  // Set before the voices are released, so that MIDI starts no new notes behind them.
  gAudioStopped.store(1, std::memory_order_release);
  ReleaseVoices();
  // The lengths as laid out; a millisecond can be lost to the frames' rounding.
  gOutputBufferMs = static_cast<int32_t>(gOutputBufferFrames / kFramesPerMs);
  // For example, 44144 frames / 44.1 is 1000.99 and becomes 1000 ms.
  gSampleBufferMs = static_cast<int32_t>(gSampleFrames / kFramesPerMs);
  gBusMs = static_cast<int32_t>(gBusLength / kFramesPerMs);
  gMemoryAvailableMs = static_cast<int32_t>(static_cast<int32_t>(gMemoryBudget) / kBytesPerMs);
  const WindowRef previous = GetPort();
  const DialogRef dialog = NewDialog(kMemoryDialog);
  if (dialog == kNoDialog) {
    // The early way out must lift the MIDI hold as well.
    ReleaseMidi();
    return;
  }
  // The drawing procedures have to be in place before DrawDialog, which would otherwise have
  // nothing to draw these items with.
  SetDialogUserItem(dialog, kOutputLengthItem, DrawOutputBufferLength);
  SetDialogUserItem(dialog, kSampleLengthItem, DrawSampleBufferLength);
  SetDialogUserItem(dialog, kBusLengthItem, DrawBusLength);
  SetDialogUserItem(dialog, kAvailableItem, DrawAvailableMemory);
  for (int16_t item = kFirstUnitsItem; item <= kLastUnitsItem; ++item) SetDialogUserItem(dialog, item, DrawMemoryUnits);
  DrawDialog(dialog);
  int16_t item = 0;
  // Items 1 to 3 end the loop; a hit on a field or a text keeps the dialog up.
  do {
    ModalDialog(dialog, MemoryDialogFilter, &item);
  } while (item > kMemoryCancelItem);
  DisposeDialog(dialog);
  SetPort(previous);
  if (item == kMemoryOkItem) {
    ApplyBufferSizes();
  } else {
    // Undoes the edits, which went straight into the globals.
    gOutputBufferMs = gPreferences.outputBufferMs;
    gSampleBufferMs = gPreferences.sampleBufferMs;
    gBusMs = gPreferences.busMs;
  }
  // Comes after ApplyBufferSizes because it looks at gAudioRunning: MIDI stays held if the engine
  // was not started again.
  ReleaseMidi();
}
