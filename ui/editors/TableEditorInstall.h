// The Table editor's install step: its layout, draw callback, pane handlers and shell hooks.
#pragma once

// Main thread, before start-up.
void InstallTableEditorCode();
