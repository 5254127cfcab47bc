// The Setup file as a flat sequence of big-endian blocks: version, preferences, Preset presence
// and Presets, library references with the previous keyboard-map image, the eight aliases, the
// keyboard map, the Snap Sets, the Environments and the Sample editor view memories.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "data/setup/EnvironmentList.h"
#include "data/setup/KeyboardMap.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryReferences.h"
#include "data/setup/PreferencesRecord.h"
#include "data/records/SnapSetRecord.h"
#include "data/samples/SampleEditorViewMemory.h"

constexpr int32_t kSetupVersion = 120303;
constexpr int32_t kSetupVersion100402 = 100402;
constexpr int32_t kSetupVersion50802 = 50802;
constexpr size_t kSetupPresenceOffset = 3620;
constexpr size_t kSetupPresetsOffset = 4132;
constexpr size_t kSetupReferencesSize = 2496;  // the reference block and the previous map image
constexpr size_t kSnapSetsBlockSize = 6656;
constexpr size_t kSampleEditorViewMemoriesSize = 95024;
// The order in which the eight aliases follow the reference block.
constexpr int kSetupAliasSlots[8] = {0, 1, 2, 3, 6, 4, 8, 5};

// The keyboard-map image as it stood before the last save; block 5 repeats it.
extern uint8_t gSetupKeyboardMapImage[kKeyboardMapImageSize];

// A Setup file read into scratch memory, checked, before anything of it is stored. The Presets
// and their activity blocks are this image's own until they are moved into gPresets.
struct SetupFileImage {
  int32_t version = 0;
  PreferencesRecord preferences{};
  PresetRecord* presets[kMaxPresets] = {};  // null for empty slots
  StandardFileReply replies[kLibraryReferenceSlots];
  std::vector<uint8_t> aliases[kLibraryReferenceSlots];
  uint8_t previousKeyMap[kKeyboardMapImageSize] = {};
  // Blocks 7 to 10 may be cut short: the map and the Environments count only when whole, the
  // Snap Sets and view memories keep what arrived.
  bool keyMapRead = false;
  KeyboardMap keyMap{};
  int snapSetsRead = 0;
  SnapSetRecord snapSets[kMaxSnapSets]{};
  std::vector<uint8_t> cutSnapSet;  // what arrived of the Snap Set after the last whole one
  bool environmentsRead = false;
  EnvironmentList environments{};
  std::vector<SampleEditorViewMemory> viewMemories;  // the memories that arrived whole
  std::vector<uint8_t> cutViewMemory;  // what arrived of the memory after the last whole one

  SetupFileImage() = default;
  SetupFileImage(const SetupFileImage&) = delete;
  SetupFileImage& operator=(const SetupFileImage&) = delete;
  ~SetupFileImage();
};

// How a Setup file image reads.
enum class SetupImageStatus {
  Read,          // blocks 1 to 6 complete (7 to 10 as far as they go)
  WrongVersion,  // none of the three versions, or fewer than 4 bytes: nothing read
  Failed,        // accepted, but a Preset, an allocation or an alias did not read; `error` says
};

struct SetupImageResult {
  SetupImageStatus status = SetupImageStatus::Read;
  int error = 0;  // the first non-zero file result: -39 for a cut, -108 for memory
};

// Reads `bytes` into `out` (empty). Preset presence is any non-zero word; every Preset goes
// through its codec into a zeroed record with a fresh activity block. Alias sizes must be
// 0..65,535 and lie within the file. On Failed whatever was allocated is freed again.
SetupImageResult ReadSetupImage(std::span<const uint8_t> bytes, SetupFileImage& out);

// The file image of a Setup: version 120303, `preferences` (magic 201101, 0xD64..0xD87 zero),
// presence words 1, the present Presets, the reference block with the aliases' sizes followed by
// `previousKeyMap`, the aliases, then `keyMap`, the Snap Sets, Environments and view memories.
std::vector<uint8_t> EncodeSetupImage(const PreferencesRecord& preferences,
                                      PresetRecord* const (&presets)[kMaxPresets],
                                      const LibraryReferenceBlock& references,
                                      std::span<const uint8_t, kKeyboardMapImageSize> previousKeyMap,
                                      const KeyboardMap& keyMap,
                                      const SnapSetRecord (&snapSets)[kMaxSnapSets],
                                      const EnvironmentList& environments,
                                      const SampleEditorViewMemory (&views)[kViewMemoryCount]);
