// The real program in this process under Xvfb, driven with real X input from a second thread:
// the Zone editor with a note sounding on its zone, a typed length, a dragged start, an
// Option-click on the start, Command-Z twice, Command-C on one zone and Command-V on another,
// and a link chosen through pane 10; checked in the records, the voice, Edit item 1 and a PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/StartUp.h"
#include "app/menus/MenuBar.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/WindowRegistry.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneDefaults.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "engine/voices/VoicePool.h"
#include "midi/queues/MidiDoors.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/editors/ZoneEditorPanes.h"

namespace {

constexpr int kDeadlineMs = 20000;
constexpr int32_t kKey = 60;

struct Region {
  int32_t start = -1;
  int32_t length = -1;
  int32_t startRemainder = -1;
};

Region RegionOf(int32_t zone) {
  return ReadOnMain<Region>([zone] {
    const ZoneRecord* z = zone < gZoneCount ? gZones[zone] : nullptr;
    return z != nullptr ? Region{z->play.absoluteStart, z->play.baseLength, z->startRemainder} : Region{};
  });
}

// The region start of the newest voice of zone 0 (read under the engine lock), -1 for none.
int32_t VoiceStart() {
  return ReadOnMain<int32_t>([] {
    EngineLockHold hold;
    for (Voice* v = gActiveVoices; v != nullptr; v = v->Next)
      if (v->Zone == gZones[0]) return v->ZoneCopy.start;
    return -1;
  });
}

std::string UndoItem() { return ReadOnMain<std::string>([] { return GetMenuItemText(kEditMenuId, 1); }); }

class ZoneRegionX11 : public testing::Test {
 protected:
  static bool Until(const std::function<bool()>& done) { return WaitUntil(done, kDeadlineMs); }
  // The screen point of a Zone editor pane's centre, `dv` below it.
  std::string Pane(int16_t pane, int dv = 0) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([pane, dv] {
      const Rect content = WindowContentRect(gWindows[kZoneEditorWindow].window);
      const Rect r = ZonePaneRect(pane);
      return ScreenPoint{content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2 + dv};
    });
    const ScreenPoint origin = screen_.Origin();
    return At({origin.x + p.x, origin.y + p.y});
  }
  static void Choose(const char* text) {
    const ScreenPoint item = PopUpItem(text, kDeadlineMs);
    ASSERT_GE(item.x, 0);
    ASSERT_TRUE(Xdotool("mousemove " + At(item) + " click 1"));
  }
  void Drive();
  XScreen screen_;
};

