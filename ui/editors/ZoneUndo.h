// The Zone editor's undo image of the last edited zone, its redo image and its clipboard zone,
// and the Edit commands on them.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"

struct ZoneSnapshot {
  int32_t state;            // -1 nothing to undo, 0 Undo offered, 1 Redo offered
  int32_t index;            // the gZones index the image was taken from
  uint32_t libraryChanges;  // gZoneLibraryChanges when it was taken
  ZoneRecord image;
};

struct ZoneClipboard {
  int32_t valid;  // 0 until the first Copy
  int32_t index;  // the zone it was copied from
  ZoneRecord image;
};

// Main thread, every global and function below.
extern ZoneSnapshot gZoneUndo;
extern ZoneSnapshot gZoneRedo;  // only its image is used
extern ZoneClipboard gZoneEditorClipboard;

// Nothing to undo (at layout); the clipboard is kept.
void ResetZoneUndo();
// gZoneUndo's state, -1 once the library changed under it.
int32_t ZoneUndoState();
// Before every edit of the shown zone: its image (copied in one hold of gEngineLock, so that
// the handlers can work from it), index and the library count; state 0, Edit item 1 "Undo",
// gSetupChanged.
void SaveZoneUndo();
void SaveZoneRedo();
// What every edit of the shown zone begins with: SaveZoneUndo, then the shown zone; null (and no
// snapshot) when gShownZone names none.
ZoneRecord* BeginZoneEdit();
// Edit item 1: the shown zone between its states before and after the last edit, keeping its
// index, its sounding voices' count and its in-Preset mark. Nothing for a snapshot of another
// zone; a snapshot taken before the Zone Library changed is dropped.
void UndoRedoZone();
void CopyZone();
// The clipboard's settings onto the shown zone, which keeps its index, name, id, colour,
// sounding voices' count and in-Preset mark; a beep and nothing else before the first Copy.
void PasteZone();
