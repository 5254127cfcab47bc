// The Midi Processor editor's codes and their messages.
#include "ui/midi/MidiProcessorCodes.h"

#include <cstdio>

#include "data/records/MidiProcessorRecord.h"

namespace {

// Translates the editor's source and output codes into message bytes, display text and each other.
// Sources and outputs are numbered differently, so a source code has to pass through
// OutputOfSource before the output functions can read it. The tests work on ranges and depend on
// the numeric order of the code constants. No state is kept.
constexpr int32_t kPolyKey = 60;
constexpr int32_t kPitchBendData1 = 64;

std::string Numbered(const char* format, int32_t n) {
  // snprintf cuts off whatever does not fit, so an unusually long number cannot run past the
  // buffer.
  char text[16];
  std::snprintf(text, sizeof text, format, static_cast<int>(n));
  return text;
}

// Both public text functions share these ranges and differ only in their wording for channel
// pressure and pitch bend.
std::string Text(int32_t code, const char* pressure, const char* bend) {
  if (code >= 1 && code < kFirstPolyOutput) return Numbered("Note %d", code - 1);
  if (code >= kFirstPolyOutput && code < kFirstControllerOutput) return Numbered("PolyPrs %d", code - kFirstPolyOutput);
  if (code >= kFirstControllerOutput && code < kChannelPressureOutput)
    return Numbered("Ctr %d", code - kFirstControllerOutput);
  if (code == kChannelPressureOutput) return pressure;
  if (code == kPitchBendOutput) return bend;
  return "";
}

}  // namespace

// Codes 1..128 are controllers 0..127, so code 8 gives controller 7. A second field of -1 marks
// kinds for which no number is fixed here. On false, *bytes is left untouched.
bool SourceBytes(int32_t code, MessageBytes* bytes) {
  if (code >= 1 && code <= 128) {
    *bytes = {kControlChangeKind, code - 1};
  } else if (code == kPolyPressureCode) {
    *bytes = {kPolyPressureKind, kPolyKey};
  } else if (code == kChannelPressureCode) {
    *bytes = {kChannelPressureKind, -1};
  } else if (code == kPitchBendCode) {
    *bytes = {kPitchBendKind, kPitchBendData1};
  } else if (code == kProgramChangeCode) {
    *bytes = {kProgramChangeKind, -1};
  } else if (code == kNoteCode) {
    *bytes = {kNoteOnKind, -1};
  } else {
    return false;
  }
  return true;
}

bool OutputBytes(int32_t code, MessageBytes* bytes) {
  if (code >= 1 && code < kFirstPolyOutput) {
    *bytes = {kNoteOnKind, code - 1};
  } else if (code >= kFirstPolyOutput && code < kFirstControllerOutput) {
    *bytes = {kPolyPressureKind, code - kFirstPolyOutput};
  } else if (code >= kFirstControllerOutput && code < kChannelPressureOutput) {
    *bytes = {kControlChangeKind, code - kFirstControllerOutput};
  } else if (code == kChannelPressureOutput) {
    *bytes = {kChannelPressureKind, -1};
  } else if (code == kPitchBendOutput) {
    *bytes = {kPitchBendKind, kPitchBendData1};
  } else {
    return false;
  }
  return true;
}

std::string OutputText(int32_t code) { return Text(code, "ATouch", "PBend"); }
std::string ChosenOutputText(int32_t code) { return Text(code, "Atouch", "Pitch Bend"); }

bool NoteSideSourceTaken(int32_t code) { return (code >= 1 && code <= kProgramChangeCode) || code == kNoteCode; }

// The second range follows the numbering of the codes, so renumbering them changes what is
// accepted.
bool ControllerSideSourceTaken(int32_t code) {
  return (code >= 1 && code <= 128) || (code >= kChannelPressureCode && code <= kProgramChangeCode);
}

int32_t OutputOfSource(int32_t code) {
  // Source 8 becomes kFirstControllerOutput + 7, which OutputBytes reads back as controller 7, the
  // same one SourceBytes gives.
  if (code >= 1 && code <= 128) return kFirstControllerOutput - 1 + code;
  if (code == kPolyPressureCode) return kFirstPolyOutput + kPolyKey;
  if (code == kChannelPressureCode) return kChannelPressureOutput;
  if (code == kPitchBendCode) return kPitchBendOutput;
  // Note outputs start at 1, so key 60 becomes code 61.
  if (code == kNoteCode) return 1 + kPolyKey;
  // Program change ends here too, as it has no matching output.
  return 0;
}
