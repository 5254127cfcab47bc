// Installs service hooks that record what the file code showed and asked, for one test's
// scope. Header only, so every test folder can use it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "data/hooks/DataUiHooks.h"

struct ShownAlert {
  std::string title, text, button;
};

struct SampleLink {
  SampleFileRecord* entry = nullptr;
  int number = 0;
  bool ask = false;
};

struct RecordedAlerts {
  std::vector<ShownAlert> notes;
  int arrowCursors = 0;
  std::vector<std::string> notYetAvailable;  // names of the files
  std::vector<int> fileErrors;               // codes given to the "File Error!" alert
  std::vector<SampleLink> links;
  std::vector<std::pair<int, std::string>> fileMenuTexts;
  // Dialog 138: each click is an item and whether it was released inside; the dialog answers
  // the first item the filter accepts, else `dialogEndItem` (0: the dialog was not shown).
  std::deque<std::pair<int, bool>> dialogClicks;
  int dialogEndItem = 0;
};

inline RecordedAlerts gRecordedAlerts;

inline int RecordNote(std::string_view title, std::string_view text, std::string_view button) {
  gRecordedAlerts.notes.push_back({std::string(title), std::string(text), std::string(button)});
  return 1;
}

inline void RecordArrow() { ++gRecordedAlerts.arrowCursors; }

inline int RecordNotYetAvailable(const FileSpec& file) {
  gRecordedAlerts.notYetAvailable.push_back(file.name);
  return -1;
}

inline void RecordFileError(int code) { gRecordedAlerts.fileErrors.push_back(code); }

inline int ScriptedSaveBufferDialog(SaveBufferChoiceFilterProc filter) {
  for (; !gRecordedAlerts.dialogClicks.empty(); gRecordedAlerts.dialogClicks.pop_front()) {
    const auto [item, inside] = gRecordedAlerts.dialogClicks.front();
    if (const int hit = filter(item, inside); hit != 0) {
      gRecordedAlerts.dialogClicks.pop_front();
      return hit;
    }
  }
  return gRecordedAlerts.dialogEndItem;
}

inline void RecordLink(SampleFileRecord* entry, int number, bool ask) {
  gRecordedAlerts.links.push_back({entry, number, ask});
}

inline void RecordFileMenuText(int item, std::string_view text) {
  gRecordedAlerts.fileMenuTexts.emplace_back(item, std::string(text));
}

class ScopedRecordingAlerts {
public:
  ScopedRecordingAlerts() {
    gRecordedAlerts = RecordedAlerts{};
    DataUiHooks hooks;
    hooks.showNoteAlert = RecordNote;
    hooks.showArrowCursor = RecordArrow;
    hooks.showNotYetAvailable = RecordNotYetAvailable;
    hooks.reportFileError = RecordFileError;
    hooks.runSaveBufferDialog = ScriptedSaveBufferDialog;
    hooks.linkSampleFileToPreset = RecordLink;
    hooks.setFileMenuItemText = RecordFileMenuText;
    SetDataUiHooks(hooks);
  }
  ~ScopedRecordingAlerts() { SetDataUiHooks(DataUiHooks{}); }
  ScopedRecordingAlerts(const ScopedRecordingAlerts&) = delete;
  ScopedRecordingAlerts& operator=(const ScopedRecordingAlerts&) = delete;
  RecordedAlerts* operator->() { return &gRecordedAlerts; }
};
