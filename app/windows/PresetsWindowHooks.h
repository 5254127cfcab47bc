// How the shell reaches the Presets window's own code without depending on it: the Preset
// menu's commands and the data side's Preset rows, zone marks and sample-file links. The
// window's install step fills gPresetsWindowHooks; a null member does nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/hooks/DataUiHooks.h"

struct PresetsWindowHooks {
  // Preset menu items 1, 4, 6 and 7 (item 3, Store, is the data side's own).
  void (*selectPresetAtClick)() = nullptr;
  void (*storePresetAs)() = nullptr;
  void (*clearCurrentPreset)() = nullptr;
  void (*deletePreset)() = nullptr;
  void (*setPresetRows)(std::span<const std::string> rows, int selected) = nullptr;
  void (*setPresetRow)(int32_t slot, std::string_view row) = nullptr;
  void (*markZonesUsedByPresets)() = nullptr;
  void (*linkSampleFileToPreset)(SampleFileRecord* entry, int number, bool ask) = nullptr;
};

// Main thread: filled before InitWindows.
extern PresetsWindowHooks gPresetsWindowHooks;

// Main thread: runs a menu command's hook when one is installed.
void RunPresetsCommand(void (*command)());
// The data side's Preset rows, zone marks and links passed on to the Presets window's code.
void FillPresetsWindowHooks(DataUiHooks& hooks);
