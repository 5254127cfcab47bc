// The Toolbar window: its buttons drawn by code in three looks, the pressed one following the
// front window, clicks fired on release, and the commands they carry.
#include "app/toolbar/Toolbar.h"

#include "app/windows/WindowActions.h"
#include "data/hooks/DataUiHooks.h"
#include "data/setup/EnvironmentList.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/MouseTracking.h"

// Keeps one look per button in gToolbarButtonLooks and draws a floating window from it. Functions
// that change looks only mark the window for redrawing; DrawToolbar later paints from the array. A
// click is tracked by ClickInToolbar, turned into a four-character command and passed to
// HandleToolbarCommand, which brings a window forward or selects an Environment. CreateToolbar
// must run first: until then the functions that need the window return without acting. Window
// buttons come first in the array and the Environment buttons follow.
WindowRef gToolbarWindow = kNoWindow;
uint8_t gToolbarButtonLooks[kToolbarButtons] = {};

namespace {

constexpr int16_t kButtonWidth = 28;
constexpr int16_t kButtonHeight = 22;
constexpr int16_t kSpacing = 30;
constexpr int16_t kMargin = 4;
// 4 + 30 × 14 = 424 pixels; the last button of the first row ends at 422.
constexpr int16_t kToolbarWidth = kMargin + kSpacing * kWindowButtons;
// Two rows with a gap of 4 make 56 pixels: the rows cover 4 to 26 and 30 to 52.
constexpr int16_t kToolbarHeight = 2 * kMargin + 2 * kButtonHeight + 4;
constexpr int16_t kEdgeMargin = 20;

constexpr RGBColor kToolbarColour{0xCCCC, 0xCCCC, 0xFFFF};
constexpr RGBColor kNormalColour{0xEEEE, 0xEEEE, 0xEEEE};
constexpr RGBColor kPressedColour{0x3333, 0x3333, 0x9999};
constexpr RGBColor kDisabledColour{0xBBBB, 0xBBBB, 0xCCCC};
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kGrey{0x8888, 0x8888, 0x8888};

// Where a window has no separate partner, both numbers are the same and the Command key makes no
// difference.
struct WindowButton {
  const char* label;
  WindowNumber plain;    // without Command
  WindowNumber command;  // with Command
};

// A row's place fixes its button number, its column and its command, so reordering rows changes
// all three. Labels need two characters, since DrawButton copies exactly two.
constexpr WindowButton kWindowButtonTable[kWindowButtons] = {
    {"Se", kSetupWindow, kSetupWindow},
    {"Zo", kZoneEditorWindow, kZoneLibraryWindow},
    {"Pa", kPatternEditorWindow, kPatternLibraryWindow},
    {"En", kEnvelopeEditorWindow, kEnvelopeLibraryWindow},
    {"Ta", kTableEditorWindow, kTableLibraryWindow},
    {"Co", kControllerEditorWindow, kControllerLibraryWindow},
    {"Sa", kSampleEditorWindow, kSampleLibraryWindow},
    {"MP", kMidiProcessorEditorWindow, kMidiProcessorLibraryWindow},
    {"MS", kMidiSnapshotEditorWindow, kMidiSnapshotLibraryWindow},
    {"Pm", kParameterLibraryWindow, kParameterLibraryWindow},
    {"Ps", kPresetsWindow, kPresetsWindow},
    {"St", kStatusWindow, kStatusWindow},
    {"Mo", kMouseControlWindow, kMouseControlWindow},
    {"Me", kMetaControlWindow, kMetaControlWindow},
};

constexpr uint32_t FourCC(char a, char b, char c, char d) {
  // Each character passes through uint8_t first; a negative char would otherwise spread its sign
  // bit over the higher bytes.
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8 | static_cast<uint8_t>(d);
}

// Does no range check: 401 gives 0 and 415 gives 14, but the "no button" value 0 gives -401, so
// callers rule that out before indexing.
int IndexOf(int16_t button) { return button - kFirstWindowButton; }

// The window button of a window's group; 0 for none.
int16_t GroupButtonOf(WindowNumber n) {
  // Both windows of a pair count as one group, so the zone editor and the zone library light the
  // same button.
  for (int i = 0; i < kWindowButtons; ++i)
    if (kWindowButtonTable[i].plain == n || kWindowButtonTable[i].command == n)
      return static_cast<int16_t>(kFirstWindowButton + i);
  return 0;
}

void Redraw() {
  if (gToolbarWindow != kNoWindow) InvalWindow(gToolbarWindow);
}

// While tracking, the pressed look overrides the stored one without changing it, so a later call
// with false brings the real look back.
void DrawButton(int16_t button, bool tracking) {
  const Rect r = ToolbarButtonRect(button);
  const uint8_t look = tracking ? kButtonPressed : gToolbarButtonLooks[IndexOf(button)];
  RGBForeColor(look == kButtonPressed ? kPressedColour : look == kButtonDisabled ? kDisabledColour : kNormalColour);
  PaintRect(r);
  RGBForeColor(look == kButtonDisabled ? kGrey : kBlack);
  FrameRect(r);
  // Zero filling ends the string after one or two characters.
  char label[4] = {};
  if (IndexOf(button) < kWindowButtons) {
    label[0] = kWindowButtonTable[IndexOf(button)].label[0];
    label[1] = kWindowButtonTable[IndexOf(button)].label[1];
  } else {
    // The first Environment button has index 14 and shows 1; the last has index 22 and shows 9.
    label[0] = static_cast<char>('1' + IndexOf(button) - kWindowButtons);
  }
  RGBForeColor(look == kButtonPressed ? kWhite : look == kButtonDisabled ? kGrey : kBlack);
  TextFont(kHelveticaFont);
  TextSize(10);
  TextFace(kBoldFace);
  MoveTo(static_cast<int16_t>(r.left + 6), static_cast<int16_t>(r.bottom - 7));
  DrawString(label);
  RGBForeColor(kBlack);
}

// Buttons stand 30 pixels apart but are 28 wide, so a point in the gap belongs to none and gives
// 0.
int16_t ButtonAt(Point local) {
  for (int16_t b = kFirstWindowButton; b < kFirstWindowButton + kToolbarButtons; ++b)
    if (PtInRect(local, ToolbarButtonRect(b))) return b;
  return 0;
}

}  // namespace

