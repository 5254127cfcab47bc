// Meta Control's install step: its layout, drawing and pane handlers in the registry, and its
// answers to the periodic task's remote requests.
#pragma once

// Main thread, before InitWindows.
void InstallMetaControlCode();
