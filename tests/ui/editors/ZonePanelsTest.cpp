// The Zone editor's panels: the pane states each zone kind gets, switching between panels
// leaving nothing clickable behind, the pane answering at shared rectangles, and the window's
// background and size per panel.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

#include "tests/ui/editors/ZoneEditorFixture.h"
#include "ui/editors/ZoneEditorPictures.h"

namespace {

struct PanelCase {
  const char* name;
  int32_t type;
  int32_t mode;
  int32_t filterView;
  int16_t background;
  int16_t height;
  std::initializer_list<int16_t> active;  // of the panes the panels switch
};

std::set<int16_t> Range(int16_t first, int16_t last) {
  std::set<int16_t> s;
  for (int16_t p = first; p <= last; ++p) s.insert(p);
  return s;
}

std::set<int16_t> Expand(std::initializer_list<int16_t> listed) {
  // Pairs (a, -b) in the list mean a..b.
  std::set<int16_t> s;
  const int16_t* it = listed.begin();
  while (it != listed.end()) {
    const int16_t first = *it++;
    if (it != listed.end() && *it < 0) {
      for (int16_t p : Range(first, static_cast<int16_t>(-*it))) s.insert(p);
      ++it;
    } else {
      s.insert(first);
    }
  }
  return s;
}

const PanelCase kPanels[] = {
    {"Play", kZonePlay, 0, 0, kPlayBackground, 136, {3, -5, 8, 10, 12, 26, -44}},
    {"Play with filter", kZonePlay, 3, 1, kPlayFilterBackground, 196, {3, -5, 8, 10, 12, -44}},
    {"mode 9", kZonePlay, 9, 0, kWaveMixBackground, 136, {3, -5, 8, 12, 32, -44, 78, 79, 81, 82}},
    {"mode 9 with filter", kZonePlay, 9, 1, kWaveMixFilterBackground, 196, {3, -5, 8, 12, -25, 32, -42, 78, 79, 81, 82}},
    {"Rec.", kZoneRec, 0, 0, kPlayBackground, 136, {2, 4, 5, 8, 10, 26, -31, 34, 35, 36, 45, -54}},
    {"Load", kZoneLoad, 0, 0, kPlayBackground, 136, {26, 28, 55, 56, 57}},
    {"DynL", kZoneDynL, 0, 0, kDynLBackground, 196, {5, 26, -29, 36, 63, -77}},
    {"Copy", kZoneCopy, 0, 0, kPlayBackground, 136, {26, 28, 60, 61, 62}},
    {"LSes", kZoneLSes, 0, 0, kPlayBackground, 136, {26, 28, 59}},
};

const std::set<int16_t> kAlwaysActive = {1, 6, 7, 9, 11, 80, 83};

TEST_F(ZoneEditorTest, EveryPanelMakesExactlyItsPanesActive) {
  for (const PanelCase& c : kPanels) {
    SCOPED_TRACE(c.name);
    ZoneRecord* zone = AddZone(c.type, c.mode);
    zone->filterPanelShown = c.filterView;
    Show(gZoneCount - 1);
    const std::set<int16_t> active = Expand(c.active);
    for (int16_t pane = 1; pane < 84; ++pane) {
      const bool expected = active.count(pane) != 0 || kAlwaysActive.count(pane) != 0;
      EXPECT_EQ(ZonePane(pane)->state, expected ? kPaneNormal : kPaneInactive) << "pane " << pane;
    }
    EXPECT_EQ(gWindows[kZoneEditorWindow].background, c.background);
    const Rect content = WindowContentRect(gWindows[kZoneEditorWindow].window);
    EXPECT_EQ(content.right - content.left, 496);
    EXPECT_EQ(content.bottom - content.top, c.height);
    Pump();
    Capture(std::string("panel-") + std::to_string(&c - kPanels));
  }
}

// Switching from one panel to the next: the pane at each point is the new panel's.
TEST_F(ZoneEditorTest, SwitchingPanelsLeavesNoStalePaneClickable) {
  struct Step {
    const char* name;
    int32_t fromType, toType, toMode, toFilter;
    std::initializer_list<int16_t> answering;  // panes that must answer at their centre
    std::initializer_list<int16_t> silent;     // panes that must not
  };
  const Step steps[] = {
      {"Copy to LSes", kZoneCopy, kZoneLSes, 0, 0, {59, 26, 28}, {60, 61, 62}},
      {"Load to mode 9", kZoneLoad, kZonePlay, 9, 0, {34, 35, 4, 5, 36, 78, 79}, {55, 56, 57, 26, 28}},
      {"Load to Play with filter", kZoneLoad, kZonePlay, 0, 1, {8, 10, 13, 18, 26}, {55, 56, 57}},
      {"Rec. to Play", kZoneRec, kZonePlay, 0, 0, {3, 41, 39, 37, 43}, {2, 45, 47, 49, 51}},
      {"DynL to Rec.", kZoneDynL, kZoneRec, 0, 0, {2, 45, 47, 53}, {63, 64, 65, 69, 70}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    AddZone(s.fromType);
    Show(gZoneCount - 1);
    ZoneRecord* to = AddZone(s.toType, s.toMode);
    to->filterPanelShown = s.toFilter;
    Show(gZoneCount - 1);
    for (int16_t pane : s.answering) EXPECT_EQ(FindPaneAt(PaneCentre(pane), kZoneEditorWindow), pane);
    for (int16_t pane : s.silent) {
      const int16_t found = FindPaneAt(PaneCentre(pane), kZoneEditorWindow);
      EXPECT_NE(found, pane);
      if (found >= 0) {
        EXPECT_EQ(ZonePane(found)->state, kPaneNormal);
      }
    }
  }
}

// A zone of a type no panel has keeps the panel, and only its number is drawn.
TEST_F(ZoneEditorTest, ATypeWithoutPanelKeepsThePanel) {
  AddZone(kZoneCopy);
  Show(1);
  ZoneRecord* odd = AddZone(kZoneCopy, 0, "Odd");
  odd->play.type = 4;
  ClearDrawings();
  Show(2);
  EXPECT_EQ(gShownZone, 2);
  EXPECT_TRUE(Active(60));
  EXPECT_EQ(TextIn(kZoneNumberPane), "3");
  EXPECT_EQ(TextIn(kZoneNamePane), "");
}

}  // namespace
