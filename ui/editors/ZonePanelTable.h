// The Zone editor's panels as data: which panel a zone gets, its background and pane-83
// picture, its title and the panes it makes active.
#pragma once

#include <cstdint>

struct ZoneRecord;

enum class ZonePanel : uint8_t { Play, PlayFilter, WaveMix, WaveMixFilter, Rec, Load, DynL, Copy, LSes };
constexpr int kZonePanelCount = 9;

// The panel of a zone by its type, play mode and filter view; false for a type no panel has.
bool PanelOfZone(const ZoneRecord& zone, ZonePanel* panel);

struct ZonePanelLook {
  int16_t background;     // picture under the panes
  int16_t panePicture;    // picture of pane 83, 0 for none
  const char* title;      // the panel title, Mac Roman
};
const ZonePanelLook& LookOf(ZonePanel panel);

// Panes 1, 6, 7, 9, 11, 80 and 83 are active in every panel; of 2..5, 8, 10, 12..79, 81 and
// 82 the panel's own are; the others (0, 84..127) have no area.
bool PaneActiveIn(ZonePanel panel, int16_t pane);
bool PaneSwitched(int16_t pane);  // one whose state the panels set
