// The replies and the folder the exports and recordings use, and the names the program gives
// their files. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/files/StandardFileReply.h"
#include "platform/Clock.h"

// Sample Buffer, selection and Output Buffer files; the Sample Library entry is made from its file.
extern StandardFileReply gBufferFileReply;
// A recording saved through the dialog.
extern StandardFileReply gRecordingFileReply;
// The folder of recordings under their automatic names (empty until known): the Setup file's
// folder when one is opened or saved under a new name, Documents when a recording is saved.
extern std::string gRecordingsFolder;

// The buffer file saved beside a Setup: the Setup's name with its last three characters replaced
// by "Buf". A name shorter than three characters, or one already ending in "Buf", would name the
// Setup file itself; it gets " Buf" added instead.
std::string BufferFileName(std::string_view setupName);

// "Rec 007" for recording 7.
std::string RecordingFileName(int32_t number);

// "25-12-2024 Output 9h5m": day, month, year, hour, minute.
std::string OutputFileName(const CalendarTime& time);

// "25-12-2024 Recordings 9h5m", the folder the recordings of a session are moved into.
std::string SessionRecordingsFolderName(const CalendarTime& time);
