// The pop-up choices: each item maps to a value (item 3 the value 0), written in one short hold
// of gEngineLock, and the pane shows the new choice's picture or name.
#include "ui/editors/ZoneChoiceHandlers.h"

#include "app/menus/PopupMenus.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/ZoneLiveEdit.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/editors/ZoneBusNames.h"
#include "ui/editors/ZoneChoicePictures.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZoneModeBookkeeping.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZonePanels.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/editors/ZoneRegionFields.h"
#include "ui/editors/ZoneUndo.h"

namespace {

// Turns a pop-up choice in the Zone editor into a change of the shown zone. A handler finds the
// zone, has the undo snapshot taken, pops its menu up through PopUpZoneChoice, converts the item
// to a value and writes it with WriteZoneLive, except that the play mode goes through
// ChangePlayMode and a Play zone's link through ChooseLinkedZone. Simple choices redraw one pane,
// while a new type or play mode shows the panel again because other panes change with it. A
// cancelled menu comes back as item 0, which writes nothing.
constexpr int16_t kFirstValueItem = 3;
constexpr int16_t kTypeMenu = 150;
constexpr int16_t kPlayModeMenu = 151;
constexpr int16_t kLoopMenu = 152;
constexpr int16_t kPositionMenu = 153;
constexpr int16_t kRecOptionMenu = 154;
constexpr int16_t kVoiceLimitMenu = 155;
constexpr int16_t kAutoSaveMenu = 156;
constexpr int16_t kPane36Menu = 157;
constexpr int16_t kPane5Menu = 164;
// Item 12 stands for mode 9, since 12 - 3 = 9.
constexpr int16_t kLastPlayModeItem = 12;
constexpr int32_t kUnusedType = 4;
constexpr int32_t kLastType = kZoneLSes;


// The item of a stored value; a value outside the menu's values marks item 3.
int16_t ItemOf(int32_t value, int32_t last) {
  // With last = 1, value 1 marks item 4, while a stored 7 falls back to item 3 and so never marks
  // an item past the menu's values.
  return static_cast<int16_t>(value < 0 || value > last ? kFirstValueItem : value + kFirstValueItem);
}

// A two- or three-valued choice: pops up, writes the value and draws the pane's new picture.
template <typename Write, typename Picture>
void ChooseValue(int16_t pane, int16_t menu, int32_t current, int32_t last, Write write, Picture picture) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  const int16_t item = PopUpZoneChoice(menu, ItemOf(current, last));
  // Turns away a cancelled menu (0) and items outside the value range; with last = 2, items 3 to 5
  // pass and become 0 to 2.
  if (item < kFirstValueItem || item > last + kFirstValueItem) return;
  const int32_t value = item - kFirstValueItem;
  WriteZoneLive(*zone, ZoneLiveEdit::None, [&write, value](ZoneRecord& z) { write(z, value); });
  gSetupChanged = 1;
  // The picture is worked out from the record after the write, so it shows what was stored.
  DrawZonePicture(pane, picture(*zone));
}

// Voices pop-up: item 4 protects the zone; items 5 to 7 limit it to 8, 16 or 32 voices and any
// other item to 128.
int16_t VoiceLimitItem(const ZoneRecord& zone) {
  // Protection is tested first because a protected zone still holds a voice limit, which would
  // otherwise be marked instead.
  if (zone.play.isProtected != 0) return 4;
  switch (zone.play.voiceLimit) {
    case 8: return 5;
    case 16: return 6;
    case 32: return 7;
    default: return 3;
  }
}

int32_t VoiceLimitOf(int16_t item) {
  switch (item) {
    case 5: return 8;
    case 6: return 16;
    case 7: return 32;
    default: return 128;
  }
}

void ChooseVoiceLimit(int16_t pane) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  const int16_t item = PopUpZoneChoice(kVoiceLimitMenu, VoiceLimitItem(*zone));
  if (item == 0) return;
  WriteZoneLive(*zone, ZoneLiveEdit::None, [item](ZoneRecord& z) {
    if (item == 4) {
      // The voice limit is left as it was; protection is a separate field that takes precedence in
      // the menu.
      z.play.isProtected = 1;
      return;
    }
    // Choosing a limit also ends the protection, or the menu would go on marking item 4.
    z.play.isProtected = 0;
    z.play.voiceLimit = VoiceLimitOf(item);
  });
  gSetupChanged = 1;
  DrawZonePicture(pane, VoiceLimitPicture(*zone));
}

// The output bus or input pair menus: item n for bus or pair n - 1.
template <typename Write>
int32_t ChooseBus(int16_t menu, int32_t current, Write write) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return -1;
  // These menus have no offset of 3: bus 0 is item 1 and bus 3 is item 4.
  const int16_t item = PopUpZoneChoice(menu, static_cast<int16_t>(current + 1));
  // -1 tells the caller that nothing was chosen, so it leaves the pane's value and name alone.
  if (item < 1 || item > 4) return -1;
  const int32_t bus = item - 1;
  WriteZoneLive(*zone, ZoneLiveEdit::None, [&write, bus](ZoneRecord& z) { write(z, bus); });
  return bus;
}

}  // namespace