void ZoneRegionX11::Drive() {
  ASSERT_TRUE(screen_.Open());
  ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kDeadlineMs));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gAppReady != 0; }); }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));

  // A second zone, and key 60 of layer 1 playing zone 0.
  OnMain([] {
    auto* zone = static_cast<ZoneRecord*>(AllocClear(sizeof(ZoneRecord)));
    InitZoneRecord(*zone, gZoneCount);
    SetField(zone->name, "Second");
    EngineLockHold hold;
    gZones[gZoneCount++] = zone;
    PresetRecord* preset = gEditedPreset.load();
    preset->layerChannel[0] = 0;
    preset->keyZone[0][kKey] = 1;
    preset->keyZonePointer[0][kKey] = gZones[0];
  });
  OnMain([] { AppendMenuItemText(kZoneMenuId, BoundedField(gZones[1]->name)); });

  // Opened from the Windows menu.
  const ScreenPoint windows = ReadOnMain<ScreenPoint>([] { return ItemCentre(gDesktop.menuBar, "Windows", true); });
  ASSERT_GE(windows.x, 0);
  ASSERT_TRUE(Xdotool("mousemove " + At(windows) + " click 1"));
  Choose("Zone Editor");
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return gWindows[kZoneEditorWindow].open != 0; }); }));
  ASSERT_TRUE(screen_.WaitUntilStill(kDeadlineMs));
  ASSERT_EQ(ReadOnMain<int32_t>([] { return gShownZone; }), 0);

  // A note held on zone 0 through the MIDI doors; the silent device's callback starts it.
  OnMain([] { PostNote(0x90, kKey, 100); });
  ASSERT_TRUE(Until([] { return VoiceStart() >= 0; })) << "the note sounds";

  // 0.5 typed into the length: 22050 frames, heard at once by the note.
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kLengthPane) + " click 1"));
  ASSERT_TRUE(Xdotool("sleep 0.5 type 0.5"));
  ASSERT_TRUE(Xdotool("key Return"));
  ASSERT_TRUE(Until([] { return RegionOf(0).length == 22050; }));
  EXPECT_EQ(UndoItem(), "Undo");

  // The start dragged upwards: it grows in steps of 100 ms, and the voice follows.
  const int32_t before = RegionOf(0).start;
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kStartPane) + " mousedown 1"));
  ASSERT_TRUE(Xdotool("sleep 0.6 mousemove_relative -- 0 -30 sleep 0.3 mousemove_relative -- 0 -30 sleep 0.3"));
  ASSERT_TRUE(Xdotool("mouseup 1"));
  ASSERT_TRUE(Until([before] { return RegionOf(0).start > before; }));
  ASSERT_TRUE(Until([] { return ReadOnMain<bool>([] { return !Button(); }); }));
  const Region dragged = RegionOf(0);
  EXPECT_EQ(dragged.length, 22050);
  EXPECT_TRUE(Until([dragged] { return VoiceStart() == dragged.start; }));

  // Option (the Alt key) and a click on the start: the play position's unit, no remainder.
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kStartPane) + " keydown alt click 1 keyup alt"));
  ASSERT_TRUE(Until([] { return RegionOf(0).startRemainder == 0; }));
  const Region option = RegionOf(0);
  EXPECT_EQ(option.start % 1024, 0);
  EXPECT_TRUE(Until([option] { return VoiceStart() == option.start; }));

  // Command-Z twice: back to the dragged start, then forward to the Option one.
  ASSERT_TRUE(Xdotool("key ctrl+z"));
  ASSERT_TRUE(Until([dragged] { return RegionOf(0).start == dragged.start; }));
  EXPECT_TRUE(Until([] { return UndoItem() == "Redo"; }));
  ASSERT_TRUE(Xdotool("key ctrl+z"));
  ASSERT_TRUE(Until([option] { return RegionOf(0).start == option.start; }));
  EXPECT_TRUE(Until([] { return UndoItem() == "Undo"; }));

  // Command-C here, the right arrow to the second zone, Command-V there.
  ASSERT_TRUE(Xdotool("key ctrl+c"));
  ASSERT_TRUE(Xdotool("key Right"));
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gShownZone; }) == 1; }));
  ASSERT_TRUE(Xdotool("key ctrl+v"));
  ASSERT_TRUE(Until([option] { return RegionOf(1).start == option.start && RegionOf(1).length == 22050; }));
  EXPECT_EQ(ReadOnMain<std::string>([] { return std::string(BoundedField(gZones[1]->name)); }), "Second");

  // Pane 10 links the second zone to the first.
  const std::string first = ReadOnMain<std::string>([] { return std::string(BoundedField(gZones[0]->name)); });
  ASSERT_TRUE(Xdotool("mousemove " + Pane(kInputOrLinkPane) + " mousedown 1"));
  Choose(first.c_str());
  ASSERT_TRUE(Until([] { return ReadOnMain<int32_t>([] { return gZones[1]->play.linkedZone; }) == 0; }));
  EXPECT_TRUE(Until([] { return ReadOnMain<bool>([] { return PaneOf(kZoneEditorWindow, kStartPane)->state == kPaneInactive; }); }));

  OnMain([] { PostNote(0x80, kKey, 0); });
  ASSERT_TRUE(Until([] { return VoiceStart() < 0; })) << "the note ended";
  const std::string captures = VORN_CAPTURES;
  std::filesystem::create_directories(captures);
  EXPECT_TRUE(ReadOnMain<bool>([&] {
    return SaveWindowImage(gWindows[kZoneEditorWindow].window, (captures + "/zone-region-x11.png").c_str());
  }));
}

TEST_F(ZoneRegionX11, RegionFieldsUndoCopyPasteAndLinkWithRealInput) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
