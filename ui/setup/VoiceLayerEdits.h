// The Edit commands with the Setup window in front: Undo or Redo, Copy, Paste, and Clear
// (also the Delete key), each on the selected layer of the shown Preset. Main thread.
#pragma once

// Undo and Redo alternate between the layer before and after the last edit, while the undo
// image belongs to the shown Preset, layer and view and no library change came between.
void UndoRedoPreset();
// The selected layer into the clipboard: the fields of the shown view.
void CopyVoiceLayer();
// The clipboard into the selected layer: of its fields, those the shown view edits. An empty
// clipboard, or one a Zone or Controller library change dropped, beeps and changes nothing.
void PasteVoiceLayer();
// Empties the selected layer in both views: keys, routing, slots and Controllers, the pitches
// chromatic; the zones first lose what the layer's slots modulated. The undo image holds every
// field, so that Undo gives the whole layer back.
void ClearVoiceLayer();