uint32_t ToolbarCommandOf(int16_t button) {
  const int i = IndexOf(button);
  if (i < 0 || i >= kToolbarButtons) return 0;
  // Two decimal digits counted from one: button 410 has index 9 and gives 'oW10'.
  if (i < kWindowButtons) return FourCC('o', 'W', static_cast<char>('0' + (i + 1) / 10), static_cast<char>('0' + (i + 1) % 10));
  return FourCC('o', 'E', 'v', static_cast<char>('1' + i - kWindowButtons));
}

// Button 416 has index 15, so row 1 and column 1: left 34, top 30, right 62, bottom 52. Drawing
// and hit testing both use this, which keeps them aligned.
Rect ToolbarButtonRect(int16_t button) {
  const int i = IndexOf(button);
  const int row = i < kWindowButtons ? 0 : 1;
  const int column = i < kWindowButtons ? i : i - kWindowButtons;
  const int left = kMargin + kSpacing * column;
  const int top = kMargin + row * (kButtonHeight + 4);
  return MakeRect(left, top, left + kButtonWidth, top + kButtonHeight);
}

void CreateToolbar() {
  if (gToolbarWindow != kNoWindow) return;
  WindowDefinition definition;
  definition.title = "Toolbar";
  definition.kind = WindowKind::kFloating;
  definition.content = MakeRect(gScreenLimits.left + 10, gScreenLimits.top + 30, gScreenLimits.left + 10 + kToolbarWidth,
                                gScreenLimits.top + 30 + kToolbarHeight);
  gToolbarWindow = NewWindow(definition);
  // The window buttons need no setup, because the array starts at zero, which is kButtonNormal.
  UpdateEnvironmentButtons(true);
}

void HighlightToolbarButton(WindowNumber front) {
  if (gToolbarWindow == kNoWindow) return;
  for (int i = 0; i < kWindowButtons; ++i) gToolbarButtonLooks[i] = kButtonNormal;
  // Passing false also releases a pressed Environment button. The front window's button is pressed
  // after the resets, which would otherwise wipe it.
  UpdateEnvironmentButtons(false);
  const int16_t pressed = IsRegistryWindow(front) ? GroupButtonOf(front) : 0;
  if (pressed != 0) gToolbarButtonLooks[IndexOf(pressed)] = kButtonPressed;
  Redraw();
}

// With 3 Environments the first three buttons become normal and the other six disabled. The loop
// overwrites earlier looks, so the current button is pressed after it.
void UpdateEnvironmentButtons(bool pressCurrent) {
  for (int e = 0; e < kEnvironmentButtons; ++e)
    gToolbarButtonLooks[kWindowButtons + e] = e < gEnvironments.count ? kButtonNormal : kButtonDisabled;
  if (pressCurrent && gEnvironments.current >= 0 && gEnvironments.current < kEnvironmentButtons)
    gToolbarButtonLooks[kWindowButtons + gEnvironments.current] = kButtonPressed;
  Redraw();
}

