// Services of the window framework and the library windows that the file code calls: alerts,
// cursors, the Save Buffer dialog, the Sample Library list, Preset links and the File menu's
// recording item. Until those are built, stand-ins write to stderr or do nothing; the framework
// and tests install their own. Main thread only.
#pragma once

#include <string_view>

#include "platform/files/FileSpec.h"

struct SampleFileRecord;

// Dialog 138's filter: the item a click was tracked in and whether the mouse was released
// inside it; answers the item the click chooses, or 0 when the click does nothing.
using SaveBufferChoiceFilterProc = int (*)(int item, bool releasedInside);

struct FileServiceHooks {
  // Shows a note alert; returns the item hit (1 for the default button).
  int (*showNoteAlert)(std::string_view title, std::string_view text, std::string_view button) =
      nullptr;
  void (*showArrowCursor)() = nullptr;
  // Alert 110 for a file kind the program cannot read yet; returns -1.
  int (*showNotYetAvailable)(const FileSpec& file) = nullptr;
  // The general "File Error!" alert for a file result code.
  void (*reportFileError)(int code) = nullptr;
  void (*showWatchCursor)() = nullptr;
  // Runs dialog 138 until an item of 2 or more is hit; clicks on items go through `filter`.
  // Returns the item hit (0 when the dialog could not be shown).
  int (*runSaveBufferDialog)(SaveBufferChoiceFilterProc filter) = nullptr;
  // Rebuilds the Sample Library list after an entry was added or changed.
  void (*rebuildSampleList)() = nullptr;
  // Links Sample Library entry `number` (1-based) to the Preset of gClickedPresetRow.
  void (*linkSampleFileToPreset)(SampleFileRecord* entry, int number, bool ask) = nullptr;
  // Sets the text of File menu item `item`.
  void (*setFileMenuItemText)(int item, std::string_view text) = nullptr;
};

// A null member keeps the stand-in.
void SetFileServiceHooks(const FileServiceHooks& hooks);

int ShowNoteAlert(std::string_view title, std::string_view text, std::string_view button);
void ShowArrowCursor();
void ShowWatchCursor();
int ShowNotYetAvailable(const FileSpec& file);
void ReportFileError(int code);
int RunSaveBufferDialog(SaveBufferChoiceFilterProc filter);
void RebuildSampleList();
void LinkSampleFileToPreset(SampleFileRecord* entry, int number, bool ask);
void SetFileMenuItemText(int item, std::string_view text);
