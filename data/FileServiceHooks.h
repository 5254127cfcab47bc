// Services of the window framework and the library windows that the file code calls: the note
// alert, the arrow cursor and the "not yet available" alert. Until those are built, stand-ins
// write to stderr; the framework and tests install their own. Main thread only.
#pragma once

#include <string_view>

#include "platform/files/FileSpec.h"

struct FileServiceHooks {
  // Shows a note alert; returns the item hit (1 for the default button).
  int (*showNoteAlert)(std::string_view title, std::string_view text, std::string_view button) =
      nullptr;
  void (*showArrowCursor)() = nullptr;
  // Alert 110 for a file kind the program cannot read yet; returns -1.
  int (*showNotYetAvailable)(const FileSpec& file) = nullptr;
};

// A null member keeps the stand-in.
void SetFileServiceHooks(const FileServiceHooks& hooks);

int ShowNoteAlert(std::string_view title, std::string_view text, std::string_view button);
void ShowArrowCursor();
int ShowNotYetAvailable(const FileSpec& file);
