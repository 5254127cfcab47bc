// Writing frames of the Sample Buffer as a Sound Designer II file named by gBufferFileReply,
// and entering it into the Sample Library. Main thread only.
#pragma once

#include <cstdint>
#include <span>

struct SampleFileRecord;

// With the reply confirmed, writes `frames` (interleaved stereo, native) as the file's data
// and gives it type, creator and the three resources. A new name is created exclusively; an
// existing file is replaced through a temporary file that gets the resources first and is then
// exchanged with it, so a failure leaves the old file whole. Every failure is reported with
// ReportFileError and leaves no partial file. Returns what AddSampleFile returns for the file
// (the entry of a replaced file is reused), or null when nothing was written.
SampleFileRecord* SaveSd2BufferFile(std::span<const int16_t> frames);
