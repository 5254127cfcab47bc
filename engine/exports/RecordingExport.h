// Saving finished recordings as Sound Designer II files, and moving the recordings of a session
// into a folder of their own at the end. Main thread only (the periodic task and the quit).
#pragma once

#include <cstdint>

// The Option bit of the event modifiers the periodic task passes.
constexpr uint16_t kRecordingOptionModifier = 0x0800;

// Saves the pending gRecordingSaveRequest: with Option in `modifiers` into a file the user
// chooses, else as "Rec %03d" (gRecordingCounter) in Documents, which becomes gRecordingsFolder.
// Every outcome (written, cancelled, failed) clears the request and posts status message 4
// with its result; a failure on a chosen file is also shown with ReportFileError. A call made
// while its own dialog is open (from the periodic task inside it) does nothing.
void SaveRecording(uint16_t modifiers);

// With the write-recordings preference on, moves "Rec %03d" for every number after the stored
// counter up to gRecordingCounter from gRecordingsFolder into a new folder named from the date
// and time. A file that cannot be moved is skipped. Returns the result of the last move, the
// error of making the folder, or 0.
int MoveSessionRecordings();
