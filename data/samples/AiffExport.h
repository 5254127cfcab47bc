// Writing frames of the Output Buffer as an AIFF file named by a reply. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "data/files/StandardFileReply.h"

// Writes `frames` (interleaved stereo, native) as a 16-bit stereo 44,100 Hz AIFF file. A new
// name is created exclusively; with the reply's replacing flag the file is written to a
// temporary file exchanged with it. A failure to create or write is shown with
// ShowFileErrorAlert (ReportFileError for a code that alert has no text for), a failed exchange
// with ReportFileError (the temporary file's own failure is reported where it is made); nothing
// partial is left. True when the file is written.
bool WriteAiffExport(const StandardFileReply& reply, std::span<const int16_t> frames);