void HiliteEnvironmentButton(int32_t e) {
  // This call resets the looks, so it has to come before the press below. An index out of range
  // leaves no Environment button pressed.
  HighlightToolbarButton(WindowNumberOf(FrontNonFloatingWindow()));
  if (e >= 0 && e < kEnvironmentButtons && e < gEnvironments.count)
    gToolbarButtonLooks[kWindowButtons + e] = kButtonPressed;
  Redraw();
}

// Compares against ToolbarCommandOf rather than decoding the characters, so the encoding lives in
// one place. Modifiers affect window buttons only.
int HandleToolbarCommand(uint32_t command, uint16_t modifiers) {
  for (int16_t b = kFirstWindowButton; b < kFirstWindowButton + kToolbarButtons; ++b) {
    if (ToolbarCommandOf(b) != command) continue;
    const int i = IndexOf(b);
    if (i >= kWindowButtons) {
      SelectEnvironment(i - kWindowButtons);
    } else {
      const WindowButton& w = kWindowButtonTable[i];
      ShowWindowInFront((modifiers & kCommandKey) != 0 ? w.command : w.plain);
    }
    return 0;
  }
  return kEventNotHandled;
}

// Lays down the background before the window becomes visible; the buttons follow with the redraw
// requested at the end.
void ShowToolbar() {
  if (gToolbarWindow == kNoWindow) return;
  const WindowRef previous = GetPort();
  SetPort(gToolbarWindow);
  RGBForeColor(kToolbarColour);
  PaintRect(GetPortBounds());
  RGBForeColor(kBlack);
  SetPort(previous);
  ShowWindow(gToolbarWindow);
  SelectWindow(gToolbarWindow);
  Redraw();
}

void HideToolbar() {
  if (gToolbarWindow != kNoWindow) HideWindow(gToolbarWindow);
}

void DrawToolbar() {
  if (gToolbarWindow == kNoWindow) return;
  const WindowRef previous = GetPort();
  SetPort(gToolbarWindow);
  RGBForeColor(kToolbarColour);
  PaintRect(GetPortBounds());
  for (int16_t b = kFirstWindowButton; b < kFirstWindowButton + kToolbarButtons; ++b) DrawButton(b, false);
  SetPort(previous);
}

void ClickInToolbar(Point global) {
  if (gToolbarWindow == kNoWindow) return;
  const WindowRef previous = GetPort();
  SetPort(gToolbarWindow);
  Point local = global;
  GlobalToLocal(&local);
  const int16_t button = ButtonAt(local);
  // The test for 0 must stay first, as it keeps IndexOf from producing a negative array index.
  if (button == 0 || gToolbarButtonLooks[IndexOf(button)] == kButtonDisabled) {
    SetPort(previous);
    return;
  }
  const Rect r = ToolbarButtonRect(button);
  bool inside = true;
  DrawButton(button, true);
  while (StillDown()) {
    GetMouse(&local);
    const bool now = PtInRect(local, r);
    // Repaints only when the pointer crosses the button's edge, not on each pass of the loop.
    if (now != inside) DrawButton(button, now);
    inside = now;
  }
  // Where the button went up decides, however quickly it did.
  GetMouse(&local);
  inside = PtInRect(local, r);
  // The stored look and the previous port are restored before the command runs, since the command
  // may bring another window forward. The modifiers are read after the release, so the Command key
  // counts as it stands then.
  DrawButton(button, false);
  SetPort(previous);
  if (inside) HandleToolbarCommand(ToolbarCommandOf(button), CurrentModifiers());
}

void PlaceToolbarWindow(int32_t left, int32_t top, bool shown) {
  if (gToolbarWindow == kNoWindow) return;
  // Limits the top left corner only: with a right edge of 1024, left is at most 1004. Smaller or
  // negative positions pass unchanged.
  const int32_t right = gScreenLimits.right - kEdgeMargin;
  const int32_t bottom = gScreenLimits.bottom - kEdgeMargin;
  if (left > right) left = right;
  if (top > bottom) top = bottom;
  MoveWindow(gToolbarWindow, static_cast<int16_t>(left), static_cast<int16_t>(top));
  if (shown) ShowToolbar();
  else HideToolbar();
}

// Returns false without touching the outputs when there is no window.
bool ToolbarPosition(int32_t& left, int32_t& top) {
  if (gToolbarWindow == kNoWindow) return false;
  const Rect r = WindowContentRect(gToolbarWindow);
  left = r.left;
  top = r.top;
  return true;
}
