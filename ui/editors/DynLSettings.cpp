// The DynL mode buttons, switches and level: which can be changed, their writes in one short
// hold of gEngineLock, and their labels and checks.
#include "ui/editors/DynLSettings.h"

#include <algorithm>

#include "app/fields/NumberFields.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowCodeSeam.h"
#include "data/records/ZoneRecord.h"
#include "platform/realtime/EngineLock.h"
#include "ui/editors/DynLSlotDrag.h"
#include "ui/editors/ZoneEditorPictures.h"
#include "ui/editors/ZoneEditorTexts.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZoneUndo.h"

namespace {

// Handles clicks on the DynL settings and draws their labels and checks. One constant per switch
// names its pane, field, label and enabling test; drawing and clicking share that test, so a
// switch shown dim is also one that ignores clicks. An edit begins with BeginZoneEdit, stores the
// new value under the engine lock and, for switches and modes, redraws after the lock is released.
// Changing the mode or "Offset" also redraws the switches that depend on it.
constexpr int16_t kMode0Pane = 63;
constexpr int16_t kListenMode = 1;
constexpr int16_t kLabelLeft = 190;
constexpr int32_t kLowestLevel = 1;
constexpr int32_t kHighestLevel = 100;

bool ListenMode(const ZoneRecord& z) { return z.dynMode == kListenMode; }
// Any dynMode other than 1 counts as merge mode, so exactly one of these two tests holds for a
// zone.
bool MergeMode(const ZoneRecord& z) { return z.dynMode != kListenMode; }
bool Always(const ZoneRecord&) { return true; }
bool OffsetOn(const ZoneRecord& z) { return z.dynOffset != 0; }

struct DynLSwitch {
  int16_t pane;
  int32_t ZoneRecord::*field;
  int16_t labelTop;
  const char* label;
  bool (*enabled)(const ZoneRecord&);
};

constexpr DynLSwitch kListen{65, &ZoneRecord::dynListen, 104, "Listen", ListenMode};
constexpr DynLSwitch kOffset{66, &ZoneRecord::dynOffset, 122, "Offset", Always};
constexpr DynLSwitch kOnlyOne{67, &ZoneRecord::dynOnlyOne, 140, "Only One", OffsetOn};
constexpr DynLSwitch kMerge{68, &ZoneRecord::dynMerge, 158, "Merge", MergeMode};
// Holds addresses, not copies, because Toggle recognises the Offset switch by its address.
constexpr const DynLSwitch* kSwitches[] = {&kListen, &kOffset, &kOnlyOne, &kMerge};

void DrawLabel(const ZoneRecord& zone, const DynLSwitch& s) {
  DrawWindowText(gWindows[kZoneEditorWindow].window, kLabelLeft, s.labelTop, s.enabled(zone), s.label);
}

// A set switch's check, dim while it cannot be changed.
void DrawCheck(const ZoneRecord& zone, const DynLSwitch& s) {
  if (zone.*s.field != 0) DrawZonePicture(s.pane, s.enabled(zone) ? kCheckOnPicture : kCheckOffPicture);
}

void Toggle(const DynLSwitch& s) {
  const ZoneRecord* shown = ShownZone();
  if (shown == nullptr || !s.enabled(*shown)) return;
  ZoneRecord* zone = BeginZoneEdit();
  // Any nonzero value counts as set and becomes 0; only 0 becomes 1.
  const int32_t value = zone->*s.field != 0 ? 0 : 1;
  {
    EngineLockHold hold;
    zone->*s.field = value;
  }
  // A new check can be drawn straight over the pane, but removing one needs the pane itself drawn
  // again.
  if (value != 0) DrawZonePicture(s.pane, kCheckOnPicture);
  else InvalidateZonePane(s.pane);
  // "Only One" is enabled by "Offset", so its label and check have to follow the new state.
  if (&s != &kOffset) return;
  DrawLabel(*zone, kOnlyOne);
  DrawCheck(*zone, kOnlyOne);
}

void SetMode(int32_t mode) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  {
    EngineLockHold hold;
    zone->dynMode = mode;
  }
  // `mode` must be 0 or 1: mode 0 marks pane 63 and redraws 64, mode 1 marks 64 and redraws 63.
  // All the switches are then redrawn, since "Listen" and "Merge" trade places as the enabled one.
  DrawZonePicture(static_cast<int16_t>(kMode0Pane + mode), kRadioMarkPicture);
  InvalidateZonePane(static_cast<int16_t>(kMode0Pane + 1 - mode));
  DrawDynLSwitches(*zone);
}

}  // namespace

void DrawDynLSwitches(const ZoneRecord& zone) {
  for (const DynLSwitch* s : kSwitches) DrawLabel(zone, *s);
  DrawWindowText(gWindows[kZoneEditorWindow].window, 172, 176, true, "Level");
  for (const DynLSwitch* s : kSwitches) DrawCheck(zone, *s);
}

void SetDynLMode0(int16_t) { SetMode(0); }
void SetDynLMode1(int16_t) { SetMode(kListenMode); }
void ToggleDynLListen(int16_t) { Toggle(kListen); }
void ToggleDynLOffset(int16_t) { Toggle(kOffset); }
void ToggleDynLOnlyOne(int16_t) { Toggle(kOnlyOne); }
void ToggleDynLMerge(int16_t) { Toggle(kMerge); }

void EditDynLLevel(int16_t pane) {
  const ZoneRecord* shown = ShownZone();
  Pane* p = PaneOf(kZoneEditorWindow, pane);
  if (shown == nullptr || p == nullptr || !MergeMode(*shown)) return;
  ZoneRecord* zone = BeginZoneEdit();
  // The pane's value is what gets edited, so it is loaded from the zone first and brought into
  // range: a stored 250 starts as 100, a stored 0 as 1.
  p->value = std::clamp(zone->dynLevel, kLowestLevel, kHighestLevel);
  EditIntPane(kZoneEditorWindow, pane, kLowestLevel, kHighestLevel, 1);
  const int32_t level = std::clamp(p->value, kLowestLevel, kHighestLevel);
  // Taken only after EditIntPane has returned, so the engine is not kept waiting during the edit.
  // The level is stored even if the user changed nothing, which writes the clamped value back.
  EngineLockHold hold;
  zone->dynLevel = level;
}

void InstallDynLZoneHandlers() {
  SetPaneHandler("SetDynLMode0", SetDynLMode0);
  SetPaneHandler("SetDynLMode1", SetDynLMode1);
  SetPaneHandler("ToggleDynLListen", ToggleDynLListen);
  SetPaneHandler("ToggleDynLOffset", ToggleDynLOffset);
  SetPaneHandler("ToggleDynLOnlyOne", ToggleDynLOnlyOne);
  SetPaneHandler("ToggleDynLMerge", ToggleDynLMerge);
  SetPaneHandler("EditDynLLevel", EditDynLLevel);
  SetPaneHandler("ClickDynLSlot", ClickDynLSlot);
}
