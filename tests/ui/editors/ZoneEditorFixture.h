// The Zone editor's tests' fixture: the program's windows on the offscreen desktop with the
// windows' own code installed and the Zone editor started and in front, a drawing spy that
// keeps what was drawn into each pane, zones made to order, and helpers for clicks, the
// periodic refresh and pixels.
#pragma once

#include <QImage>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/MainEventLoop.h"
#include "app/PeriodicTask.h"
#include "app/menus/MenuCommands.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/Panes.h"
#include "app/windows/SetupWindowHooks.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "app/windows/ZoneEditorHooks.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/records/ZoneDefaults.h"
#include "data/records/ZoneRecord.h"
#include "platform/ui/drawing/DrawingSpy.h"
#include "platform/ui/drawing/Ports.h"
#include "tests/app/AppFixture.h"
#include "ui/WindowCode.h"
#include "ui/editors/ZoneEditorInit.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZoneShiftDisplay.h"

// What was drawn into one pane since the spy was last cleared.
struct PaneDrawing {
  std::vector<std::string> texts;  // UTF-8, in drawing order
  std::vector<int16_t> faces;      // the face of each text
  std::vector<int16_t> pictures;
};

inline std::map<int16_t, PaneDrawing> gPaneDrawings;
// Texts drawn at the pen (titles, labels, window texts), whatever pane they fall in.
inline std::vector<std::string> gLooseTexts;

// The pane a drawn box belongs to: the active pane whose rectangle it is, else any pane whose
// rectangle it is, else the first active pane that holds it; -1 for none.
inline int16_t PaneOfBox(const Rect& box) {
  int16_t exact = -1;
  int16_t holding = -1;
  for (int16_t pane = 1; pane < kZonePaneCount; ++pane) {
    const Rect r = ZonePaneRect(pane);
    if (r.right <= r.left) continue;
    const bool active = PaneOf(kZoneEditorWindow, pane)->state != kPaneInactive;
    if (r.left == box.left && r.top == box.top && r.right == box.right && r.bottom == box.bottom) {
      if (active) return pane;
      if (exact < 0) exact = pane;
    }
    if (active && holding < 0 && box.left >= r.left && box.top >= r.top && box.right <= r.right &&
        box.bottom <= r.bottom)
      holding = pane;
  }
  return exact >= 0 ? exact : holding;
}

inline void SpyText(const DrawnText& drawn) {
  if (drawn.window != gWindows[kZoneEditorWindow].window) return;
  if (!drawn.boxed) {
    gLooseTexts.push_back(drawn.utf8);
    return;
  }
  PaneDrawing& d = gPaneDrawings[PaneOfBox(drawn.box)];
  d.texts.push_back(drawn.utf8);
  d.faces.push_back(drawn.face);
}

inline void SpyPicture(const DrawnPicture& drawn) {
  if (drawn.window != gWindows[kZoneEditorWindow].window) return;
  gPaneDrawings[PaneOfBox(drawn.r)].pictures.push_back(drawn.id);
}

class ZoneEditorTest : public AppTest {
 protected:
  void SetUp() override {
    InstallWindowCode();
    AppTest::SetUp();
    ASSERT_TRUE(InitZoneEditor());
    ShowWindowInFront(kZoneEditorWindow);
    Pump();
    SetDrawingSpy(DrawingSpy{SpyText, SpyPicture});
    ClearDrawings();
    ClearPlaceholderCalls();
  }
  void TearDown() override {
    SetDrawingSpy(DrawingSpy{});
    gSetupWindowHooks = SetupWindowHooks{};
    gZoneEditorHooks = ZoneEditorHooks{};
    gAlternateZoneValuesShown = 0;
    gPreferences.showLengthInKSamples = 0;
    ClearAllLibraries();
    AppTest::TearDown();
  }

  static void ClearDrawings() {
    gPaneDrawings.clear();
    gLooseTexts.clear();
  }
  // The last text drawn into a pane, "" when none was.
  static std::string TextIn(int16_t pane) {
    const auto it = gPaneDrawings.find(pane);
    return it == gPaneDrawings.end() || it->second.texts.empty() ? "" : it->second.texts.back();
  }
  static int16_t FaceIn(int16_t pane) {
    const auto it = gPaneDrawings.find(pane);
    return it == gPaneDrawings.end() || it->second.faces.empty() ? -1 : it->second.faces.back();
  }
  // The last picture drawn into a pane, 0 when none was.
  static int16_t PictureIn(int16_t pane) {
    const auto it = gPaneDrawings.find(pane);
    return it == gPaneDrawings.end() || it->second.pictures.empty() ? 0 : it->second.pictures.back();
  }
  static bool DrewPicture(int16_t pane, int16_t id) {
    const auto it = gPaneDrawings.find(pane);
    if (it == gPaneDrawings.end()) return false;
    for (int16_t p : it->second.pictures)
      if (p == id) return true;
    return false;
  }
  static bool LooseText(const std::string& text) {
    for (const std::string& t : gLooseTexts)
      if (t == text) return true;
    return false;
  }

  // Appends a zone made as the Zone Library makes new ones, of a type and play mode.
  static ZoneRecord* AddZone(int32_t type, int32_t mode = 0, const char* name = nullptr) {
    auto* zone = static_cast<ZoneRecord*>(AllocClear(sizeof(ZoneRecord)));
    InitZoneRecord(*zone, gZoneCount);
    zone->play.type = type;
    zone->play.playMode = mode;
    if (name != nullptr) SetField(zone->name, name);
    gZones[gZoneCount++] = zone;
    return zone;
  }
  // Brings a zone into the editor as every caller does.
  static void Show(int32_t zone) {
    gZoneToEdit.store(zone);
    SyncZoneEditor();
  }
  static Pane* ZonePane(int16_t pane) { return PaneOf(kZoneEditorWindow, pane); }
  static bool Active(int16_t pane) { return ZonePane(pane)->state == kPaneNormal; }

  static Point Global(int h, int v) {
    const Rect r = WindowContentRect(gWindows[kZoneEditorWindow].window);
    return P(r.left + h, r.top + v);
  }
  static Point PaneCentre(int16_t pane) {
    const Rect r = ZonePaneRect(pane);
    return Global((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static void Click(Point global, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, modifiers, Q(global));
    Pump();
  }
  static QImage Image() { return PortImage(gWindows[kZoneEditorWindow].window); }
  static QRgb PixelAt(int h, int v) { return Image().pixel(h, v); }
  static void Capture(const std::string& name) {
    std::filesystem::create_directories(VORN_CAPTURES);
    EXPECT_TRUE(SaveWindowImage(gWindows[kZoneEditorWindow].window,
                                (std::string(VORN_CAPTURES) + "/" + name + ".png").c_str()));
  }
};
