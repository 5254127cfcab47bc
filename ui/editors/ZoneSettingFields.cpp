// The number fields: each runs the field on the stored setting, then writes the setting and
// the run-time value derived from it in one short hold of gEngineLock (with the walk of the
// zone's voices for level and pan).
#include "ui/editors/ZoneSettingFields.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "app/fields/NameField.h"
#include "app/fields/NumberFields.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/FilterCurves.h"
#include "data/records/ZoneRecord.h"
#include "engine/devices/AudioDevices.h"
#include "engine/voices/ZoneLiveEdit.h"
#include "ui/editors/ZoneChoiceHandlers.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZoneEditorPictures.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZonePanels.h"
#include "ui/editors/ZonePatternChoice.h"
#include "ui/editors/ZoneUndo.h"

namespace {

// Serves the clicks on the Zone editor's setting panes, keeping the number the user sees and the
// value used for playing in agreement. Most handlers go through EditSetting, which begins the
// edit, runs the field with EditZoneInt and writes both values in one WriteZoneLive call. Several
// panes carry a second setting that ShiftClicked selects. EditZoneNumber and ToggleZoneFilterView
// change what is shown instead, and bring the panel up again with ShowZonePanel.
constexpr WindowNumber kWindow = kZoneEditorWindow;
// Types run from 0 to 4, with one mark pane each in a row from kFilterOffPane.
constexpr int32_t kFilterTypeCount = 5;
constexpr int16_t kZoneNameLimit = 15;
constexpr int16_t kInputChannelItems = 5;

// Snapshot, field, and one write of the setting and what derives from it.
template <typename Write>
void EditSetting(int16_t pane, int32_t ZoneRecord::*setting, int32_t min, int32_t max,
                 ZoneLiveEdit what, Write write) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  // The field runs to its end before WriteZoneLive is called, so the engine lock is not held while
  // the user is still editing.
  const int32_t value = EditZoneInt(pane, zone->*setting, min, max);
  // The locals are captured by reference, which relies on the callback having run by the time
  // WriteZoneLive returns.
  WriteZoneLive(*zone, what, [&](ZoneRecord& z) {
    z.*setting = value;
    write(z, value);
  });
}

float Hundredths(int32_t value) { return static_cast<float>(value) / 100.0f; }

// Current and previous level are set alike, so no difference between them is left over from the
// edit; WritePan does the same for both sides.
void WriteLevel(ZoneRecord& z, int32_t value) {
  z.play.level = Hundredths(value);
  z.play.levelPrevious = z.play.level;
}

void WritePan(ZoneRecord& z, int32_t value) {
  const PanGains gains = PanGainsOf(value);
  z.play.panLeft = gains.left;
  z.play.panLeftPrevious = gains.left;
  z.play.panRight = gains.right;
  z.play.panRightPrevious = gains.right;
}

void SetFilterType(int32_t type) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  // Read before the write, because afterwards the pane holding the old mark could no longer be
  // found.
  const int32_t old = zone->play.filterType;
  // A stored type outside 0 to 4 has no mark pane, and erasing by it would hit a pane of another
  // purpose.
  if (old >= 0 && old < kFilterTypeCount) DrawZonePicture(static_cast<int16_t>(kFilterOffPane + old), 0);
  WriteZoneLive(*zone, ZoneLiveEdit::None, [type](ZoneRecord& z) { z.play.filterType = type; });
  DrawZonePicture(static_cast<int16_t>(kFilterOffPane + type), kRadioMarkPicture);
}

void ChooseInputChannels(int16_t pane) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  // Menu items count from 1 and the setting from 0, so setting 2 marks item 3.
  const int16_t item = PopUpZoneChoice(kInputChannelMenuId, static_cast<int16_t>(zone->inputChannelsSetting + 1));
  // Any other item number, 0 included, leaves the zone as it was; the snapshot has been taken by
  // then.
  if (item < 1 || item > kInputChannelItems) return;
  const int32_t channels = item - 1;
  WriteZoneLive(*zone, ZoneLiveEdit::None, [channels](ZoneRecord& z) {
    z.inputChannelsSetting = channels;
    z.play.inputChannels = channels;
  });
  if (Pane* p = PaneOf(kWindow, pane)) p->value = channels;
  // The short names fill their six bytes without a terminating NUL.
  const char* name = gInputChannelStrings + channels * kInputChannelStride;
  DrawZoneText(pane, std::string_view(name, strnlen(name, kInputChannelStride)));
}

}  // namespace

int32_t EditZoneInt(int16_t pane, int32_t value, int32_t min, int32_t max) {
  Pane* p = PaneOf(kWindow, pane);
  // Without a pane the value comes back untouched, so the caller writes what was already stored.
  if (p == nullptr) return value;
  // The field starts from the pane's own value, which may still belong to another zone or setting
  // until it is loaded here.
  p->value = value;
  EditIntPane(kWindow, pane, min, max, 1);
  // A setting read from a file may lie outside the range: what is written is held inside it.
  return std::clamp(p->value, min, max);
}

