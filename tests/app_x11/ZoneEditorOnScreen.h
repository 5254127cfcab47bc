// What the Zone editor's in-process Xvfb tests share: the item of the open pop-up found on the
// screen, the editor opened from the Windows menu with real clicks, and a window kept as a PNG.
#pragma once

#include <filesystem>
#include <string>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "tests/app_x11/InProcessDriver.h"

constexpr int kZoneEditorDeadlineMs = 20000;

// The screen centre of the open pop-up's item, once a pop-up with it is open; {-1, -1} when none
// opened in time.
inline ScreenPoint PopUpItemOnScreen(const char* text) {
  ScreenPoint item{-1, -1};
  WaitUntil(
      [&] {
        item = ReadOnMain<ScreenPoint>([text] {
          QWidget* popup = QApplication::activePopupWidget();
          return popup != nullptr ? ItemCentre(popup, text, false) : ScreenPoint{-1, -1};
        });
        return item.x >= 0;
      },
      kZoneEditorDeadlineMs);
  return item;
}

// The Windows menu clicked open and its "Zone Editor" item clicked; true once the editor is open.
inline bool OpenZoneEditorFromMenu() {
  const ScreenPoint windows = ReadOnMain<ScreenPoint>([] { return ItemCentre(gDesktop.menuBar, "Windows", true); });
  if (windows.x < 0 || !Xdotool("mousemove " + At(windows) + " click 1")) return false;
  const ScreenPoint editor = PopUpItemOnScreen("Zone Editor");
  if (editor.x < 0 || !Xdotool("mousemove " + At(editor) + " click 1")) return false;
  return WaitUntil([] { return ReadOnMain<bool>([] { return gWindows[kZoneEditorWindow].open != 0; }); },
                   kZoneEditorDeadlineMs);
}

// The Zone editor as the PNG `name` in the captures folder, once the screen is still.
inline bool CaptureZoneEditor(const XScreen& screen, const std::string& name) {
  if (!screen.WaitUntilStill(kZoneEditorDeadlineMs)) return false;
  const std::string captures = VORN_CAPTURES;
  std::filesystem::create_directories(captures);
  return ReadOnMain<bool>([&] {
    return SaveWindowImage(gWindows[kZoneEditorWindow].window, (captures + "/" + name + ".png").c_str());
  });
}
