// Zone undo, redo, copy and paste. The restored image is made ready aside (its link checked,
// its pointers fetched again) and put in place in one short hold of gEngineLock; voices keep
// their copy until their next note.
#include "ui/editors/ZoneUndo.h"

#include <cstring>

#include "app/menus/MenuBar.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/ZoneImageRelink.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/ZoneLiveEdit.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/services/SystemServices.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/editors/ZonePaneDrawing.h"

ZoneSnapshot gZoneUndo{-1, 0, 0, {}};
ZoneSnapshot gZoneRedo{-1, 0, 0, {}};
ZoneClipboard gZoneEditorClipboard{0, 0, {}};

namespace {

void SetUndoItem(const char* text) { SetMenuItemText(kEditMenuId, 1, text); }

// The zone as one consistent image: the audio thread writes some of its fields (the sounding
// voices, a recorded length) under the lock.
void TakeImage(ZoneRecord& image, const ZoneRecord& zone) {
  EngineLockHold hold;
  image = zone;
}

// `image` becomes the zone; what the audio thread counts in it stays.
void PutInPlace(ZoneRecord& zone, const ZoneRecord& image) {
  WriteZoneLive(zone, ZoneLiveEdit::None, [&image](ZoneRecord& z) {
    const int32_t sounding = z.play.soundingVoices;
    const int32_t used = z.usedInPreset;
    z = image;
    z.play.soundingVoices = sounding;
    z.usedInPreset = used;
  });
}

void Redraw() {
  ReshowShownZone();
  gSetupChanged = 1;
}

}  // namespace

void ResetZoneUndo() { gZoneUndo.state = -1; }

int32_t ZoneUndoState() {
  if (gZoneUndo.state != -1 && gZoneUndo.libraryChanges != gZoneLibraryChanges) gZoneUndo.state = -1;
  return gZoneUndo.state;
}

void SaveZoneUndo() {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  TakeImage(gZoneUndo.image, *zone);
  gZoneUndo.index = gShownZone;
  gZoneUndo.libraryChanges = gZoneLibraryChanges;
  gZoneUndo.state = 0;
  SetUndoItem("Undo");
  gSetupChanged = 1;
}

ZoneRecord* BeginZoneEdit() {
  if (ShownZone() == nullptr) return nullptr;
  SaveZoneUndo();
  return ShownZone();
}

void SaveZoneRedo() {
  if (const ZoneRecord* zone = ShownZone()) TakeImage(gZoneRedo.image, *zone);
}

void UndoRedoZone() {
  ZoneRecord* zone = ShownZone();
  if (zone == nullptr || ZoneUndoState() == -1 || gZoneUndo.index != gShownZone) return;
  ZoneRecord image;
  if (gZoneUndo.state == 0) {
    SaveZoneRedo();
    gZoneUndo.state = 1;
    SetUndoItem("Redo");
    image = gZoneUndo.image;
  } else {
    gZoneUndo.state = 0;
    SetUndoItem("Undo");
    image = gZoneRedo.image;
  }
  image.index = zone->index;
  RelinkZoneImage(image, gZoneUndo.index, gShownZone);
  PutInPlace(*zone, image);
  Redraw();
}

void CopyZone() {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  TakeImage(gZoneEditorClipboard.image, *zone);
  gZoneEditorClipboard.index = gShownZone;
  gZoneEditorClipboard.valid = 1;
}

void PasteZone() {
  if (gZoneEditorClipboard.valid == 0) {
    SysBeep(2);
    return;
  }
  ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  SaveZoneUndo();
  ZoneRecord image = gZoneEditorClipboard.image;
  image.index = zone->index;
  std::memcpy(image.name, zone->name, sizeof image.name);
  image.play.id = zone->play.id;
  image.colour = zone->colour;
  RelinkZoneImage(image, gZoneEditorClipboard.index, gShownZone);
  PutInPlace(*zone, image);
  Redraw();
}
