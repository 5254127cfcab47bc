// InitWindows and LoadUIResources.
#include "app/InitWindows.h"

#include "app/WindowServices.h"
#include "app/alerts/Alerts.h"
#include "app/fields/ChoiceTables.h"
#include "app/fields/ValueFieldPress.h"
#include "app/menus/MenuBar.h"
#include "app/menus/PopupMenus.h"
#include "app/toolbar/Toolbar.h"
#include "app/placeholders/PlaceholderPictures.h"
#include "app/placeholders/SampleWindowsPlaceholder.h"
#include "app/settings/AudioSetupWindow.h"
#include "app/windows/MidiWindowHooks.h"
#include "app/windows/SetupWindowHooks.h"
#include "app/windows/PaneHandlers.h"
#include "app/windows/StatusWindowHooks.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowCreation.h"
#include "app/windows/WindowRegistry.h"
#include "data/setup/ColourTableFiles.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/Preferences.h"
#include "data/setup/SetupSession.h"
#include "engine/devices/AudioDevices.h"
#include "midi/keyboard/KeyboardMidi.h"
#include "midi/queues/MidiState.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/windows/LocationWindow.h"
#include "platform/ui/drawing/Ports.h"

// Brings the interface up in one pass: window services and slots, the layouts, pane handlers and
// menu bar, then preferences, the windows and what is built on them. A checked step that fails
// returns false at once and undoes nothing, so closing down is left to the caller. LoadUIResources
// runs part-way through and fills the platform's pattern and cursor stores with images made here.
int32_t gAppearanceAvailable = 0;
int32_t gDropWindow = -1;
int32_t gDropPane = -1;
WindowRef gStartupPort = kNoWindow;
WindowRef gLocationWindow = kNoWindow;
bool gSystemCheckFails = false;

namespace {

constexpr int kSystemTooOldAlert = 1;
constexpr int kMenuBarAlert = 13;
constexpr int kFatalMemoryAlert = 10;

// The layouts run in this order; the first failure stops start-up.
constexpr WindowNumber kLayoutOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 17, 19, 20, 21};
// Without preferences (first run) these come up, the last one in front.
constexpr WindowNumber kFirstRunWindows[] = {kSetupWindow, kPresetsWindow, kStatusWindow, kZoneLibraryWindow,
                                             kZoneEditorWindow};

// The Location window starts hidden near the desktop's top-left.
constexpr int16_t kLocationLeft = 40;
constexpr int16_t kLocationTop = 60;

// Pixel patterns 128 to 131: the program's fills of selections, disabled areas, lamps and
// drop targets.
constexpr int16_t kFirstPattern = 128;
constexpr uint8_t kPatterns[4][8] = {
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},
};

constexpr int kCursorSize = 16;

// The array starts as all zeros, which is fully transparent; the loop paints row 7 and column 7
// opaque black. The two lines meet at index 7 * 16 + 7 = 119, the pixel given as the hot spot.
void RegisterCrossCursor() {
  uint32_t argb[kCursorSize * kCursorSize] = {};
  for (int i = 0; i < kCursorSize; ++i) {
    argb[7 * kCursorSize + i] = 0xFF000000u;
    argb[i * kCursorSize + 7] = 0xFF000000u;
  }
  RegisterCursor(kCrossCursor, argb, kCursorSize, kCursorSize, 7, 7);
}

}  // namespace

void LoadUIResources() {
  // Adding two int16_t values gives an int, hence the cast back; i = 3 registers pattern 131.
  for (int16_t i = 0; i < 4; ++i) RegisterPattern(static_cast<int16_t>(kFirstPattern + i), kPatterns[i]);
  RegisterCrossCursor();
  RegisterStepCursors();
}

bool InitWindows() {
  if (gSystemCheckFails) {
    NoteAlertByCode(kSystemTooOldAlert);
    return false;
  }
  gAppearanceAvailable = 1;
  gOutputFrames = 128;
  // MainEventLoop repeats while this is 1. It is set here, before RunVornX may put it to 0, and
  // that leaves the loop a single pass.
  gRunState = 1;
  SetWatchCursor();
  InstallWindowServices();
  FillWindowSlots();
  RegisterPlaceholderPictures();
  BuildSourceNameTables();
  // A layout that fails ends start-up without an alert from here, unlike the menu bar below.
  for (WindowNumber n : kLayoutOrder)
    if (!gWindows[n].layout()) return false;
  InstallPaneHandlers();
  gStartupPort = GetPort();
  if (!SetUpMenuBar()) {
    NoteAlertByCode(kMenuBarAlert);
    return false;
  }
  InitKeyboardMidiMap();
  ReadPreferences();
  ReadColourTables();
  CreateAllWindows();
  CreateToolbar();
  // Without loaded preferences the toolbar stays where CreateToolbar put it.
  if (gPreferencesLoaded != 0) PlaceToolbarWindow(gPreferences.toolbarLeft, gPreferences.toolbarTop, false);
  if (gPreferencesLoaded == 0)
    for (WindowNumber n : kFirstRunWindows) ShowWindowInFront(n);
  // An absent hook counts as success; start-up ends here only when an installed hook answers
  // false.
  if (gStatusWindowHooks.cacheStatusPaneRects != nullptr && !gStatusWindowHooks.cacheStatusPaneRects()) {
    NoteAlertByCode(kFatalMemoryAlert);
    return false;
  }
  LoadUIResources();
  CreateAudioSetupWindow();
  BuildMidiSourceMenus();
  if (gSetupWindowHooks.buildMenus != nullptr) gSetupWindowHooks.buildMenus();
  SetInitialMenuState();
  gSaveOutputController = 127;
  gSaturateController = 126;
  ClearMidiState();
  if (gCreateMidiSetupWindow) gCreateMidiSetupWindow();
  // Made after the last step that can fail, so a false return leaves gLocationWindow at kNoWindow.
  gLocationWindow = NewLocationWindow(kLocationLeft, kLocationTop);
  return true;
}
