// Installs alert hooks that record what the file code showed, for one test's scope.
#pragma once

#include <string>
#include <vector>

#include "data/DataUiHooks.h"

struct ShownAlert {
  std::string title, text, button;
};

struct RecordedAlerts {
  std::vector<ShownAlert> notes;
  int arrowCursors = 0;
  std::vector<std::string> notYetAvailable;  // names of the files
};

class ScopedRecordingAlerts {
public:
  ScopedRecordingAlerts();
  ~ScopedRecordingAlerts();
  RecordedAlerts* operator->();
};
