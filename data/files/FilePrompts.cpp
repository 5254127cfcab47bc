// Save dialog titles.
#include "data/files/FilePrompts.h"

// Maps a prompt item to a fixed title. The views point at string literals, so they stay valid for
// the whole run; numbers outside 2 to 9 give an empty view.
std::string_view FilePromptText(int item) {
  switch (item) {
    case kPromptLoadLibrary: return "Load Library";
    case kPromptAddSampleFiles: return "Add Sample Files";
    case kPromptSetup: return "Save Setup As";
    case kPromptSelection: return "Save Selection As";
    case kPromptSampleBuffer: return "Save Sample Buffer As";
    case kPromptRecording: return "Save Recording As";
    case kPromptOutputBuffer: return "Save Output Buffer As";
    case kPromptLibrary: return "Save Library As";
    default: return {};
  }
}
