// A small playing scene for the MIDI tests: the engine on the offline device with the
// dispatcher installed, eight zones made in code and the current Preset mapping them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "data/records/ControllerRecord.h"
#include "data/records/ZoneRecord.h"
#include "engine/voices/Voice.h"
#include "midi/queues/MidiEvent.h"

constexpr int32_t kSceneZones = 8;
constexpr int32_t kSceneFrames = 64;
constexpr int32_t kSceneControllers = 8;

extern ZoneRecord gSceneZones[kSceneZones];

struct NoteScene : ::testing::Test {
  void SetUp() override;
  void TearDown() override;

  // Maps keys lo..hi of `layer` to scene zone `zone` and puts the layer on `channel`.
  static void Map(int32_t layer, int32_t channel, int32_t lo, int32_t hi, int32_t zone);
  // Renders `buffers` buffers; MIDI posted before is dispatched after the first of them.
  static void Render(int32_t buffers = 1);
  // Voices on the active list, newest first.
  static int32_t ActiveCount();
  static Voice* Active(int32_t index);
  // Adds a Controller to the library and returns it: a MIDI source listening to `source` (a
  // ControllerSource), or a modulator (source -1) with the id 500 + its number.
  static ControllerRecord& AddController(int32_t kind, int32_t source = -1);
  // Routes Controller `k` (its index in gControllers) of `layer` to modulation slot `slot`, so
  // that every voice the layer starts holds a copy of it there. The recording-only slots
  // (Erase, Threshold, ...) show what reached a playing voice without changing its sound.
  static void RouteToSlot(int32_t layer, int32_t k, int32_t slot);
  // The copy of a Controller that `voice` holds in `slot`.
  static const ControllerRecord& HeldCopy(const Voice& voice, int32_t slot);
  // Puts in place of the dispatcher one that lets the Midi Processors work as the dispatcher
  // does and then takes every channel message from its queue into a log, in the order the
  // audio thread takes them.
  static void LogChannelDispatch();
  // The channel messages the logging dispatch took so far.
  static std::span<const MidiEvent> DispatchedChannelMessages();
};
