// The Setup window's images of one Voice Layer: the undo and redo images of the last edit and
// the clipboard. Each remembers where it was taken (Preset number, layer, view), which fields
// it holds and the Zone and Controller library counters, so that it is never written into
// another layer, and never gives back zone or Controller numbers a library change reused.
// Main thread, every global and function.
#pragma once

#include <cstdint>

#include "data/records/PresetRecord.h"

struct VoiceLayerSnapshot {
  int32_t state = -1;         // undo image: -1 nothing, 0 "Undo" offered, 1 "Redo" offered
  int32_t presetNumber = -1;  // gEditedPresetNumber when taken
  int32_t layer = -1;         // gSelectedVoiceLayer when taken
  int32_t view = 0;           // gTuningView when taken
  bool whole = false;         // every field; false: the key pitches only
  uint32_t zoneChanges = 0;
  uint32_t controllerChanges = 0;
  // Zone numbers only: the records are fetched from them when the image is applied, since a
  // record the image saw may have been freed since.
  int16_t zoneNumbers[kKeyCount] = {};
  uint8_t rangeKeys[kKeyCount] = {};
  int32_t routing[kRoutingSourceCount] = {};
  int32_t slotParameters[kRoutingDestinationCount] = {};
  int16_t controllerMap[kRoutingDestinationCount] = {};
  float keyPitches[kKeyCount] = {};
};

extern VoiceLayerSnapshot gPresetUndo;
extern VoiceLayerSnapshot gPresetRedo;
extern VoiceLayerSnapshot gLayerClipboard;  // state 0 once something was copied

// Takes the undo image of the selected layer of the shown Preset before an edit: the fields of
// the shown view. Edit item 1 reads "Undo"; in the key-map view the Setup is changed.
void SavePresetUndo();
// The same holding every field, whatever the view (Clear empties the keys in both views).
void SaveWholePresetUndo();
// Nothing to undo any more (state -1): the Preset or the followed layer changed.
void ResetPresetUndo();
// The undo state Edit item 1 follows (-1, 0 or 1).
int32_t PresetUndoState();

// Copies the selected layer of the shown Preset into `image` (all fields when `whole`).
void TakeLayerImage(VoiceLayerSnapshot& image, bool whole);
// True when the image was taken from the Preset and layer shown now, in the view shown now,
// and no Zone or Controller library change happened since.
bool ImageMatchesShownLayer(const VoiceLayerSnapshot& image);
// True when no Zone or Controller library change happened since the image was taken.
bool ImageCountersMatch(const VoiceLayerSnapshot& image);
// Writes the image into the selected layer of the shown Preset in one hold of gEngineLock:
// every field when `whole`, else the key pitches. Zone numbers beyond the library become no
// zone, Controller numbers beyond it none (their bits leave the routing); the used flag is
// recomputed. Then the Preset is modified and the window drawn anew.
void ApplyLayerImage(const VoiceLayerSnapshot& image, bool whole);
// What follows every write of the selected layer: modified, pane values, the shown view, the
// slot panes and the Mouse Control window.
void RedrawEditedLayer();
