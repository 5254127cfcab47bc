// The Toolbar: a floating window of 14 window buttons (401..414) and 9 Environment buttons
// (415..423), the pressed one following the front registry window. Main thread, every function.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/windows/Windows.h"

constexpr int16_t kFirstWindowButton = 401;
constexpr int16_t kFirstEnvironmentButton = 415;
constexpr int kWindowButtons = 14;
constexpr int kEnvironmentButtons = 9;
constexpr int kToolbarButtons = kWindowButtons + kEnvironmentButtons;

// Button looks (hilite parts).
constexpr uint8_t kButtonNormal = 0;
constexpr uint8_t kButtonPressed = 10;
constexpr uint8_t kButtonDisabled = 255;

// The command a button posts: 'oW01'..'oW14', 'oEv1'..'oEv9'.
uint32_t ToolbarCommandOf(int16_t button);

// kNoWindow until CreateToolbar.
extern WindowRef gToolbarWindow;
// The look of each button, indexed by button - 401.
extern uint8_t gToolbarButtonLooks[kToolbarButtons];

// Start-up: the Toolbar window, hidden, at its default place.
void CreateToolbar();
// The window buttons unpressed but the front window's group (none for 22 and above), the
// Environment buttons active for the existing Environments; nothing before CreateToolbar.
void HighlightToolbarButton(WindowNumber front);
// The Environment buttons by the count; with `pressCurrent` the current one pressed.
void UpdateEnvironmentButtons(bool pressCurrent);
// The Toolbar follows the front non-floating window and button 415 + e is pressed.
void HiliteEnvironmentButton(int32_t e);
// Carries out a button's command with the modifiers held when it is handled: 0, or
// kEventNotHandled for a command it does not know.
int HandleToolbarCommand(uint32_t command, uint16_t modifiers);
// Paints the window in its colour, then shows and selects it; HideToolbar hides it.
void ShowToolbar();
void HideToolbar();
// Draws every button into the Toolbar window (its update).
void DrawToolbar();
// A mouse-down in the Toolbar's content: the button under it fires when released inside.
void ClickInToolbar(Point global);
// A button's rectangle in the Toolbar window's coordinates.
Rect ToolbarButtonRect(int16_t button);
// The preferences' hooks: place (kept 20 pixels inside the desktop's right and bottom edges)
// and show or hide; and where it stands.
void PlaceToolbarWindow(int32_t left, int32_t top, bool shown);
bool ToolbarPosition(int32_t& left, int32_t& top);