// Only the side turned away from is lowered: -40 gives left 1.0 and right 0.6, 0 gives 1.0 on
// both, and 100 gives left 0.0 and right 1.0.
PanGains PanGainsOf(int32_t pan) {
  if (pan < 0) return {1.0f, static_cast<float>(100 + pan) / 100.0f};
  return {static_cast<float>(100 - pan) / 100.0f, 1.0f};
}

void EditZoneNumber(int16_t pane) {
  // With no zones the range would be 1 to 0, for which std::clamp has no defined result.
  if (gZoneCount < 1) return;
  const int32_t number = EditZoneInt(pane, gShownZone + 1, 1, gZoneCount);
  gShownZone = number - 1;
  // Choosing the zone that is already being edited ends here and spares a full redraw.
  if (gShownZone == gZoneToEdit.load()) return;
  gZoneToEdit.store(gShownZone);
  ShowZonePanel();
}

void RenameZone(int16_t pane) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  // The name field takes its buffer and limit from globals, so both are set before EditNamePane
  // runs.
  gNameFieldBuffer = zone->name;
  gNameFieldLimit = kZoneNameLimit;
  EditNamePane(kWindow, pane);
  // Comes after the edit so that the library cell is updated with the finished name.
  UpdateZoneLibraryCell();
}

void EditZoneTranspose(int16_t pane) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  Pane* p = PaneOf(kWindow, pane);
  if (p == nullptr) return;
  // The pane shows names instead of bare numbers, so table and stride have to be in place before
  // the field draws.
  p->stringTable = gTransposeStrings[0];
  p->stride = kTransposeStride;
  if (ShiftClicked()) {
    const int32_t cents = EditZoneInt(pane, zone->fineTune, -99, 99);
    WriteZoneLive(*zone, ZoneLiveEdit::None, [cents](ZoneRecord& z) { z.fineTune = cents; });
    // Face 1 marks a zone with a fine tune, which the semitone number alone would not show; going
    // back to 0 cents removes it.
    p->face = cents != 0 ? 1 : 0;
    return;
  }
  // The transpose is stored in hundredths of a semitone: 700 is edited as 7 and written back as
  // 700. The division cuts toward zero, so a stored 750 also starts at 7.
  const int32_t semitones = EditZoneInt(pane, zone->transpose / 100, -60, 60);
  WriteZoneLive(*zone, ZoneLiveEdit::None, [semitones](ZoneRecord& z) { z.transpose = semitones * 100; });
}

void EditZoneLevel(int16_t pane) {
  // Returns before EditSetting, so a Shift click takes no snapshot and changes nothing.
  if (ShiftClicked()) return;
  EditSetting(pane, &ZoneRecord::levelSetting, 0, 100, ZoneLiveEdit::Level, WriteLevel);
}

void EditZonePan(int16_t pane) {
  EditSetting(pane, &ZoneRecord::panSetting, -100, 100, ZoneLiveEdit::Pan, WritePan);
}

void EditZoneModeParameter(int16_t pane) {
  const ZoneRecord* shown = ShownZone();
  if (shown == nullptr) return;
  // One pane serves every play mode, so the mode decides which setting it edits. The zone is only
  // read here; the chosen branch begins its own edit.
  switch (shown->play.playMode) {
    case kPlayModeSilent: return;
    case kPlayModePattern:
    case kPlayModePatternCrossfade: return ChooseZonePattern(pane);
    case kPlayModeSpiral:
      // The spiral step is at most one output buffer, as large as the engine runs it now.
      return EditSetting(pane, &ZoneRecord::spiralSetting, 1, gOutputFrames < 1 ? 1 : gOutputFrames, ZoneLiveEdit::None,
                         [](ZoneRecord& z, int32_t v) { z.play.spiral = v; });
    case kPlayModeScrub:
      return EditSetting(pane, &ZoneRecord::scrubSetting, 0, 127, ZoneLiveEdit::None,
                         [](ZoneRecord& z, int32_t v) { z.play.scrub = v; });
    case kPlayModeResonator:
      if (ShiftClicked())
        return EditSetting(pane, &ZoneRecord::depthSetting, 0, 127, ZoneLiveEdit::None, [](ZoneRecord& z, int32_t v) {
          // Maps 0 to 127 onto -1.0 up to just below 1.0: 0 gives -1.0, 64 gives 0.0 and 127 gives
          // about 0.98.
          z.play.resonanceDepth = static_cast<float>(v) / 64.0f - 1.0f;
        });
      // The played value is twice the setting: 1 gives 2.0 and 127 gives 254.0. The minimum of 1
      // keeps it above zero.
      return EditSetting(pane, &ZoneRecord::resonanceSetting, 1, 127, ZoneLiveEdit::None,
                         [](ZoneRecord& z, int32_t v) { z.play.resonance = 2.0f * static_cast<float>(v); });
    default:
      // Modes without a case of their own land here. In steps of a sixteenth, 16 gives 1.0 and 127
      // gives about 7.94.
      return EditSetting(pane, &ZoneRecord::fuzzSetting, 0, 127, ZoneLiveEdit::None,
                         [](ZoneRecord& z, int32_t v) { z.play.fuzz = static_cast<float>(v) / 16.0f; });
  }
}

