// The key map tests' fixture: the Setup window in front with six zones of their own in the
// library (zone n has colour n, so every zone paints its keys differently), the key names
// built, no voices, the undo images empty, and helpers for points on keys, their pixels, the
// notes posted and scripted drags.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "data/records/ColourTables.h"
#include "data/records/KeyNames.h"
#include "data/records/ZoneRecord.h"
#include "engine/voices/VoicePool.h"
#include "midi/queues/MidiQueues.h"
#include "tests/app/fields/FieldFixture.h"
#include "tests/ui/setup/SetupFixture.h"
#include "data/libraries/EditorSelection.h"
#include "ui/setup/KeyGeometry.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/VoiceLayerSnapshot.h"

class KeyMapTest : public SetupWindowTest {
 protected:
  static constexpr int kZones = 6;

  void SetUp() override {
    SetupWindowTest::SetUp();
    BuildKeyNames();
    savedCount_ = gZoneCount;
    std::copy(gZones, gZones + kZones, savedZones_);
    for (int n = 0; n < kZones; ++n) {
      zones_[n] = ZoneRecord{};
      zones_[n].index = n;
      zones_[n].colour = n + 1;
      gZones[n] = &zones_[n];
    }
    gZoneCount = kZones;
    savedActive_ = gActiveVoices;
    gActiveVoices = nullptr;
    gPresetUndo = VoiceLayerSnapshot{};
    gPresetRedo = VoiceLayerSnapshot{};
    gLayerClipboard = VoiceLayerSnapshot{};
    DrainNotes();
  }
  void TearDown() override {
    EXPECT_EQ(UnrunScriptSteps(), 0) << "script steps the handler never reached";
    gActiveVoices = savedActive_;
    std::copy(savedZones_, savedZones_ + kZones, gZones);
    gZoneCount = savedCount_;
    for (int l = 0; l < kVoiceLayerCount; ++l)
      for (int k = 0; k < kKeyCount; ++k) Map(l, k, 0);
    SetupWindowTest::TearDown();
  }

  // Layer `layer` key `key` plays zone `n` (0: none), as a loaded Setup holds it.
  static void Map(int layer, int key, int n, int rangeKey = -1) {
    gCurrentPreset.keyZone[layer][key] = static_cast<int16_t>(n);
    gCurrentPreset.keyZonePointer[layer][key] = n >= 1 && n <= gZoneCount ? gZones[n - 1] : nullptr;
    gCurrentPreset.rangeKey[layer][key] = static_cast<uint8_t>(rangeKey >= 0 ? rangeKey : key);
  }
  static void MapRun(int layer, int first, int last, int n) {
    for (int k = first; k <= last; ++k) Map(layer, k, n, first);
  }
  static void ShowAnew() {
    RefreshSetupPaneValues();
    InvalWindow(gWindows[kSetupWindow].window);
    Pump();
  }

  static int16_t PaneOfKey(int key) { return static_cast<int16_t>(kFirstKeyPane + key - gKeyboardFirstKey); }
  // A point well inside a shown key (window coordinates): a white key's lower part, a black
  // key's middle; `dv` moves it up or down.
  static Point KeyPoint(int key, int dv = 0) {
    const KeyShape shape = KeyShapeOf(PaneOfKey(key));
    const Rect r = shape.black || shape.lower.bottom <= shape.lower.top ? shape.upper : shape.lower;
    return Point{static_cast<int16_t>((r.top + r.bottom) / 2 + dv), static_cast<int16_t>((r.left + r.right) / 2)};
  }
  static Point GlobalKey(int key, int dv = 0) {
    const Point p = KeyPoint(key, dv);
    return Global(p.h, p.v);
  }
  static QRgb KeyPixel(int key) {
    const Point p = KeyPoint(key);
    return PixelAt(p.h, p.v) & 0xFFFFFF;
  }
  static QRgb Rgb(const RGBColor& c) {
    return (static_cast<uint32_t>(c.red >> 8) << 16) | (static_cast<uint32_t>(c.green >> 8) << 8) | (c.blue >> 8u);
  }
  static QRgb ZonePixel(int n) { return Rgb(gZoneColours[ColourEntryOf(n)]); }
  static QRgb DefaultPixel(int key) { return Rgb(gKeyPaneColours[PaneOfKey(key)]); }

  // The notes posted since the last look, as "90 3c 7f" strings.
  static std::vector<std::string> DrainNotes() {
    std::vector<std::string> notes;
    MidiEvent e{};
    while (PopEvent(gNoteQueue, e)) {
      char text[16];
      std::snprintf(text, sizeof text, "%02x %02x %02x", e.status, e.data1, e.data2);
      notes.emplace_back(text);
    }
    return notes;
  }

  // Voice i sounds `key` on `channel` for `layer`, newest first; `endMode` 2 ignores note-off.
  static Voice& Sound(int i, int channel, int key, int layer = 0, int endMode = 0, int type = 0) {
    Voice& v = gVoices[i];
    v.Channel = channel;
    v.Key = key;
    v.Layer = layer;
    v.KeyHeld = 1;
    v.ZoneCopy.endMode = endMode;
    v.ZoneCopy.type = type;
    v.AmpEnvelope.Stage = kStageAttack;
    v.FadeOut = 0;
    v.Next = gActiveVoices;
    gActiveVoices = &v;
    return v;
  }

  ZoneRecord zones_[kZones];
  ZoneRecord* savedZones_[kZones] = {};
  int32_t savedCount_ = 0;
  Voice* savedActive_ = nullptr;
};
