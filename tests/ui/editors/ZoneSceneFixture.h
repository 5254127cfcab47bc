// The Zone editor's handlers over a playing engine: the offscreen windows of the handler tests
// with the MIDI tests' scene running on the offline device, so that notes go through the real
// dispatcher into the eight scene zones the editor shows and edits.
#pragma once

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/menus/PopupMenus.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "engine/voices/Voice.h"
#include "engine/voices/VoicePool.h"
#include "midi/queues/MidiDoors.h"
#include "tests/midi/NoteScene.h"
#include "tests/ui/editors/ZoneHandlerFixture.h"
#include "ui/editors/ZonePanels.h"

class ZoneSceneTest : public ZoneHandlerTest {
 protected:
  void SetUp() override {
    ZoneHandlerTest::SetUp();
    BuildPopupMenus();
    // The scene puts its own zones and Preset in place; the program's go back for their frees.
    std::copy(std::begin(gZones), std::end(gZones), std::begin(appZones_));
    appZoneCount_ = gZoneCount;
    appPreset_ = gPresets[0];
    appEditedPreset_ = gEditedPreset.load();
    scene_.SetUp();
  }
  void TearDown() override {
    scene_.TearDown();
    std::copy(std::begin(appZones_), std::end(appZones_), std::begin(gZones));
    gZoneCount = appZoneCount_;
    gPresets[0] = appPreset_;
    gEditedPreset.store(appEditedPreset_);
    ZoneHandlerTest::TearDown();
  }
  // Scene zone `index` of `type` and play mode, shown in the editor.
  static ZoneRecord& ShownScene(int32_t index, int32_t type, int32_t mode = 0) {
    ZoneRecord& zone = gSceneZones[index];
    zone.play.type = type;
    zone.play.playMode = zone.playModeSetting = mode;
    Show(index);
    ShowZonePanel();  // the same zone again, now of this type
    ClearDrawings();
    return zone;
  }
  // Key `key` on layer 0's channel 0 plays scene zone `zone`.
  static void MapKey(int32_t layer, uint8_t key, int32_t zone) { NoteScene::Map(layer, 0, key, key, zone); }
  static void Note(uint8_t key) { PostNote(0x90, key, 100); }
  static void Render(int32_t buffers = 1) { NoteScene::Render(buffers); }
  // The active voices playing the zone (by its id), at most `room` of them.
  static int VoicesOf(const ZoneRecord& zone, Voice** out, int room) {
    int n = 0;
    for (Voice* v = gActiveVoices; v != nullptr && n < room; v = v->Next)
      if (v->ZoneCopy.id == zone.play.id) out[n++] = v;
    return n;
  }

 private:
  // The scene's set-up and tear-down, run inside this fixture's.
  struct Scene : NoteScene {
    void TestBody() override {}
  };
  Scene scene_;
  ZoneRecord* appZones_[kMaxZones] = {};
  int32_t appZoneCount_ = 0;
  PresetRecord* appPreset_ = nullptr;
  PresetRecord* appEditedPreset_ = nullptr;
};
