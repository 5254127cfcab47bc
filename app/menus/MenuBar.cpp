// The menu bar and the resource menus from one definition table, the hierarchical menus they
// hang, and the menu state start-up sets from the preferences.
#include "app/menus/MenuBar.h"

#include "app/menus/OptionsToggles.h"
#include "platform/ui/controls/Menus.h"

int16_t gAppleMenu = 0;
int16_t gFileMenu = 0;
int16_t gEditMenu = 0;
int16_t gSettingsMenu = 0;
int16_t gPresetsMenu = 0;
int16_t gWindowsMenu = 0;
int16_t gOptionsMenu = 0;
int16_t gEnvironmentMenu = 0;
bool gMenuBarFails = false;

namespace {

struct MenuDefinition {
  int16_t id;
  const char* title;
  const char* items;  // the fixed-menu parser's definition; "" for a menu filled later
  bool inBar;
};

// Item numbers are the ones the commands use; the separators keep them in place. Windows items
// 3..10, 22 and 25, File item 9 and the Environment keys carry modifiers (MenuKeys.cpp), so
// their keys are not given here.
constexpr MenuDefinition kMenus[] = {
    {kAppleMenuId, "Vorn X", "About Vorn X...;-;Preferences...", true},
    {kFileMenuId, "File",
     "New Setup/N;Open Setup.../O;Save Library As;Load Library.../L;Close/W;-;Save Setup/S;"
     "Save Setup As...;Save Buffer...;-;Save Output Buffer As...;Reset Recording Counter;"
     "(Current: 000;-;Quit/Q",
     true},
    {kEditMenuId, "Edit",
     "Undo/Z;-;Cut/X;Copy/C;Paste/V;Clear;-;Duplicate/D;Select All/A;-;Clear Sample Buffer;"
     "Set Zone from Selection;Resync Zone Region;Normalise Zone;Reverse Selection;"
     "Fade In Selection;Fade Out Selection;-;Find Zone in Presets/F;Find Next/G;-;"
     "Clear Output Buffer",
     true},
    {kSettingsMenuId, "Settings",
     "Memory...;Pitch Range...;-;Audio Setup...;Midi Setup...;-;Keyboard Map...", true},
    {kPresetsMenuId, "Presets",
     "Select Preset;-;Store Preset/K;Store Preset As...;-;Clear Preset;Delete Preset", true},
    {kWindowsMenuId, "Windows",
     "Setup;-;Zone Editor;Pattern Editor;Envelope Editor;Table Editor;Controller Editor;"
     "Sample Editor;Midi Processor Editor;Midi Snapshot Editor;-;Zone Library;Pattern Library;"
     "Envelope Library;Table Library;Controller Library;Sample Library;Midi Processor Library;"
     "Midi Snapshot Library;Parameter Library;-;Presets;Status;-;Mouse Control;Meta Control",
     true},
    {kOptionsMenuId, "Options",
     "Release on Preset Change;Write Recordings;Save Sample Buffer with Setup;-;"
     "Windows Follow Played Layer;Zone Colours;Play Cursor;Mouse Control Follows Midi;"
     "Small Controller Names;-;Show Length in kSamples;Show Window Toolbar;"
     "Disable Processor Overload Protection",
     true},
    {kEnvironmentMenuId, "Environment", "New Environment;Store Environment;Delete Environment;-",
     true},
    {kSaveLibraryAsMenuId, "Save Library As",
     "Zone Library...;Pattern Library...;Envelope Library...;Table Library...;"
     "Controller Library...;Sample Library...;Midi Processor Library...;Midi Snapshot Library...",
     false},
    {141, "Mode", "Normal;Activity;Rotary", false},
    // The Midi Processor editor's sources: item 1 leads to the controllers, item k gives code 127 + k.
    {174, "Source", "Controller;Poly Pressure;Channel Pressure;Pitch Bend;Program Change;-;Note", false},
    // The Voice Layer's MIDI channel: item c is channel c - 3, shown as 1..16.
    {173, "Channel", "(Midi Channel;-;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16", false},
    // Its controller side's outputs: items 4 and 5 give codes 385 and 386.
    {175, "Output", "Note;Controller;Poly Pressure;Channel Pressure;Pitch Bend", false},
    // The Zone editor's choices: item 1 names the setting, item 3 is the value 0 and each further
    // item the next value. Type 4 has no zone, so its item is a divider.
    {150, "Type", "(Zone Type;-;Play;Rec.;Load;DynL;-;Copy;LSes", false},
    {151, "Play Mode",
     "(Play Mode;-;Forward;Backward;Forward and Backward;Spiral;Pattern;Pattern Crossfade;Silent;"
     "Scrub;Resonator;Two Tables",
     false},
    {152, "End", "(At the End;-;Loop;Play Once;Play Once, Ignore Note Off", false},
    {153, "Position", "(Recording Position;-;Go On;Restart at Start", false},
    {154, "Recording", "(Recording;-;Replace;Overdub", false},
    {155, "Voices", "(Voices;-;128 Voices;Protected;8 Voices;16 Voices;32 Voices", false},
    {156, "Save", "(Recordings;-;Keep;Save", false},
    {157, "Control", "(Control;-;Controlled;Not Controlled", false},
    {158, "", "", false}, {159, "", "", false}, {160, "", "", false}, {162, "", "", false},
    {164, "Controllers", "(Controllers;-;Reset;Continue", false}, {133, "", "", false},
    // The Midi Snapshot editor's kinds: item k is status 0x90 + 16 (k - 1).
    {5000, "Kind", "Note On;Poly Pressure;Controller;Program Change;Channel Pressure;Pitch Bend", false},
    {139, "", "", false}, {140, "", "", false},
};

struct Submenu {
  int16_t menu;
  int16_t item;
  int16_t submenu;
};

// The Midi source menus 200..202 do not exist yet: BuildMidiSourceMenus links them.
constexpr Submenu kSubmenus[] = {
    {kFileMenuId, kSaveLibraryAsItem, kSaveLibraryAsMenuId},
};

}  // namespace

bool SetUpMenuBar() {
  if (gMenuBarFails) return false;
  for (const MenuDefinition& m : kMenus) {
    if (!NewMenu(m.id, m.title)) return false;
    AppendMenu(m.id, m.items);
    InsertMenu(m.id, m.inBar ? 0 : kHierarchicalMenu);
  }
  for (const Submenu& s : kSubmenus) SetItemSubmenu(s.menu, s.item, s.submenu);
  gAppleMenu = kAppleMenuId;
  gFileMenu = kFileMenuId;
  gEditMenu = kEditMenuId;
  gSettingsMenu = kSettingsMenuId;
  gPresetsMenu = kPresetsMenuId;
  gWindowsMenu = kWindowsMenuId;
  gOptionsMenu = kOptionsMenuId;
  gEnvironmentMenu = kEnvironmentMenuId;
  return true;
}

void SetInitialMenuState() {
  DisableMenuItem(kEditMenuId, 20);
  ShowOptionsFromSettings();
  EnableMenuItem(kFileMenuId, 11);
  DisableMenuItem(kEditMenuId, 16);
  DisableMenuItem(kEditMenuId, 17);
  DisableMenuItem(kEnvironmentMenuId, 3);
}