void EditZoneInputLevel(int16_t pane) {
  if (ShiftClicked()) return ChooseInputChannels(pane);
  EditSetting(pane, &ZoneRecord::inputLevelSetting, 0, 100, ZoneLiveEdit::None,
              [](ZoneRecord& z, int32_t v) { z.play.inputLevel = Hundredths(v); });
}

// Level and pan share this pane: a plain click edits the level, Shift the pan.
void EditRecZoneOutLevel(int16_t pane) {
  if (ShiftClicked()) return EditSetting(pane, &ZoneRecord::panSetting, -100, 100, ZoneLiveEdit::None, WritePan);
  EditSetting(pane, &ZoneRecord::levelSetting, 0, 100, ZoneLiveEdit::Level, WriteLevel);
}

void EditRecZoneFeedback(int16_t pane) {
  EditSetting(pane, &ZoneRecord::feedbackSetting, 0, 100, ZoneLiveEdit::None,
              [](ZoneRecord& z, int32_t v) { z.play.feedback = Hundredths(v); });
}

void EditRecZoneOverdrive(int16_t pane) {
  EditSetting(pane, &ZoneRecord::overdriveSetting, 0, 100, ZoneLiveEdit::None,
              [](ZoneRecord& z, int32_t v) { z.play.overdrive = Hundredths(v); });
}

void EditRecZoneThreshold(int16_t pane) {
  // The two gate settings are edited separately and not compared, so gateOff may be set above
  // gateOn.
  if (ShiftClicked())
    return EditSetting(pane, &ZoneRecord::gateOffSetting, 0, 127, ZoneLiveEdit::None,
                       [](ZoneRecord& z, int32_t v) { z.play.gateOff = v; });
  EditSetting(pane, &ZoneRecord::gateOnSetting, 0, 127, ZoneLiveEdit::None,
              [](ZoneRecord& z, int32_t v) { z.play.gateOn = static_cast<int16_t>(v); });
}

void ToggleZoneFilterView(int16_t) {
  ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  // Any non-zero flag becomes 0, so the value stays 0 or 1 after the first click. PanelOfZone
  // reads it, which is why the whole panel is shown again.
  zone->filterPanelShown = zone->filterPanelShown == 0 ? 1 : 0;
  ShowZonePanel();
}

// The pane argument is unused in these five handlers, since the type alone determines which pane
// gets the mark.
void SetZoneFilterOff(int16_t) { SetFilterType(0); }
void SetZoneFilterType1(int16_t) { SetFilterType(1); }
void SetZoneFilterType2(int16_t) { SetFilterType(2); }
void SetZoneFilterType3(int16_t) { SetFilterType(3); }
void SetZoneFilterType4(int16_t) { SetFilterType(4); }

void EditZoneFilterFreq(int16_t pane) {
  // The setting is an index and the played frequency is looked up from it, so gFilterFreqCurve
  // needs an entry for each of 0 to 99.
  EditSetting(pane, &ZoneRecord::filterFrequencyIndex, 0, 99, ZoneLiveEdit::None,
              [](ZoneRecord& z, int32_t v) { z.play.filterFrequency = gFilterFreqCurve[v]; });
}

void EditZoneFilterQ(int16_t pane) {
  // Works like the frequency: the index is kept for the pane and the curve's value for playing.
  EditSetting(pane, &ZoneRecord::filterQIndex, 0, 99, ZoneLiveEdit::None,
              [](ZoneRecord& z, int32_t v) { z.play.filterQ = gFilterQCurve[v]; });
}

void EditZoneFilterFreqDepth(int16_t pane) {
  // The sign is kept, so -50 becomes a depth of -0.5 and the range runs from -1.0 to 1.0.
  EditSetting(pane, &ZoneRecord::filterFrequencyDepthSetting, -100, 100, ZoneLiveEdit::None,
              [](ZoneRecord& z, int32_t v) { z.play.filterFrequencyDepth = Hundredths(v); });
}

void EditZoneFilterQDepth(int16_t pane) {
  EditSetting(pane, &ZoneRecord::filterQDepthSetting, -100, 100, ZoneLiveEdit::None,
              [](ZoneRecord& z, int32_t v) { z.play.filterQDepth = Hundredths(v); });
}
