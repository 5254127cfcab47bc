// Names of exported files and the replies behind them.
#include "data/samples/ExportNames.h"

#include <cstdio>

// Holds the replies and the folder that exports and recordings share, and builds file names purely
// as text, without looking at the disk.
StandardFileReply gBufferFileReply;
StandardFileReply gRecordingFileReply;
std::string gRecordingsFolder;

namespace {

std::string DatedName(const CalendarTime& time, const char* word) {
  char name[96];
  std::snprintf(name, sizeof name, "%d-%d-%d %s %dh%dm", time.day, time.month, time.year, word,
                time.hour, time.minute);
  return name;
}

}  // namespace

std::string BufferFileName(std::string_view setupName) {
  std::string name(setupName);
  // "Drums" becomes "DrBuf", while "MyBuf" becomes "MyBuf Buf".
  if (name.size() < 3 || name.ends_with("Buf")) return name + " Buf";
  name.replace(name.size() - 3, 3, "Buf");
  return name;
}

std::string RecordingFileName(int32_t number) {
  char name[32];
  // Three digits are a minimum width, not a limit: 1000 gives "Rec 1000".
  std::snprintf(name, sizeof name, "Rec %03d", static_cast<int>(number));
  return name;
}

std::string OutputFileName(const CalendarTime& time) { return DatedName(time, "Output"); }

std::string SessionRecordingsFolderName(const CalendarTime& time) {
  return DatedName(time, "Recordings");
}
