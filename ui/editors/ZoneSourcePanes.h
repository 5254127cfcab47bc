// The handlers of the Load, LSes and Copy panels' own panes (55 to 62) put in the Zone editor's
// pane table.
#pragma once

// Main thread, before InitWindows.
void InstallZoneSourcePaneHandlers();
