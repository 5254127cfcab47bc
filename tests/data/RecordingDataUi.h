// A recording double of the window services the library code calls: scripted answers to the
// Load Library question, and a record of alerts, menus, list rows and refreshes.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "data/hooks/DataUiHooks.h"

struct RecordedDataUi {
  std::deque<bool> appendAnswers;  // taken in order; none left answers "Append"
  std::vector<int> questions;      // kinds asked
  std::vector<int> alerts;         // alert codes shown
  std::vector<int> fileErrors;     // ReportFileError codes
  std::vector<std::pair<std::string, std::string>> notes;  // title and text of note alerts
  std::map<LibraryMenu, std::vector<std::string>> menus;
  std::map<LibraryKind, std::vector<std::string>> rows;
  std::vector<std::string> bankItems;
  std::deque<int> saveAnswers;  // 1 Save, 2 Cancel, 3 Don't save; none left answers Save
  std::vector<std::string> saveQuestions;  // titles asked
  std::vector<std::string> presetRows;     // the Presets list as the last rebuild and stores left it
  std::deque<bool> yesNoAnswers;            // none left answers "No"
  std::vector<std::string> yesNoQuestions;  // title and text asked, one line
  int syncZoneEditor = 0;
  int markZonesUsed = 0;
  std::vector<DataWindow> redrawn;  // windows asked to redraw, in order
  int rebuildSampleList = 0;
};

class ScopedRecordingDataUi {
public:
  ScopedRecordingDataUi();
  ~ScopedRecordingDataUi();
  RecordedDataUi* operator->();
};
