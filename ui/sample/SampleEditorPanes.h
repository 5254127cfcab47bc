// The Sample Editor's panes by number, its colours, and the state its own code keeps beside the
// state record (data/samples/SampleEditorState.h). Main thread, every global here.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/drawing/Ports.h"

constexpr int16_t kSampleEditorPaneCount = 48;
constexpr int16_t kWaveformPane = 1;
constexpr int16_t kOverviewPane = 2;
constexpr int16_t kNormaliseLevelPane = 5;
constexpr int16_t kClipLevelPane = 7;
constexpr int16_t kSilenceThresholdPane = 9;
constexpr int16_t kZoomToSelectionPane = 10;
constexpr int16_t kFirstViewMemoryPane = 12;
constexpr int16_t kZoomControlPane = 16;
constexpr int16_t kToolStripPane = 17;
constexpr int16_t kSampleRecordPane = 18;
constexpr int16_t kSampleStopPane = 19;
constexpr int16_t kSamplePlayPane = 20;
constexpr int16_t kTransportPane = 21;
// The readouts: the view's start, length and end (whole parts 22..24, remainders 25..27), the
// selection's (28..30 and 31..33) and the cursor's (34 and 35).
constexpr int16_t kViewStartPane = 22;
constexpr int16_t kSelectionStartPane = 28;
constexpr int16_t kCursorPane = 34;
constexpr int16_t kCursorRemainderPane = 35;
constexpr int16_t kLeftMeterPane = 37;
constexpr int16_t kRightMeterPane = 38;

// Pictures drawn by our code at layout.
constexpr int16_t kFirstViewMemoryPicture = 195;  // 195..198: marks of used view memories 1..4
constexpr int16_t kTransportPicture = 209;
constexpr int16_t kZoomInPressedPicture = 214;
constexpr int16_t kZoomOutPressedPicture = 215;
constexpr int16_t kZoomRestPicture = 219;
constexpr int16_t kToolStripPicture = 410;

// The window's size at layout (the grow box and the window placement then change it).
constexpr int16_t kSampleEditorLayoutWidth = 496;
constexpr int16_t kSampleEditorLayoutHeight = 340;

constexpr RGBColor kSampleWindowColour{52428, 52428, 65535};
constexpr RGBColor kSampleWaveColour{55000, 55000, 65535};
constexpr RGBColor kSampleBlack{0, 0, 0};
constexpr RGBColor kSampleRed{65535, 0, 0};
constexpr RGBColor kSamplePressedColour{13000, 65535, 65535};
constexpr RGBColor kSampleMeterColour{30000, 30000, 50000};
constexpr RGBColor kSampleYellow{65535, 65535, 0};

// Drawn selected columns; yellow at start, the desktop's highlight colour after a press in
// the waveform.
extern RGBColor gSampleSelectionColour;
// 1 while the waveform click tracks the mouse: the periodic refresh then waits.
extern int32_t gSampleSelectionTracking;
// The processing levels the tool strip's fields show; the saturation drive is the
// preferences' own (gSaturationDrive, set by the preferences dialog).
extern int32_t gSilenceThreshold;
extern int32_t gNormaliseLevel;
extern int32_t gClipLevel;
// The smoothed meter levels, left and right, 0..127.
extern int32_t gSampleMeterLevels[2];
// The tick count of the cursor's next blink.
extern uint32_t gSampleNextBlink;
// The edited zone's start and end as the refresh last saw them.
extern int32_t gSampleSeenZoneStart;
extern int32_t gSampleSeenZoneEnd;

// A pane's bounds in window coordinates; empty for a pane without an area.
Rect SampleEditorPaneRect(int16_t pane);
// Sets a pane's area to a rectangle.
void SetSampleEditorPaneRect(int16_t pane, const Rect& r);

// Where the button went down, in the current port's coordinates: drags start there, however
// far the pointer has gone since.
Point SampleEditorPressPoint();

// Runs `draw` with the Sample Editor as the port; nothing while the window does not exist.
template <typename Draw>
void OnSampleEditorPort(Draw draw) {
  const WindowRef window = gWindows[kSampleEditorWindow].window;
  if (window == kNoWindow) return;
  const WindowRef previous = GetPort();
  SetPort(window);
  draw();
  SetPort(previous);
}
