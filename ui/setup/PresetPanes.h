// The Preset's own panes: its number and name, the pane values the keys show, the window title
// and the bold number while the working copy has unstored edits.
#pragma once

#include <string_view>

// The window's RefreshSetupRegions (the data side reaches it through its hook): puts the
// Preset number and the zone numbers of the 61 shown keys of the selected layer into the pane
// values; draws nothing.
void RefreshSetupPaneValues();
// The window title: the Setup file's name.
void ShowSetupWindowTitle();
// The data side's title hook: the Setup file's new name (UTF-8).
void SetSetupWindowTitleTo(std::string_view title);
// The name, erased and centred; the number, bold while the Preset is modified. A number
// outside 1..128 shows nothing.
void DrawPresetName();
void DrawPresetNumber();
// Draws the number bold or plain when gPresetModified changed since it was last drawn.
void ShowPresetModified();
