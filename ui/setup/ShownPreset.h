// The Preset the Setup window shows, taken together with its slot number, so that an edit that
// waits for the user (a tracking loop, a text field, a question) commits only to the Preset it
// began on: a program change meanwhile shows another Preset and the edit is dropped.
#pragma once

#include <cstdint>

#include "data/records/PresetRecord.h"

struct ShownPreset {
  PresetRecord* preset = nullptr;
  int32_t number = -1;
};

// gEditedPreset and gEditedPresetNumber now.
ShownPreset TakeShownPreset();
// True while the window still shows the same Preset in the same slot.
bool IsStillShown(const ShownPreset& shown);

// What the window draws of the shown Preset's selected layer and layer buttons, copied in one
// short hold of gEngineLock (a program change rewrites the working copy on the audio thread).
struct ShownLayers {
  int32_t channel[kVoiceLayerCount] = {};
  bool mapped[kVoiceLayerCount] = {};  // the layer has a zone on some key
};
ShownLayers CopyShownLayers();
// Copies the shown Preset's name, NUL-terminated, into `name`; empty without a Preset.
void CopyShownName(char (&name)[16]);
