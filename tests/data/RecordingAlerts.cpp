// Alert hooks that record instead of showing.
#include "RecordingAlerts.h"

namespace {

// The hooks below are free functions with no object to write to, so they share this one record.
RecordedAlerts gRecorded;

int RecordNote(std::string_view title, std::string_view text, std::string_view button) {
  gRecorded.notes.push_back({std::string(title), std::string(text), std::string(button)});
  return 1;
}

void RecordArrow() { ++gRecorded.arrowCursors; }

int RecordNotYetAvailable(const FileSpec& file) {
  gRecorded.notYetAvailable.push_back(file.name);
  return -1;
}

}  // namespace

ScopedRecordingAlerts::ScopedRecordingAlerts() {
  // Drops whatever an earlier scope recorded before the hooks go live.
  gRecorded = RecordedAlerts{};
  DataUiHooks hooks;
  hooks.showNoteAlert = RecordNote;
  hooks.showArrowCursor = RecordArrow;
  hooks.showNotYetAvailable = RecordNotYetAvailable;
  SetDataUiHooks(hooks);
}

// Installs default hooks, not the ones found at construction, so a nested scope would end the
// outer one's recording.
ScopedRecordingAlerts::~ScopedRecordingAlerts() { SetDataUiHooks(DataUiHooks{}); }

RecordedAlerts* ScopedRecordingAlerts::operator->() { return &gRecorded; }
