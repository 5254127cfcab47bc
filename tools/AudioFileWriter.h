// Writing the rendered pair as a WAV (16-bit or 32-bit float) or AIFF (16-bit) file at 44.1 kHz.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files/FileSpec.h"

#include "tools/RenderOptions.h"

// Main thread: writes interleaved stereo `samples` to `path` (relative to the current folder,
// or absolute) through the files layer's safe replace: a temporary file in the same folder,
// exchanged with `path` once complete. False with a message when anything fails; nothing is
// then left behind and an existing file keeps its content.
bool WriteAudioFile(const std::string& path, OutputFormat format, std::span<const float> samples,
                    std::string& message);

// Main thread: the same for interleaved stereo 16-bit samples, written unchanged as a WAV.
bool WriteWav16File(const std::string& path, std::span<const int16_t> samples,
                    std::string& message);

// An output file written as the render goes, so that memory stays flat whatever its length:
// the samples go to a temporary file beside the target, the header is written with the real
// length at the end, and the temporary file is then exchanged with the target. Main thread.
struct AudioFileStream {
  std::string path;  // as given, for messages
  FileSpec target;
  FileSpec temp;
  int fd = -1;
  OutputFormat format = OutputFormat::Wav16;
  uint64_t samples = 0;
  int err = 0;           // the first failed write, reported by the finish
  bool tooLong = false;  // more samples than one file's header can count
  std::vector<uint8_t> chunk;
};

// Creates the temporary file with a header for no samples. False with a message.
bool OpenAudioFileStream(const std::string& path, OutputFormat format, AudioFileStream& stream,
                         std::string& message);
// Appends interleaved stereo samples; a failure is kept for the finish to report.
void AppendAudioSamples(AudioFileStream& stream, std::span<const float> samples);
// Writes the header, syncs and puts the file in the target's place; on failure the target is
// as it was and no temporary file is left. False with a message.
bool FinishAudioFileStream(AudioFileStream& stream, std::string& message);
// Closes and removes the temporary file of a stream that will not be finished.
void AbandonAudioFileStream(AudioFileStream& stream);
