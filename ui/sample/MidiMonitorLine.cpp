// The monitor line's texts and drawing, in red, 28 point, centred.
#include "ui/sample/MidiMonitorLine.h"

#include <atomic>
#include <cstdio>

#include "app/windows/WindowRegistry.h"
#include "midi/queues/MidiMonitor.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Text.h"
#include "ui/sample/StatusColours.h"
#include "ui/sample/StatusPanes.h"

namespace {

// Indexed by the status byte's high four bits less 8, so the order is fixed: 0x80 gives "nof",
// 0x90 "non" and 0xE0 "pbd".
constexpr const char* kKindNames[7] = {"nof", "non", "pkp", "ctr", "pgc", "prs", "pbd"};

void DrawMonitorText(const char* text) {
  // Only the foreground colour is put back afterwards; pen mode, font, size and face stay as set
  // here.
  RGBColor saved;
  GetForeColor(&saved);
  PenMode(kSrcCopy);
  RGBForeColor(kStatusRed);
  TextFont(kHelveticaFont);
  TextSize(28);
  TextFace(0);
  TextBox(text, StatusPaneRect(kMidiMonitorPane), kTextCentre);
  RGBForeColor(saved);
}

void DrawEntry(int16_t index) {
  char text[32];
  // An entry with a status below 0x80 draws nothing, and the line keeps its earlier text.
  if (FormatMonitorEntry(MidiMonitorEntry(index), text, sizeof text)) DrawMonitorText(text);
}

}  // namespace

bool FormatMonitorEntry(const MidiEvent& e, char* out, int size) {
  if (e.status < 0x80) return false;
  const auto n = static_cast<size_t>(size);
  // Must come before the table lookup: 0xF0 would give index 7, one past the last name.
  if (e.status >= 0xF0) {
    std::snprintf(out, n, "System Excl.");
    return true;
  }
  // Status 0x93 is channel 4 and "non"; with the flag set and data 60 and 100 the text is " 4 non
  // 60 100".
  const int channel = (e.status & 0x0F) + 1;
  const char* kind = kKindNames[(e.status >> 4) - 8];
  if (e.flag != 0)
    std::snprintf(out, n, "%2d %s %3d %3d", channel, kind, e.data1, e.data2);
  else
    std::snprintf(out, n, "%2d %s %3d", channel, kind, e.data1);
  return true;
}

void ShowLastMidiMessage() {
  const int16_t write = gMidiMonitorIndex.load(std::memory_order_acquire);
  // The indexes step by 4 for each entry: a write index of 8 makes 4 the newest.
  const int16_t newest = write <= 0 ? static_cast<int16_t>(kMidiMonitorBytes - 4) : static_cast<int16_t>(write - 4);
  // Remembered so that a later redraw repeats this entry even when newer ones have come in.
  gMidiMonitorReadIndex.store(newest, std::memory_order_release);
  DrawEntry(newest);
}

void RedrawMidiMonitorLine() {
  const int16_t read = gMidiMonitorReadIndex.load(std::memory_order_acquire);
  if (read == kNoMonitorEntry)
    DrawMonitorText("No Midi Yet...");
  else
    DrawEntry(read);
}
