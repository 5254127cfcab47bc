// DrawStatusLineInPort and the direct reports into the small line. Texts are Mac Roman bytes,
// converted when drawn.
#include "ui/sample/StatusLines.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "app/menus/OptionsToggles.h"
#include "app/windows/WindowRegistry.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/StatusLine.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/Preferences.h"
#include "engine/devices/PitchTracker.h"
#include "engine/players/OneShot.h"
#include "engine/voices/Voice.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/ZoneRequests.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "ui/sample/StatusColours.h"
#include "ui/sample/StatusPanes.h"

// Draws the messages, the pitch and the play position into the Status window's text panes.
// DrawStatusLineInPort takes a pending message, copies the play state out under the engine lock,
// and then draws message, pitch and position in that order, so a later text replaces an earlier
// one in the small line. The shown pitch and position are remembered to skip unchanged readouts.
// The two Show functions bypass the pending level and draw at once through Report.
int32_t gCurrentPlayPosition = 0;

namespace {

constexpr int32_t kSmallLine = 1;
constexpr int32_t kLargeLine = 2;
constexpr int32_t kOverloadLine = 4;
constexpr double kFramesPerSecond = 44100.0;

int32_t gShownPitch = 0;
int32_t gShownPosition = 0;

// The voices as the readouts need them, taken in one short hold of the engine lock.
struct PlayState {
  bool sounding = false;
  bool oneShot = false;  // no voice, a DynL one-shot held
  int32_t position = 0;
};

// An active voice wins over a held one-shot. With neither, both flags stay false and the position
// is 0.
PlayState ReadPlayState() {
  PlayState s;
  const bool oneShotHeld = gZoneRequest.active.load(std::memory_order_acquire) != 0;
  // Held until the return, so the voice's zone type, play mode and position belong together and no
  // drawing happens under the lock.
  const EngineLockHold hold;
  const Voice* newest = gActiveVoices;
  if (newest != nullptr) {
    s.sounding = true;
    const int32_t type = newest->ZoneCopy.type;
    const int32_t mode = newest->ZoneCopy.playMode;
    // A recording voice reports where it writes. The two pattern modes add Fraction to Position
    // and cut the sum to whole frames; any other voice reports Position alone.
    if (type == kZoneRec)
      s.position = newest->WritePosition;
    else if (type == kZonePlay && (mode == kPlayModePattern || mode == kPlayModePatternCrossfade))
      s.position = static_cast<int32_t>(newest->Position + static_cast<double>(newest->Fraction));
    else
      s.position = newest->Position;
  } else if (oneShotHeld) {
    s.oneShot = true;
    s.position = gOneShot.frame;
  }
  return s;
}

// Erases the line's pane and draws the text in blue, wrapped and centred, in the pane's size.
void DrawInLine(int16_t pane, const Rect& r, const char* macRoman) {
  RGBColor saved;
  GetForeColor(&saved);
  PenMode(kSrcCopy);
  RGBForeColor(kStatusBlue);
  const Pane* p = PaneOf(kStatusWindow, pane);
  TextFont(kHelveticaFont);
  TextSize(p != nullptr ? p->textSize : 9);
  TextFace(0);
  TextBox(MacRomanToUtf8(macRoman), r, kTextCentre);
  RGBForeColor(saved);
}

void DrawSmallLine(const char* text) { DrawInLine(kSmallLinePane, gStatusRects.smallLine, text); }

// A report drawn straight into the small line, on the Status window's port.
void Report(const char* text) {
  // Report selects the port itself and puts the previous one back, so its callers need not have
  // the Status window current. Without that window the text is dropped.
  const WindowRef window = gWindows[kStatusWindow].window;
  if (window == kNoWindow) return;
  const WindowRef previous = GetPort();
  SetPort(window);
  DrawSmallLine(text);
  SetPort(previous);
}

void DrawPlayPosition(const PlayState& s) {
  gCurrentPlayPosition = s.position;
  // Compared in frames, before any text is built; gCurrentPlayPosition is already up to date even
  // when nothing is drawn.
  if (s.position != gShownPosition) {
    // Frame 66150 reads "Current SP 64" (66150 / 1024, cut) or "Current TP 1.500".
    char position[48];
    if (gPreferences.showLengthInKSamples != 0)
      std::snprintf(position, sizeof position, "Current SP %d", static_cast<int>(s.position / 1024));
    else
      std::snprintf(position, sizeof position, "Current TP %4.3f", s.position / kFramesPerSecond);
    // Drawing the line replaces all its text, so the message is put back above the position, with
    // "\r" as the line break. A message shown in the large line is not repeated here.
    const std::string text = std::string(gStatusLevelShown == kLargeLine ? "" : gStatusText) + " \r" + position;
    DrawSmallLine(text.c_str());
    gShownPosition = s.position;
  }
  if (s.oneShot) gStatusLevel = 0;
}

}  // namespace

void ResetStatusReadouts() {
  gShownPitch = 0;
  gShownPosition = 0;
  gCurrentPlayPosition = 0;
}

void DrawStatusLineInPort() {
  // Comes before the level is tested, so that a message taken now is drawn in this same call.
  TakeStatusMessage();
  const PlayState s = ReadPlayState();
  // With no voice and no pending level the panes stay as drawn, and a changed pitch waits for a
  // call that passes this test.
  if (gStatusLevel == 0 && !s.sounding) return;
  if (gStatusLevel == kSmallLine || gStatusLevel == kOverloadLine) {
    DrawSmallLine(gStatusText);
    // Clearing the level makes a message draw once; later calls touch the line only for a readout.
    gStatusLevel = 0;
  } else if (gStatusLevel == kLargeLine) {
    DrawInLine(kLargeLinePane, gStatusRects.largeLine, gStatusText);
    gStatusLevel = 0;
  }
  const int32_t pitch = gDetectedPitch.load(std::memory_order_acquire);
  if (pitch != gShownPitch) {
    char text[32];
    if (pitch == 0)
      std::snprintf(text, sizeof text, "No detectable pitch");
    else
      std::snprintf(text, sizeof text, "Pitch %d", static_cast<int>(pitch));
    DrawSmallLine(text);
    gShownPitch = pitch;
  }
  if (gShowPlayCursor != 0 && (s.sounding || s.oneShot)) DrawPlayPosition(s);
}

void ShowSampleFileCount(int32_t count) {
  char text[64];
  std::snprintf(text, sizeof text, "Number of samples files found: %d", static_cast<int>(count));
  Report(text);
}

void ShowProcessedReport(int32_t removed, int32_t processed) {
  char text[96];
  // Widened before the subtraction so it cannot overflow 32 bits. With 88200 processed and 44100
  // removed, the seconds read 2.000 and 1.000.
  const int64_t size = static_cast<int64_t>(processed) - removed;
  if (gPreferences.showLengthInKSamples != 0)
    std::snprintf(text, sizeof text, "Processed: %d samples\rNew size: %lld samples", static_cast<int>(processed),
                  static_cast<long long>(size));
  else
    std::snprintf(text, sizeof text, "Processed: %4.3f sec.\rNew size: %4.3f sec.", processed / kFramesPerSecond,
                  static_cast<double>(size) / kFramesPerSecond);
  Report(text);
}
