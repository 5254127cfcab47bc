// The steps every Zone editor panel draws with: the shown zone, numbers, names of Tables,
// Envelopes and Patterns, and pictures into panes. Main thread; nothing is drawn while the
// window does not exist.
#pragma once

#include <cstdint>
#include <string_view>

struct ZoneRecord;

// gZones[gShownZone], or null when gShownZone is outside the library.
ZoneRecord* ShownZone();

// Sets the pane's value and draws it as an integer.
void DrawZoneInt(int16_t pane, int32_t value);
// Erases the pane and draws the Mac Roman text centred in it.
void DrawZoneText(int16_t pane, std::string_view macRoman);
// Erases the pane and draws the picture into it; 0 erases only (a choice without picture).
void DrawZonePicture(int16_t pane, int16_t picture);
// The pane is drawn again with the window's next update.
void InvalidateZonePane(int16_t pane);

// A Table reference: "Ignore" for -2, "Dynamic" for -1 where allowed, "--" below 1 and above
// gTableCount, else Table n's name.
void DrawZoneTableName(int16_t pane, int32_t number, bool dynamicAllowed);
// An Envelope by index into gEnvelopes: its name, the pane's value index + 1; "--" for an
// index outside the library.
void DrawZoneEnvelopeName(int16_t pane, int32_t index);
// A Pattern by its 1-based number: its name, "--" outside 1..gPatternCount.
void DrawZonePatternName(int16_t pane, int32_t number);
