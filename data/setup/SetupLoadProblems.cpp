// ReportSetupLoadProblems.
#include "data/setup/SetupLoadProblems.h"

#include <cstdio>

#include "data/hooks/DataUiHooks.h"

namespace {

const char* If(uint32_t problems, uint32_t bit, const char* word) {
  return (problems & bit) ? word : "";
}

}  // namespace

void ReportSetupLoadProblems(uint32_t problems) {
  if (problems == 0) return;
  char libraries[160];
  std::snprintf(libraries, sizeof libraries, "Possible wrong Libraries: %s %s %s %s %s",
                If(problems, kProblemZone, "Zones"), If(problems, kProblemEnvelope, "Envelopes"),
                If(problems, kProblemPattern, "Patterns"), If(problems, kProblemTable, "Tables"),
                If(problems, kProblemSampleClamped, "Samples"));
  char zones[120];
  std::snprintf(zones, sizeof zones, "Wrong Zone Settings: %s %s %s",
                If(problems, kProblemStart, "Start"), If(problems, kProblemLength, "Length"),
                If(problems, kProblemMovementRange, "Movement range"));
  char text[320];
  if (problems & kProblemMemory) {
    std::snprintf(text, sizeof text, "%s. Quit the program without saving and adjust memory!", zones);
    ShowNoteAlert("Errors because not enough memory!", text, "OK");
  } else if (problems & kProblemNoSampleFile) {
    ShowNoteAlert("Sample Library does not contain all sample files!",
                  "Some Load Zones have been changed into Play Zones!", "OK");
  } else if (problems & (kProblemStart | kProblemLength | kProblemMovementRange)) {
    std::snprintf(text, sizeof text, "The following settings have been changed in some Zones: %s",
                  zones);
    ShowNoteAlert("Insufficient Buffer sizes!", text, "OK");
  } else {
    std::snprintf(text, sizeof text,
                  "%s. It is strongly advised to quit the program, locate the right Libraries and "
                  "restart the Setup!",
                  libraries);
    ShowNoteAlert("Errors occurred when loading this Setup!", text, "OK");
  }
}