int16_t PopUpZoneChoice(int16_t menu, int16_t marked) {
  const Point at = GetGlobalMouse();
  // The check mark is set just for this pop-up and removed straight after it, so the menu carries
  // no old mark when it next opens for another zone.
  SetItemMark(menu, marked, kCheckMark);
  const int32_t choice = PopUpMenuSelect(menu, at.v, at.h, marked);
  SetItemMark(menu, marked, kNoMark);
  // The Menu Manager result holds the menu's ID in the high 16 bits and the item in the low 16:
  // menu 150, item 5 is 150 * 65536 + 5. Without a choice the high half is 0 and does not match.
  if (choice >> 16 != menu) return 0;
  return static_cast<int16_t>(choice & 0xFFFF);
}

void ChooseZoneType(int16_t) {
  ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  // Read while the zone still has its old type, because MarkEnvelopeRows needs them after the
  // write.
  const ZoneEnvelopeIndexes envelopes = EnvelopeIndexesOf(*zone);
  const int32_t old = zone->play.type;
  SaveZoneUndo();
  const int16_t item = PopUpZoneChoice(kTypeMenu, ItemOf(old, kLastType));
  if (item < kFirstValueItem) return;
  int32_t type = item - kFirstValueItem;
  // An item beyond the last type counts as Play.
  if (type > kLastType) type = kZonePlay;
  // Type 4 has no panel: the zone keeps its type.
  if (type == old || type == kUnusedType) return;
  WriteZoneLive(*zone, ZoneLiveEdit::None, [type](ZoneRecord& z) { z.play.type = type; });
  gSetupChanged = 1;
  MarkEnvelopeRows(envelopes, type == kZonePlay);
  // Each type has its own panel, so a single pane's picture would not be enough.
  ShowZonePanel();
  UpdateZoneLibraryCell();
}

void ChooseZonePlayMode(int16_t) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  const int32_t old = zone->playModeSetting;
  const int16_t item = PopUpZoneChoice(kPlayModeMenu, ItemOf(old, kLastPlayMode));
  if (item < kFirstValueItem || item > kLastPlayModeItem) return;
  const int32_t mode = item - kFirstValueItem;
  // Choosing the present mode again ends here, before ChangePlayMode runs and the panel is
  // redrawn.
  if (mode == old) return;
  // ChangePlayMode does the writing and can refuse; the setup is then not marked as changed and
  // the panel stays.
  if (!ChangePlayMode(*zone, old, mode)) return;
  gSetupChanged = 1;
  ShowZonePanel();
}

void ChooseRecZoneOption(int16_t pane) {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  ChooseValue(pane, kRecOptionMenu, zone->play.overdub, 1, [](ZoneRecord& z, int32_t v) { z.play.overdub = v; }, RecOptionPicture);
}

void ChooseZonePositionOption(int16_t pane) {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  ChooseValue(pane, kPositionMenu, zone->play.jumpToStart, 1,
              [](ZoneRecord& z, int32_t v) {
                z.play.jumpToStart = v;
                // Value 0 also moves the play position back to the zone's start, in the same
                // write, so the option and the position change together.
                if (v == 0) z.play.playPosition = z.play.start;
              },
              PositionOptionPicture);
}

void ChooseZonePane5Option(int16_t pane) {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  ChooseValue(pane, kPane5Menu, zone->continueSetting, 1, [](ZoneRecord& z, int32_t v) { z.continueSetting = v; }, Pane5OptionPicture);
}

void ChooseZoneLoopMode(int16_t pane) {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  // The end mode has three values, 0 to 2, on items 3 to 5.
  ChooseValue(pane, kLoopMenu, zone->play.endMode, 2, [](ZoneRecord& z, int32_t v) { z.play.endMode = v; }, LoopPicture);
}

void ChooseZonePane35Option(int16_t pane) {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  // Pane 35 has two meanings: saving for a Rec. zone, voices for any other type.
  if (zone->play.type != kZoneRec) return ChooseVoiceLimit(pane);
  ChooseValue(pane, kAutoSaveMenu, zone->play.autoSave, 1, [](ZoneRecord& z, int32_t v) { z.play.autoSave = v; }, AutoSavePicture);
}

void ChooseZonePane36Option(int16_t pane) {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  ChooseValue(pane, kPane36Menu, zone->noControlSetting, 1, [](ZoneRecord& z, int32_t v) { z.noControlSetting = v; }, Pane36OptionPicture);
}

void ChooseZoneOutput(int16_t) {
  const ZoneRecord* shown = ShownZone();
  if (shown == nullptr) return;
  const int32_t bus = ChooseBus(kOutputSelectMenuId, shown->outputSetting, [](ZoneRecord& z, int32_t b) {
    z.outputSetting = b;
    // The setting is what the editor draws and the play field is the zone's working copy; both are
    // written in one go so that they agree.
    z.play.outputBus = b;
  });
  if (bus < 0) return;
  // The pane's value is set apart from its text, because DrawZoneText receives just the name.
  if (Pane* p = PaneOf(kZoneEditorWindow, kOutputPane)) p->value = bus;
  DrawZoneText(kOutputPane, OutputBusName(bus));
}

void ChooseZoneInputOrLink(int16_t pane) {
  const ZoneRecord* shown = ShownZone();
  if (shown == nullptr) return;
  if (shown->play.type == kZonePlay) return ChooseLinkedZone(pane);
  const int32_t pair = ChooseBus(kInputSelectMenuId, shown->inputSetting, [](ZoneRecord& z, int32_t b) {
    z.inputSetting = b;
    z.play.inputPair = b;
  });
  if (pair < 0) return;
  if (Pane* p = PaneOf(kZoneEditorWindow, kInputOrLinkPane)) p->value = pair;
  DrawZoneText(kInputOrLinkPane, InputPairName(pair));
}
