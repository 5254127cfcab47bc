// The real program in this process under Xvfb, driven with real X input from a second thread:
// a DynL zone's slot dragged onto another slot and then out of the window, the cursors of the
// drag and the slots after each release checked, the window kept as a PNG.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/InitWindows.h"
#include "app/StartUp.h"
#include "app/drags/DragCursors.h"
#include "app/windows/WindowRegistry.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/records/SampleFileRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/SetupSession.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/app_x11/ZoneEditorOnScreen.h"
#include "tests/support/TempFolder.h"
#include "ui/editors/DynLSlots.h"
#include "ui/editors/ZoneEditorPanes.h"

namespace {

// The Sample Library entries the zone's slots hold: name and bytes per channel.
struct FileMade {
  const char* name;
  int32_t bytes;
};
constexpr FileMade kFiles[] = {{"Alpha", 20480}, {"Beta", 40960}, {"Gamma", 61440}};

// Zone 0 as a DynL zone with the three files in its slots (main thread).
void MakeDynLZone() {
  for (const FileMade& made : kFiles) {
    auto* file = static_cast<SampleFileRecord*>(AllocClear(sizeof(SampleFileRecord)));
    file->channels = 1;
    file->bytesPerChannel = made.bytes;
    file->file[6] = static_cast<uint8_t>(std::strlen(made.name));
    std::memcpy(file->file + 7, made.name, file->file[6]);
    gSampleFiles[gSampleFileCount++] = file;
  }
  ZoneRecord& zone = *gZones[0];
  EngineLockHold hold;
  zone.play.type = kZoneDynL;
  for (int32_t i = 0; i < 3; ++i) zone.dynSlots[i] = DynLoadSlot{gSampleFiles[i], i + 1, true};
  zone.dynSlotsUsed = 3;
  zone.lengthUnits = SumDynLLength(zone, DynLSlotsOf(zone)).units;
}

// Zone 0's used slots by file name.
std::string Order() {
  return ReadOnMain<std::string>([] {
    const ZoneRecord& zone = *gZones[0];
    std::string order;
    for (int32_t i = 0; i < zone.dynSlotsUsed; ++i) {
      const SampleFileRecord* file = zone.dynSlots[i].file;
      order += (i > 0 ? "," : "") + std::string(reinterpret_cast<const char*>(file->file + 7), file->file[6]);
    }
    return order;
  });
}

int16_t Cursor() { return ReadOnMain<int16_t>([] { return CurrentCursorId(); }); }

class DynLSlotsX11 : public ZoneEditorOnScreen {
 protected:
  // A point of the Zone editor's content (window coordinates) on the screen.
  ScreenPoint InEditor(int h, int v) const {
    const ScreenPoint p = ReadOnMain<ScreenPoint>([h, v] {
      const Rect content = WindowContentRect(gWindows[kZoneEditorWindow].window);
      return ScreenPoint{content.left + h, content.top + v};
    });
    const ScreenPoint origin = screen_.Origin();
    return {origin.x + p.x, origin.y + p.y};
  }
  ScreenPoint SlotPoint(int16_t pane) const {
    const Rect r = ReadOnMain<Rect>([pane] { return ZonePaneRect(pane); });
    return InEditor((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void Drive();
};

void DynLSlotsX11::Drive() {
  OpenZoneEditor();
  OnMain(MakeDynLZone);
  OnMain([] { ReshowZoneEditor(); });
  ASSERT_TRUE(Until([] {
    return ReadOnMain<bool>([] { return PaneOf(kZoneEditorWindow, kFirstDynLSlotPane)->state != kPaneInactive; });
  }));
  Capture("dynl-slots-before-x11");

  // Slot 0 onto slot 2: the can-drop cursor over the slots, then the two swap.
  const ScreenPoint third = SlotPoint(72);
  ASSERT_TRUE(Xdotool("mousemove " + At(SlotPoint(70)) + " mousedown 1 sleep 0.2 mousemove " +
                      At({third.x - 20, third.y - 1}) + " sleep 0.2 mousemove " + At(third)));
  EXPECT_TRUE(Until([] { return Cursor() == kCanDropCursor; })) << "cursor " << Cursor();
  ASSERT_TRUE(Xdotool("mouseup 1"));
  EXPECT_TRUE(Until([] { return Order() == "Gamma,Beta,Alpha"; })) << Order();
  EXPECT_TRUE(Until([] { return Cursor() == -1; })) << "the arrow after the drop";

  // Slot 1 out of the window: cursor 130 away from the slots, then the slot leaves the list.
  const ScreenPoint below = InEditor(60, ReadOnMain<int>([] {
    const Rect content = WindowContentRect(gWindows[kZoneEditorWindow].window);
    return content.bottom - content.top + 80;
  }));
  ASSERT_TRUE(Xdotool("mousemove " + At(SlotPoint(71)) + " mousedown 1 sleep 0.2 mousemove " +
                      At({below.x, below.y - 40}) + " sleep 0.2 mousemove " + At(below)));
  EXPECT_TRUE(Until([] { return Cursor() == kCrossCursor; })) << "cursor " << Cursor();
  ASSERT_TRUE(Xdotool("mouseup 1"));
  EXPECT_TRUE(Until([] { return Order() == "Gamma,Alpha"; })) << Order();
  EXPECT_EQ(ReadOnMain<int32_t>([] { return gZones[0]->lengthUnits; }), 40);
  EXPECT_TRUE(Until([] { return Cursor() == -1; }));
  Capture("dynl-slots-x11");
}

TEST_F(DynLSlotsX11, ASlotDraggedOntoAnotherSwapsAndOutOfTheWindowLeaves) {
  TempFolder folder;
  UseProgramHome(folder.path);
  EXPECT_EQ(RunProgramDrivenBy([this] { Drive(); }), 0);
}

}  // namespace
